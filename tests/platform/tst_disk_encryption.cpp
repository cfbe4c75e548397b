// Whether a folder's disk is encrypted, read from machines written as the
// kernel shows them (a mount table and /sys) in the test's own folder.
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "platform/disk_encryption.h"
#include "support/disk_fixture.h"
#include "support/test_support.h"

using namespace ostrel::platform;
using State = DiskEncryption::State;

// Checks the reading of a disk's state in two steps: first the mount table alone, parsed from text
// and searched for the mount that holds a path, then the whole reading on a machine written into a
// temporary folder. Each _data function fills a table of rows, and the test of the same name runs
// once per row, fetching its columns by name. State is declared a metatype so that it can be such
// a column. The last two tests use no rows: one gives a device tree without an end, the other
// reads the machine the test runs on.
Q_DECLARE_METATYPE(DiskEncryption::State)

class DiskEncryptionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ostrel::testing::prepareTestProcess(*qGuiApp); }

    void mountTable_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mountPoint"); // empty: none holds it
        QTest::addColumn<QString>("device");
        // The lines differ in the number of fields before the lone "-": none, one (shared:1) or
        // two (master:2 shared:7). The file system and the device can therefore only be found from
        // the dash, not by a fixed position.
        const QByteArray machine = "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                                   "30 22 253:1 / /home rw,relatime shared:5 - ext4 /dev/mapper/vg-home rw\n"
                                   "31 30 0:48 / /home/u rw master:2 shared:7 - ecryptfs /home/.Private rw\n"
                                   "40 22 8:5 / /home/my\\040files rw - vfat /dev/sda5 rw\n"
                                   "41 22 8:6 / /srv rw - ext4 /dev/sda6 rw\n"
                                   "42 22 8:7 / /srv rw - ext4 /dev/sda7 rw\n"
                                   "not a mount line\n"
                                   "43 22 x:y / /broken rw - ext4 /dev/sda8 rw\n";
        QTest::newRow("root") << machine << "/etc" << "/" << "8:2";
        QTest::newRow("mount point itself") << machine << "/home" << "/home" << "253:1";
        // Three mounts lie above this path: /, /home and /home/u. The deepest one holds it, so
        // 0:48 is expected and not 253:1.
        QTest::newRow("deepest mount") << machine << "/home/u/Documents" << "/home/u" << "0:48";
        // As text "/homely" starts with "/home", but the next character is no slash, so only /
        // holds it.
        QTest::newRow("a name that only starts alike") << machine << "/homely" << "/" << "8:2";
        // The table writes the space as \040, its octal code. It must be decoded before comparing,
        // or /home would win with 253:1.
        QTest::newRow("escaped space") << machine << "/home/my files/a" << "/home/my files" << "8:5";
        // Both 8:6 and 8:7 are mounted at /srv. The later mount hides the earlier one, so on equal
        // depth the last line counts.
        QTest::newRow("the later of two at one point") << machine << "/srv/www" << "/srv" << "8:7";
        // The line for /broken has x:y where two numbers belong. It is dropped whole, and the path
        // falls back to /.
        QTest::newRow("unparsable lines left out") << machine << "/broken" << "/" << "8:2";
        QTest::newRow("empty table") << QByteArray() << "/home" << "" << "";
    }
    void mountTable()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, path);
        QFETCH(QString, mountPoint);
        QFETCH(QString, device);
        const std::optional<MountEntry> mount = mountHolding(parseMountInfo(table), path);
        // An empty mount point in the row stands for no result. The return below then keeps the
        // empty optional from being dereferenced.
        QCOMPARE(mount.has_value(), !mountPoint.isEmpty());
        if (!mount)
            return;
        QCOMPARE(mount->mountPoint, mountPoint);
        QCOMPARE(QStringLiteral("%1:%2").arg(mount->major).arg(mount->minor), device);
    }

    // The home folder at /home/u on each machine.
    void homeFolder_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("plain disk") << "plain" << State::NotEncrypted << "";
        QTest::newRow("LVM on LUKS under the home") << "luksHome" << State::Encrypted << "LUKS2";
        QTest::newRow("LUKS elsewhere only") << "luksElsewhere" << State::NotEncrypted << "";
        QTest::newRow("loop device in a plain file system") << "loop" << State::NotEncrypted << "";
        QTest::newRow("loop device in an encrypted one") << "loopOnLuks" << State::Encrypted << "LUKS2";
        // What can't be read gives Unknown, never NotEncrypted: a failed reading is no finding
        // about the disk.
        QTest::newRow("unreadable") << "unreadable" << State::Unknown << "";
        QTest::newRow("device missing from /sys") << "missingDevice" << State::Unknown << "";
        QTest::newRow("btrfs on /dev/mapper") << "btrfsLuks" << State::Encrypted << "LUKS2";
        QTest::newRow("verity protects, does not encrypt") << "verity" << State::NotEncrypted << "";
        // One plain disk under the volume is enough for NotEncrypted, since data may lie on that
        // disk in the clear.
        QTest::newRow("volume over LUKS and a plain disk") << "mixedLvm" << State::NotEncrypted << "";
        QTest::newRow("tmpfs has no disk to tell") << "tmpfs" << State::Unknown << "";
        QTest::newRow("eCryptfs home") << "ecryptfs" << State::Encrypted << "eCryptfs";
    }
    void homeFolder()
    {
        QFETCH(QString, machine);
        QFETCH(State, state);
        QFETCH(QString, scheme);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(ostrel::testing::writeDiskMachine(root.path(), ostrel::testing::diskMachine(machine)));
        // The first argument stands in for the machine's /, and the second is a path as that
        // machine sees it. The test's folder is not part of it.
        const DiskEncryption found = readDiskEncryption(root.path(), QStringLiteral("/home/u"));
        // The detail is printed on failure, as it tells more than two differing state values. It
        // must be filled for each state, Unknown included, which the last check holds.
        QVERIFY2(found.state == state, qPrintable(found.detail));
        QCOMPARE(found.scheme, scheme);
        QVERIFY(!found.detail.isEmpty());
    }

    // Devices that rest on each other in a ring (a broken tree) end the
    // reading, as does a relative path.
    void ringOfDevicesEnds()
    {
        QTemporaryDir root;
        ostrel::testing::DiskMachine machine;
        machine.mounts = {{QStringLiteral("253:0"), QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/dm-0")}};
        // dm-0 rests on dm-1 and dm-1 on dm-0. From / at 253:0 a walk goes dm-0, dm-1, dm-0 and so
        // on without meeting a disk, so a reader that doesn't notice the repeat would hang here.
        machine.devices = {{QStringLiteral("dm-0"), 253, 0, QStringLiteral("LVM-a"), QStringLiteral("a"), {QStringLiteral("dm-1")}, {}},
                           {QStringLiteral("dm-1"), 253, 1, QStringLiteral("LVM-b"), QStringLiteral("b"), {QStringLiteral("dm-0")}, {}}};
        QVERIFY(ostrel::testing::writeDiskMachine(root.path(), machine));
        QCOMPARE(readDiskEncryption(root.path(), QStringLiteral("/home/u")).state, State::Unknown);
        QCOMPARE(readDiskEncryption(root.path(), QStringLiteral("home/u")).state, State::Unknown);
    }

    // This machine's own tables read without a failure (what they say is the machine's).
    void thisMachine()
    {
        const DiskEncryption found = readDiskEncryption(QStringLiteral("/"), QDir::homePath());
        QVERIFY(!found.detail.isEmpty());
        qInfo().noquote() << "This machine's home folder:" << found.detail;
    }
};

// initTestCase takes qGuiApp, so this main must create a GUI application; the guiless one would
// not do.
QTEST_MAIN(DiskEncryptionTest)
#include "tst_disk_encryption.moc"
