/*
 * Checks the mount table parser, the filter for a user's removable mounts and the watcher built on
 * them. Sample text in mountinfo format goes through parseMountInfo to give entries, and
 * removableUserMounts narrows those to mount points with labels for a user name. The first two
 * tests are table driven: QTest calls the _data slot, then runs the slot of the same name for its
 * rows. The last two start a MountWatcher, on a temporary file and then on its default source.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/mount_table.h"

using ostrel::platform::MountEntry;
using ostrel::platform::RemovableMount;

// QTest columns store values through the meta-type system, so the optional has to be declared
// before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(std::optional<MountEntry>)

class MountTableTest : public QObject
{
    Q_OBJECT

private slots:
    // An empty optional as the expected value means the line must yield no entry at all.
    void parsesLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<std::optional<MountEntry>>("expected");

        QTest::newRow("root file system")
            << QByteArray("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro")
            << std::optional(MountEntry{8, 1, "/", "/", "ext4", "/dev/sda1"});
        QTest::newRow("no optional fields")
            << QByteArray("40 22 0:35 / /tmp rw - tmpfs tmpfs rw")
            << std::optional(MountEntry{0, 35, "/", "/tmp", "tmpfs", "tmpfs"});
        // The lone dash is the 7th field in the row above but the 11th here, so file system and
        // source have to be located from the dash, not by a fixed position.
        QTest::newRow("several optional fields")
            << QByteArray("41 22 8:17 / /media/ann/USB rw shared:5 master:2 propagate_from:1 unbindable - vfat /dev/sdb1 rw")
            << std::optional(MountEntry{8, 17, "/", "/media/ann/USB", "vfat", "/dev/sdb1"});
        // Escapes are three octal digits: \040 is 32, a space; \011 is 9, a tab; \134 is 92, a
        // backslash. The letters A and B right after the digits must survive, and the source field
        // is decoded too.
        QTest::newRow("escaped space, tab and backslash")
            << QByteArray("42 22 8:17 / /media/ann/My\\040Disk\\011A\\134B rw - exfat /dev/sd\\040c1 rw")
            << std::optional(MountEntry{8, 17, "/", "/media/ann/My Disk\tA\\B", "exfat", "/dev/sd c1"});
        QTest::newRow("escaped newline")
            << QByteArray("43 22 8:17 / /media/ann/two\\012lines rw - vfat /dev/sdb1 rw")
            << std::optional(MountEntry{8, 17, "/", "/media/ann/two\nlines", "vfat", "/dev/sdb1"});
        QTest::newRow("bind mount root")
            << QByteArray("44 22 8:1 /home/ann/data /media/ann/data rw - ext4 /dev/sda1 rw")
            << std::optional(MountEntry{8, 1, "/home/ann/data", "/media/ann/data", "ext4", "/dev/sda1"});
        QTest::newRow("backslash without digits stays")
            << QByteArray("45 22 8:1 / /media/ann/a\\x rw - ext4 /dev/sda1 rw")
            << std::optional(MountEntry{8, 1, "/", "/media/ann/a\\x", "ext4", "/dev/sda1"});
        QTest::newRow("empty") << QByteArray() << std::optional<MountEntry>();
        QTest::newRow("garbage") << QByteArray("not a mount line at all") << std::optional<MountEntry>();
        // Without the dash, nothing marks where the optional fields end and the file system
        // begins.
        QTest::newRow("no separator")
            << QByteArray("46 22 8:1 / /mnt rw shared:1 ext4 /dev/sda1 rw") << std::optional<MountEntry>();
        QTest::newRow("separator without type and source")
            << QByteArray("47 22 8:1 / /mnt rw shared:1 -") << std::optional<MountEntry>();
        QTest::newRow("device not major:minor")
            << QByteArray("48 22 8 / /mnt rw - ext4 /dev/sda1 rw") << std::optional<MountEntry>();
        QTest::newRow("mount point not absolute")
            << QByteArray("48 22 8:1 / mnt rw - ext4 /dev/sda1 rw") << std::optional<MountEntry>();
    }
    void parsesLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(std::optional<MountEntry>, expected);
        const QList<MountEntry> parsed = ostrel::platform::parseMountInfo(line);
        // QCOMPARE returns from the slot on a mismatch, so constFirst() below is not reached with
        // an empty list.
        QCOMPARE(parsed.size(), expected ? 1 : 0);
        if (expected) {
            const MountEntry &entry = parsed.constFirst();
            QCOMPARE(entry.major, expected->major);
            QCOMPARE(entry.minor, expected->minor);
            QCOMPARE(entry.root, expected->root);
            QCOMPARE(entry.mountPoint, expected->mountPoint);
            QCOMPARE(entry.fileSystem, expected->fileSystem);
            QCOMPARE(entry.source, expected->source);
        }
    }

    void removableMounts_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("mountPoints");
        QTest::addColumn<QStringList>("labels");

        // Rows 50 and 56 share a mount point, and row 55 belongs to a name that merely begins with
        // "ann". The final row has no newline at its end and must still be parsed.
        const QByteArray table = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                 "garbage line\n"
                                 "50 22 8:17 / /media/ann/USB\\040STICK rw shared:5 - vfat /dev/sdb1 rw\n"
                                 "51 22 8:33 / /run/media/ann/Photos rw - exfat /dev/sdc1 rw\n"
                                 "52 22 8:49 / /media/bob/Other rw - vfat /dev/sdd1 rw\n"
                                 "53 22 8:17 /sub /media/ann/bound rw - vfat /dev/sdb1 rw\n"
                                 "54 22 8:65 / /media/ann rw - tmpfs tmpfs rw\n"
                                 "55 22 8:81 / /media/annette/Disk rw - vfat /dev/sde1 rw\n"
                                 "56 50 8:17 / /media/ann/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
                                 "57 22 8:97 / /media/ann/new\\012line rw - vfat /dev/sdf1 rw";
        // Results keep table order. Left out for ann are 53, whose root is /sub, 54, which is
        // /media/ann itself, and 55 under annette; 56 adds no second entry.
        QTest::newRow("the user's, each once")
            << table << "ann"
            << QStringList{"/media/ann/USB STICK", "/run/media/ann/Photos", "/media/ann/new\nline"}
            << QStringList{"USB STICK", "Photos", "new\nline"};
        QTest::newRow("another user") << table << "bob" << QStringList{"/media/bob/Other"} << QStringList{"Other"};
        QTest::newRow("a user without mounts") << table << "carol" << QStringList{} << QStringList{};
        QTest::newRow("no user name") << table << "" << QStringList{} << QStringList{};
        // Resolved as a path, /media/../media/ann is /media/ann, so this name must not reach ann's
        // mounts.
        QTest::newRow("a name that is a path") << table << "../media/ann" << QStringList{} << QStringList{};
    }
    void removableMounts()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, user);
        QFETCH(QStringList, mountPoints);
        QFETCH(QStringList, labels);
        const QList<RemovableMount> mounts =
            ostrel::platform::removableUserMounts(ostrel::platform::parseMountInfo(table), user);
        // Two parallel lists, so order is compared as well as content.
        QStringList points;
        QStringList names;
        for (const RemovableMount &mount : mounts) {
            points << mount.mountPoint;
            names << mount.label;
        }
        QCOMPARE(points, mountPoints);
        QCOMPARE(names, labels);
    }

    // The watcher reads the table it is given; a file that is not the
    // kernel's never signals a change, so this checks the start and its read.
    void watcherReadsTheTableAtStart()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("mountinfo"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The second line stops after the mount point, as in a cut-off read, and must be dropped
        // without losing the first.
        file.write("50 22 8:17 / /media/ann/USB rw - vfat /dev/sdb1 rw\n"
                   "51 22 8:33 / /media/ann/cut");
        // Closing flushes QFile's buffer; the watcher could otherwise read an empty file.
        file.close();
        ostrel::platform::MountWatcher watcher(QStringLiteral("ann"), nullptr, path);
        QVERIFY(watcher.start());
        // The list is checked with no event loop in between, so start() must have filled it before
        // returning. The outer parentheses keep the commas in the braces from splitting the
        // macro's arguments.
        QCOMPARE(watcher.mounts(), (QList<RemovableMount>{{"/media/ann/USB", "USB"}}));

        // This path is never created; start() must fail and name it in the error.
        ostrel::platform::MountWatcher missing(QStringLiteral("ann"), nullptr, folder.filePath("none"));
        QString error;
        QVERIFY(!missing.start(&error));
        QVERIFY(error.contains(QLatin1String("none")));
    }

    void readsTheProcessMountTable()
    {
        // The mounts depend on the machine running the test, so they are not compared.
        ostrel::platform::MountWatcher watcher(ostrel::platform::currentUserName());
        QVERIFY(watcher.start());
        QVERIFY(!ostrel::platform::currentUserName().isEmpty());
    }
};

// Runs under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(MountTableTest)
#include "tst_mount_table.moc"
