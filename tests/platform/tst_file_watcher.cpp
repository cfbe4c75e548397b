// The inotify watch of a few folders: files closed after writing or moved in,
// folders that come and go, and links that must not widen the watch.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/file_watcher.h"

using ostrel::platform::FileWatcher;

// Checks the rule for link targets on bare strings, then the watcher on real folders, then how a
// single path is looked at. The watcher tests change the disk and run the event loop until the
// spied signals arrive, because inotify events are only delivered there. Where nothing may be
// reported they wait a fixed time instead, as a count that is already right would pass at once.
// Each test has its own temporary home, which is also the root that links must stay in.
class TestFileWatcher : public QObject
{
    Q_OBJECT

private slots:
    void linkTargets_data();
    void linkTargets();
    void reportsClosedAndMovedInFiles();
    void missingFolderIsAwaited();
    void linkOutsideTheRootIsRefused();
    void lookAtPathDoesNotFollowLinks();
};

void TestFileWatcher::linkTargets_data()
{
    QTest::addColumn<QString>("resolved");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("inside") << "/home/ann/data/Downloads" << "/home/ann" << true;
    QTest::newRow("the root itself") << "/home/ann" << "/home/ann" << true;
    // The root may already end in a slash. Adding another without a look would compare against
    // "/home/ann//" and refuse a path that lies inside.
    QTest::newRow("root with a final slash") << "/home/ann/x" << "/home/ann/" << true;
    QTest::newRow("the system's root") << "/" << "/home/ann" << false;
    // "/home/anna" starts with "/home/ann" as text, so a bare prefix test would let it through.
    // The character after the root must be a slash.
    QTest::newRow("a sibling sharing the prefix") << "/home/anna/Downloads" << "/home/ann" << false;
    QTest::newRow("above") << "/home" << "/home/ann" << false;
    QTest::newRow("elsewhere") << "/mnt/data" << "/home/ann" << false;
    QTest::newRow("relative") << "home/ann/x" << "/home/ann" << false;
    // Every string starts with the empty one, so without a rule of its own an empty root would
    // allow any target. It allows none.
    QTest::newRow("no root") << "/home/ann/x" << "" << false;
}

void TestFileWatcher::linkTargets()
{
    QFETCH(QString, resolved);
    QFETCH(QString, root);
    QFETCH(bool, allowed);
    QCOMPARE(ostrel::platform::linkTargetAllowed(resolved, root), allowed);
}

void TestFileWatcher::reportsClosedAndMovedInFiles()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString folder = home.filePath("watched");
    QVERIFY(QDir().mkpath(folder));
    FileWatcher watcher(home.path());
    QVERIFY2(watcher.isValid(), qPrintable(watcher.errorString()));
    QSignalSpy changed(&watcher, &FileWatcher::fileChanged);
    watcher.watch(folder);
    QVERIFY(watcher.isWatching(folder));

    QFile open(folder + "/open.txt");
    // Unbuffered, so that "part" reaches the disk at the write. With Qt's buffer it would only go
    // out at the close, and the wait below would show nothing about a file written but still open.
    QVERIFY(open.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(open.write("part"), 4);
    QTest::qWait(200);
    QCOMPARE(changed.size(), 0); // still open
    open.close();
    QTRY_COMPARE(changed.size(), 1);
    // The first argument is the folder as it was given to watch(), the second the file's full path
    // in the file system's own encoding.
    QCOMPARE(changed.at(0).at(0).toString(), folder);
    QCOMPARE(changed.at(0).at(1).toByteArray(), QFile::encodeName(folder + "/open.txt"));

    // This file is written and closed in the home folder, which is not watched itself. Only the
    // rename into the folder may raise the count from 1 to 2.
    QFile outside(home.filePath("outside.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    QVERIFY(QFile::rename(home.filePath("outside.txt"), folder + "/moved.txt"));
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(changed.at(1).at(1).toByteArray(), QFile::encodeName(folder + "/moved.txt"));
    // A folder made or moved in is no file to report.
    QVERIFY(QDir().mkpath(folder + "/sub"));
    // A folder can appear by being made in place or by being moved in. The second arrives as a
    // move, like moved.txt above, so the watcher has to tell folders from files there too.
    QVERIFY(QDir().mkpath(home.filePath("other")));
    QVERIFY(QDir().rename(home.filePath("other"), folder + "/other"));
    QTest::qWait(200);
    QCOMPARE(changed.size(), 2);
}

void TestFileWatcher::missingFolderIsAwaited()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString folder = home.filePath("a/b/c");
    FileWatcher watcher(home.path());
    QSignalSpy changed(&watcher, &FileWatcher::fileChanged);
    watcher.watch(folder);
    QVERIFY(!watcher.isWatching(folder));
    // Made level by level, then whole.
    QVERIFY(QDir().mkpath(home.filePath("a/b")));
    // Gives the watcher time to handle the new levels a and a/b. With c still absent it must not
    // claim to watch.
    QTest::qWait(100);
    QVERIFY(!watcher.isWatching(folder));
    QVERIFY(QDir().mkpath(folder));
    QTRY_VERIFY(watcher.isWatching(folder));
    // Moved away: watched where it was, once it is there again.
    QVERIFY(QDir().rename(folder, home.filePath("a/moved")));
    // An inotify watch stays with the folder itself and not with its path, so after the rename it
    // would go on reporting from a/moved. It has to be dropped.
    QTRY_VERIFY(!watcher.isWatching(folder));
    QFile strayed(home.filePath("a/moved/strayed.txt"));
    QVERIFY(strayed.open(QIODevice::WriteOnly));
    strayed.close();
    QVERIFY(QDir().mkpath(folder));
    QTRY_VERIFY(watcher.isWatching(folder));
    // Written only once the new folder is watched, so the close can't come too early to be seen.
    QFile file(folder + "/new.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A report for strayed.txt would have come first, so the count of 1 and the path below also
    // show that the moved folder was left alone.
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).toByteArray(), QFile::encodeName(folder + "/new.txt"));
}

