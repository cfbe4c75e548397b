/*
 * Builds made-up Linux disk layouts and writes them out as the proc and sys files a reader would
 * look up. A name first becomes plain data, mounts and block devices, which is then written under
 * a root folder. The two lists meet through numbers and names: a mount's MAJ:MIN or /dev/mapper
 * source has to match a device's, and slaves name other devices of the same machine.
 */
#include "support/disk_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrel::testing {

namespace {

// Major 8 is the SCSI disk driver, which gives each disk 16 minors: sda2 is 8:2 and sdb1 is 8:17.
FixtureDevice partition(const QString &name, int minor)
{
    return {name, 8, minor, {}, {}, {}, {}};
}

FixtureDevice mapped(const QString &name, int minor, const QString &uuid, const QString &mappedName,
                     const QStringList &slaves)
{
    return {name, 253, minor, uuid, mappedName, slaves, {}};
}

FixtureDevice loop(const QString &file)
{
    return {QStringLiteral("loop0"), 7, 0, {}, {}, {}, file};
}

const QString kLuksUuid = QStringLiteral("CRYPT-LUKS2-0a1b2c3d4e5f47a8b9c0d1e2f3a4b5c6-luks-0a1b2c3d");

bool writeFile(const QString &path, const QString &text)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The target is stored as given, and a relative one resolves from the link's own folder. It need
// not exist yet, so devices can be written in any order. Fails when linkPath is already there.
bool link(const QString &target, const QString &linkPath)
{
    return QDir().mkpath(QFileInfo(linkPath).path()) && QFile::link(target, linkPath);
}

} // namespace

