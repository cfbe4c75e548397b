/*
 * Runs the maintenance functions against real files: emptying the temporary folder, deleting the
 * history files and reading the scan log. Each test builds its own tree under a new temporary
 * root, calls one of these functions and then looks at both the returned outcome and what is left
 * on disk. Many cases put something unexpected in the place of a folder or file, such as a link, a
 * FIFO or a folder, and check that data elsewhere stays untouched. The code relies on Unix calls
 * for FIFOs and ownership.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "settings/maintenance.h"

using namespace ostrel::settings;

namespace {

// Creates the file or replaces its content; the parent folder must already exist. A failed check
// leaves just this helper: the failure is recorded, but the calling test goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QStringList entriesOf(const QString &folder)
{
    // Hidden brings in dot files, and System brings in dangling links and FIFOs. Without them,
    // such leftovers would go unnoticed. Sorting by name lets callers compare with a fixed list. A
    // missing folder also gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class MaintenanceTest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void emptyingRemovesEntriesButNeverFollowsLinks();
    void emptyingRefusesAFolderThatIsNotOurs_data();
    void emptyingRefusesAFolderThatIsNotOurs();
    void emptyingAMissingFolderSucceeds();
    void emptyingWorksOnTheFolderItOpened();

    void deletingHistoryFiles_data();
    void deletingHistoryFiles();
    void deletingStopsAtTheFirstFailure();

    void readingTheLog_data();
    void readingTheLog();
    void readingALongLogShowsItsNewestLines_data();
    void readingALongLogShowsItsNewestLines();

private:
    // Replaced in init(); destroying the previous QTemporaryDir deletes its tree from disk.
    std::unique_ptr<QTemporaryDir> m_root;
    QString path(const QString &relative) const { return m_root->filePath(relative); }
};

void MaintenanceTest::init()
{
    // Qt Test calls init() before each test function and again for each data row, so files from
    // one row cannot affect the next.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

void MaintenanceTest::emptyingRemovesEntriesButNeverFollowsLinks()
{
    // Outside the folder: a file and a folder that links inside point at.
    QVERIFY(QDir().mkpath(path("outside/keep")));
    writeFile(path("outside/precious.txt"), "keep me");
    writeFile(path("outside/keep/deep.txt"), "keep me too");

    QVERIFY(QDir().mkpath(path("tmp/sub/nested")));
    writeFile(path("tmp/a.txt"), "a");
    writeFile(path("tmp/.hidden"), "h");
    writeFile(path("tmp/sub/nested/b.txt"), "b");
    // Links to a file, to a folder, from a nested folder and to nothing must all vanish
    // themselves, while their targets stay.
    QVERIFY(QFile::link(path("outside/precious.txt"), path("tmp/file-link")));
    QVERIFY(QFile::link(path("outside"), path("tmp/folder-link")));
    QVERIFY(QFile::link(path("outside/keep"), path("tmp/sub/inner-link")));
    QVERIFY(QFile::link(path("nowhere"), path("tmp/dangling")));

    const ActionOutcome outcome = emptyTemporaryFolder(path("tmp"));
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // The folder itself must survive. This check is needed because entriesOf() would also return
    // an empty list if it were gone.
    QVERIFY(QFileInfo(path("tmp")).isDir());
    QCOMPARE(entriesOf(path("tmp")), QStringList());
    QCOMPARE(entriesOf(path("outside")), QStringList({"keep", "precious.txt"}));
    QCOMPARE(entriesOf(path("outside/keep")), QStringList({"deep.txt"}));
}

void MaintenanceTest::emptyingRefusesAFolderThatIsNotOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("a link to a folder") << "link" << "The temporary folder is a link";
    QTest::newRow("a plain file") << "file" << "The temporary folder is not a folder";
    QTest::newRow("another user's folder") << "foreign" << "The temporary folder belongs to another user";
}

void MaintenanceTest::emptyingRefusesAFolderThatIsNotOurs()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QVERIFY(QDir().mkpath(path("real")));
    writeFile(path("real/data.txt"), "data");
    // The foreign case uses the real folder itself; the link and file cases replace this target
    // with tmp.
    QString target = path("real");
    if (kind == "link") {
        QVERIFY(QFile::link(path("real"), path("tmp")));
        target = path("tmp");
    } else if (kind == "file") {
        writeFile(path("tmp"), "not a folder");
        target = path("tmp");
    } else if (::getuid() != 0) {
        // Changing the owner needs root, so for other users this row is skipped and the other two
        // still run.
        QSKIP("Only root can give a folder to another user");
    } else {
        QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    }

    const ActionOutcome outcome = emptyTemporaryFolder(target);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.error, error);
    // The file must survive in each case, whether the refused target was a link to this folder, an
    // unrelated file or the folder itself.
    QCOMPARE(entriesOf(path("real")), QStringList({"data.txt"}));
}

void MaintenanceTest::emptyingAMissingFolderSucceeds()
{
    QVERIFY(emptyTemporaryFolder(path("absent")).ok);
    // Success must not come from creating the folder first.
    QVERIFY(!QFileInfo::exists(path("absent")));
}

void MaintenanceTest::deletingHistoryFiles_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::newRow("both files") << QStringList({"history.json", "scan.log"});
    QTest::newRow("history only") << QStringList({"history.json"});
    QTest::newRow("log only") << QStringList({"scan.log"});
    QTest::newRow("neither") << QStringList();
}

void MaintenanceTest::deletingHistoryFiles()
{
    QFETCH(QStringList, present);
    QVERIFY(QDir().mkpath(path("data")));
    // A neighbour with another name shows that deletion goes by file name and does not clear the
    // whole folder.
    writeFile(path("data/other.txt"), "untouched");
    for (const QString &name : present)
        writeFile(path("data/" + name), "x");

    const ActionOutcome outcome = deleteHistoryFiles(path("data"));
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(entriesOf(path("data")), QStringList({"other.txt"}));

    // A data folder that was never made stays unmade.
    QVERIFY(deleteHistoryFiles(path("never-made")).ok);
    QVERIFY(!QFileInfo::exists(path("never-made")));
}

void MaintenanceTest::deletingStopsAtTheFirstFailure()
{
    // A folder in the log's place cannot be deleted as a file.
    QVERIFY(QDir().mkpath(path("data/scan.log/inner")));
    writeFile(path("data/history.json"), "[]");

    const ActionOutcome outcome = deleteHistoryFiles(path("data"));
    QVERIFY(!outcome.ok);
    QVERIFY(!outcome.error.isEmpty());
    // The history file is deleted before the log fails and is not restored, so a failed outcome
    // can still mean that part of the data is gone.
    QVERIFY(!QFileInfo::exists(path("data/history.json")));
    QVERIFY(QFileInfo(path("data/scan.log/inner")).isDir());
}

void MaintenanceTest::readingTheLog_data()
{
    // The value picks the branch of readingTheLog() that prepares data/scan.log; fifo, zero and
    // dangling are used as well. The text column is compared only when ok is true, so failing rows
    // leave it empty.
    QTest::addColumn<QString>("setup"); // "none", "file", "folder"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    const QByteArray threeLines =
        "[2025-03-07T09:05:03.041] Quick Scan on -: 600 files, 2 threats\n"
        "[2025-03-07T09:06:00.000] Folder Scan on C:\\Data: 12 files, 0 threats\n"
        "[2025-03-08T10:00:00.500250] Folder Scan on /home/u/<b>x</b>: 1 files, 1 threats\n";
    QTest::newRow("no data folder") << "none" << QByteArray() << true << kNoScanLogsText;
    QTest::newRow("empty log") << "file" << QByteArray() << true << kNoScanLogsText;
    // The text must come back unchanged: the <b> tags are not escaped and the longer fraction of a
    // second is not shortened.
    QTest::newRow("three lines, as written") << "file" << threeLines << true << QString::fromUtf8(threeLines);
    QTest::newRow("unicode path") << "file" << QByteArray("[x] Folder Scan on /d/\xc3\xa9t\xc3\xa9: 1 files, 0 threats\n")
                                  << true << QStringLiteral("[x] Folder Scan on /d/été: 1 files, 0 threats\n");
    // The bytes ff and fe never occur in UTF-8. The read must fail instead of showing replacement
    // characters.
    QTest::newRow("not UTF-8") << "file" << QByteArray("bad \xff\xfe bytes\n") << false << QString();
    QTest::newRow("a folder in its place") << "folder" << QByteArray() << false << QString();
    // An ordinary blocking open of a FIFO for reading waits for a writer, and none exists here.
    // The reader has to return an error instead of hanging.
    QTest::newRow("a FIFO in its place") << "fifo" << QByteArray() << false << QString();
    // This device never reaches an end, so reading until end of file would not finish.
    QTest::newRow("a link to /dev/zero") << "zero" << QByteArray() << false << QString();
    // The link exists but its target does not, which counts as having no log yet, not as an error.
    QTest::newRow("a dangling link") << "dangling" << QByteArray() << true << kNoScanLogsText;
}

void MaintenanceTest::readingTheLog()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    if (setup == "file") {
        QVERIFY(QDir().mkpath(path("data")));
        writeFile(path("data/scan.log"), content);
    } else if (setup == "folder") {
        QVERIFY(QDir().mkpath(path("data/scan.log")));
    } else if (setup == "fifo") {
        QVERIFY(QDir().mkpath(path("data")));
        QCOMPARE(::mkfifo(QFile::encodeName(path("data/scan.log")).constData(), 0600), 0);
    } else if (setup == "zero" || setup == "dangling") {
        QVERIFY(QDir().mkpath(path("data")));
        QVERIFY(QFile::link(setup == "zero" ? "/dev/zero" : path("nowhere"), path("data/scan.log")));
    }

    const LogText log = readScanLog(path("data"));
    QCOMPARE(log.ok, ok);
    if (ok)
        QCOMPARE(log.text, text);
    else
        QVERIFY(!log.error.isEmpty());
    // Reading must not create the data folder as a side effect: with "none" it is still absent
    // afterwards.
    QCOMPARE(QFileInfo::exists(path("data")), setup != "none");
}

// The path is swapped for a link to another folder between opening and
// listing: the opened folder is emptied, the other one is left alone.
void MaintenanceTest::emptyingWorksOnTheFolderItOpened()
{
    QVERIFY(QDir().mkpath(path("victim/inner")));
    writeFile(path("victim/precious.txt"), "keep me");
    QVERIFY(QDir().mkpath(path("tmp/sub")));
    writeFile(path("tmp/a.txt"), "a");
    writeFile(path("tmp/sub/b.txt"), "b");

    // The callback runs after the folder is opened. From then on the name tmp leads to victim,
    // while the opened folder is now called tmp-moved, so code that looked up the path again would
    // empty the wrong one.
    const ActionOutcome outcome = emptyTemporaryFolder(path("tmp"), [this] {
        QVERIFY(QDir().rename(path("tmp"), path("tmp-moved")));
        QVERIFY(QFile::link(path("victim"), path("tmp")));
    });
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(entriesOf(path("victim")), QStringList({"inner", "precious.txt"}));
    QCOMPARE(entriesOf(path("tmp-moved")), QStringList());
}

void MaintenanceTest::readingALongLogShowsItsNewestLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray lines;
    // The running number makes each line different, so the later comparison with the end of the
    // content cannot match older lines by accident.
    for (int i = 0; lines.size() <= 3 * kMaxShownLogBytes; ++i)
        lines += "[2025-03-07T09:05:03.041] Folder Scan on /d/\xc3\xa9" + QByteArray::number(i) + ": 1 files, 0 threats\n";
    QTest::newRow("many lines") << lines;
    // One line far longer than what is shown, cut inside a two-byte character.
    QByteArray oneLine;
    while (oneLine.size() <= 3 * kMaxShownLogBytes)
        oneLine += "\xc3\xa9";
    // The x puts each character's first byte at an odd offset, and with the newline the total is
    // even. The last even number of bytes then begins on a second byte: with three characters
    // there are 8 bytes, and the last 4 start at offset 4, inside the character at 3 and 4.
    QTest::newRow("one long line") << "x" + oneLine + "\n";
}

void MaintenanceTest::readingALongLogShowsItsNewestLines()
{
    QFETCH(QByteArray, content);
    QVERIFY(QDir().mkpath(path("data")));
    writeFile(path("data/scan.log"), content);
    const LogText log = readScanLog(path("data"));
    QVERIFY2(log.ok, qPrintable(log.error));
    QVERIFY(log.text.startsWith(kLogCutNote + "\n"));
    // Drops the note and its line break, then goes back to UTF-8, because the limit counts bytes
    // and not characters.
    const QByteArray shown = log.text.mid(kLogCutNote.size() + 1).toUtf8();
    QVERIFY(shown.size() <= kMaxShownLogBytes);
    // An empty or very short text would pass the other size check and endsWith(), so a lower bound
    // is needed too.
    QVERIFY(shown.size() > kMaxShownLogBytes / 2);
    // Matching the raw end of the file also shows that no half character was turned into a
    // replacement character.
    QVERIFY(content.endsWith(shown));
    // Whole lines only: what is shown starts where a line starts.
    if (content.count('\n') > 1)
        QCOMPARE(content.at(content.size() - shown.size() - 1), '\n');
}

// Creates a QCoreApplication without any GUI, so these tests need no display.
QTEST_GUILESS_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