void TestFileWatcher::linkOutsideTheRootIsRefused()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString toRoot = home.filePath("Downloads");
    QVERIFY(QFile::link("/", toRoot));
    QVERIFY(QDir().mkpath(home.filePath("data/Desktop")));
    const QString inside = home.filePath("Desktop");
    QVERIFY(QFile::link(home.filePath("data/Desktop"), inside));
    FileWatcher watcher(home.path());
    // Both spies are set up before watch(), because its signals are checked right after the calls
    // with no event loop run in between.
    QSignalSpy refused(&watcher, &FileWatcher::folderNotWatched);
    QSignalSpy watched(&watcher, &FileWatcher::folderWatched);
    watcher.watch(toRoot);
    watcher.watch(inside);
    QVERIFY(!watcher.isWatching(toRoot));
    QCOMPARE(refused.size(), 1);
    QVERIFY(refused.at(0).at(1).toString().contains("not followed"));
    QVERIFY(watcher.isWatching(inside));
    QCOMPARE(watched.size(), 1);
    // The watch names the folder the link leads to, not the link. The expected path is made
    // canonical as well, since the temporary folder may itself be reached through a link.
    QCOMPARE(watched.at(0).at(1).toByteArray(), QFile::encodeName(QDir(home.filePath("data/Desktop")).canonicalPath()));
}

void TestFileWatcher::lookAtPathDoesNotFollowLinks()
{
    using Kind = ostrel::platform::PathLook::Kind;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(folder.filePath("file"), folder.filePath("link")));
    QCOMPARE(ostrel::platform::lookAtPath(QFile::encodeName(folder.filePath("file"))).kind, Kind::RegularFile);
    QVERIFY(ostrel::platform::lookAtPath(QFile::encodeName(folder.filePath("file"))).ownedByCurrentUser);
    // The link points at an existing regular file, so following it would give RegularFile. Link
    // shows that the path itself was looked at.
    QCOMPARE(ostrel::platform::lookAtPath(QFile::encodeName(folder.filePath("link"))).kind, Kind::Link);
    QCOMPARE(ostrel::platform::lookAtPath(QFile::encodeName(folder.path())).kind, Kind::Folder);
    QCOMPARE(ostrel::platform::lookAtPath(QFile::encodeName(folder.filePath("none"))).kind, Kind::Missing);
}

// No GUI is needed, but the core application is: the waits above run its event loop.
QTEST_GUILESS_MAIN(TestFileWatcher)
#include "tst_file_watcher.moc"