// An unknown name matches no branch and gives the defaults: a mount table without rows and no
// devices.
DiskMachine diskMachine(const QString &name)
{
    const FixtureMount plainRoot{QStringLiteral("8:2"), QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/sda2")};
    const FixtureMount proc{QStringLiteral("0:22"), QStringLiteral("/proc"), QStringLiteral("proc"), QStringLiteral("proc")};
    DiskMachine machine;
    if (name == QLatin1String("plain")) {
        machine.mounts = {plainRoot, proc};
        machine.devices = {partition(QStringLiteral("sda2"), 2)};
    } else if (name == QLatin1String("luksHome")) {
        // /home leads down a chain: 253:1 is dm-1 (LVM), whose slave dm-0 carries the LUKS uuid
        // and sits on sda3.
        machine.mounts = {plainRoot, proc,
                          {QStringLiteral("253:1"), QStringLiteral("/home"), QStringLiteral("ext4"), QStringLiteral("/dev/mapper/vg-home")}};
        machine.devices = {partition(QStringLiteral("sda2"), 2), partition(QStringLiteral("sda3"), 3),
                           mapped(QStringLiteral("dm-0"), 0, kLuksUuid, QStringLiteral("luks-0a1b2c3d"), {QStringLiteral("sda3")}),
                           mapped(QStringLiteral("dm-1"), 1, QStringLiteral("LVM-Qm1Xk2Jd8s"), QStringLiteral("vg-home"), {QStringLiteral("dm-0")})};
    } else if (name == QLatin1String("luksElsewhere")) {
        // /home/u has no mount of its own here, so it falls to / on 8:2, the plain sda2.
        machine.mounts = {plainRoot, proc,
                          {QStringLiteral("253:0"), QStringLiteral("/srv"), QStringLiteral("ext4"), QStringLiteral("/dev/mapper/luks-0a1b2c3d")}};
        machine.devices = {partition(QStringLiteral("sda2"), 2), partition(QStringLiteral("sda3"), 3),
                           mapped(QStringLiteral("dm-0"), 0, kLuksUuid, QStringLiteral("luks-0a1b2c3d"), {QStringLiteral("sda3")})};
    } else if (name == QLatin1String("loop") || name == QLatin1String("loopOnLuks")) {
        // Both put /home on 7:0, backed by /var/lib/home.img. That file lies on /, so the root's
        // device decides: sda2 itself, or dm-0 over sda2.
        const bool luks = name == QLatin1String("loopOnLuks");
        machine.mounts = {luks ? FixtureMount{QStringLiteral("253:0"), QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/mapper/root")}
                               : plainRoot,
                          {QStringLiteral("7:0"), QStringLiteral("/home"), QStringLiteral("ext4"), QStringLiteral("/dev/loop0")}};
        machine.devices = {partition(QStringLiteral("sda2"), 2), loop(QStringLiteral("/var/lib/home.img"))};
        if (luks)
            machine.devices.append(mapped(QStringLiteral("dm-0"), 0, kLuksUuid, QStringLiteral("root"), {QStringLiteral("sda2")}));
    } else if (name == QLatin1String("unreadable")) {
        // No devices either, so writeDiskMachine creates nothing and still returns true.
        machine.hasMountTable = false;
    } else if (name == QLatin1String("btrfsLuks")) {
        // 0:35 belongs to no device in the list; only the source /dev/mapper/root, matching dm-0's
        // dm/name, leads to the LUKS mapping.
        machine.mounts = {{QStringLiteral("0:35"), QStringLiteral("/"), QStringLiteral("btrfs"), QStringLiteral("/dev/mapper/root")}};
        machine.devices = {partition(QStringLiteral("sda2"), 2),
                           mapped(QStringLiteral("dm-0"), 0, kLuksUuid, QStringLiteral("root"), {QStringLiteral("sda2")})};
    } else if (name == QLatin1String("verity")) {
        // The uuid begins with CRYPT- as a LUKS one does, but verity verifies data and does not
        // encrypt it.
        machine.mounts = {{QStringLiteral("253:0"), QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/mapper/root")}};
        machine.devices = {partition(QStringLiteral("sda2"), 2), partition(QStringLiteral("sda3"), 3),
                           mapped(QStringLiteral("dm-0"), 0, QStringLiteral("CRYPT-VERITY-9f8e7d6c-root"), QStringLiteral("root"),
                                  {QStringLiteral("sda2"), QStringLiteral("sda3")})};
    } else if (name == QLatin1String("mixedLvm")) {
        // The volume dm-1 has two slaves, one LUKS and one plain partition, so following just the
        // first would miss sdb1.
        machine.mounts = {{QStringLiteral("253:1"), QStringLiteral("/"), QStringLiteral("xfs"), QStringLiteral("/dev/mapper/vg-root")}};
        machine.devices = {partition(QStringLiteral("sda3"), 3), partition(QStringLiteral("sdb1"), 17),
                           mapped(QStringLiteral("dm-0"), 0, kLuksUuid, QStringLiteral("luks-0a1b2c3d"), {QStringLiteral("sda3")}),
                           mapped(QStringLiteral("dm-1"), 1, QStringLiteral("LVM-Qm1Xk2Jd8s"), QStringLiteral("vg-root"),
                                  {QStringLiteral("dm-0"), QStringLiteral("sdb1")})};
    } else if (name == QLatin1String("tmpfs")) {
        machine.mounts = {plainRoot, {QStringLiteral("0:40"), QStringLiteral("/home"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs")}};
        machine.devices = {partition(QStringLiteral("sda2"), 2)};
    } else if (name == QLatin1String("ecryptfs")) {
        // The source is a folder, not a device, and 0:48 has no entry in the device list.
        machine.mounts = {plainRoot, {QStringLiteral("0:48"), QStringLiteral("/home/u"), QStringLiteral("ecryptfs"), QStringLiteral("/home/.ecryptfs/u/.Private")}};
        machine.devices = {partition(QStringLiteral("sda2"), 2)};
    } else if (name == QLatin1String("missingDevice")) {
        machine.mounts = {plainRoot};
    }
    return machine;
}

bool writeDiskMachine(const QString &root, const DiskMachine &machine)
{
    if (machine.hasMountTable) {
        QString table;
        int id = 20;
        for (const FixtureMount &mount : machine.mounts) {
            // The first call fills both %1; the second fills %2 to %5 in one go, so a % in a path
            // is not taken for a placeholder. The plain root becomes: 20 1 8:2 / / rw,relatime
            // shared:20 - ext4 /dev/sda2 rw.
            table += QStringLiteral("%1 1 %2 / %3 rw,relatime shared:%1 - %4 %5 rw\n")
                         .arg(id)
                         .arg(mount.device, mount.mountPoint, mount.fileSystem, mount.source);
            ++id;
        }
        if (!writeFile(root + QStringLiteral("/proc/self/mountinfo"), table))
            return false;
    }
    for (const FixtureDevice &device : machine.devices) {
        // Partitions go here too, not under a parent disk, so the relative links below have a
        // fixed depth.
        const QString relative = QStringLiteral("devices/virtual/block/") + device.name;
        const QString folder = root + QStringLiteral("/sys/") + relative;
        if (!writeFile(folder + QStringLiteral("/dev"), QStringLiteral("%1:%2\n").arg(device.major).arg(device.minor)))
            return false;
        if (!device.dmUuid.isEmpty() || !device.dmName.isEmpty()) {
            if (!writeFile(folder + QStringLiteral("/dm/uuid"), device.dmUuid + u'\n')
                || !writeFile(folder + QStringLiteral("/dm/name"), device.dmName + u'\n'))
                return false;
        }
        if (!device.loopBackingFile.isEmpty()
            && !writeFile(folder + QStringLiteral("/loop/backing_file"), device.loopBackingFile + u'\n'))
            return false;
        if (!QDir().mkpath(folder + QStringLiteral("/slaves")))
            return false;
        for (const QString &slave : device.slaves) {
            // From block/dm-0/slaves, two levels up is block, where the slave's own folder lies.
            if (!link(QStringLiteral("../../") + slave, folder + QStringLiteral("/slaves/") + slave))
                return false;
        }
        const QString number = QStringLiteral("%1:%2").arg(device.major).arg(device.minor);
        // sys/dev/block and sys/class/block lie two levels below sys, sys/block only one, hence
        // its shorter prefix.
        if (!link(QStringLiteral("../../") + relative, root + QStringLiteral("/sys/dev/block/") + number)
            || !link(QStringLiteral("../../") + relative, root + QStringLiteral("/sys/class/block/") + device.name)
            || !link(QStringLiteral("../") + relative, root + QStringLiteral("/sys/block/") + device.name))
            return false;
    }
    return true;
}

} // namespace ostrel::testing
