#include "platform/disk_encryption.h"

#include <QDir>
#include <QFileInfo>

#include "platform/file_reading.h"
#include "platform/mount_table.h"

namespace ostrel::platform {

namespace {

using State = DiskEncryption::State;

// A mount table of thousands of mounts (containers) stays well below this.
constexpr qint64 kMaxMountInfoBytes = 8 * 1024 * 1024;
constexpr qint64 kMaxAttributeBytes = 4096;
// Devices and loop files followed from the file system down; a deeper chain
// is a loop in the tree, not a machine.
constexpr int kMaxDepth = 16;
constexpr qsizetype kMaxSlaves = 256;

bool holds(const QString &mountPoint, const QString &path)
{
    if (mountPoint == QLatin1String("/"))
        return path.startsWith(u'/');
    return path == mountPoint || (path.startsWith(mountPoint) && path.at(mountPoint.size()) == u'/');
}

DiskEncryption unknown(const QString &detail)
{
    return {State::Unknown, {}, detail};
}

// Reads one machine's tables under its root folder.
class Reader
{
public:
    explicit Reader(QString root) : m_root(std::move(root)) {}

    DiskEncryption forPath(const QString &path, int depth)
    {
        if (!m_mounts) {
            const QString file = m_root + QStringLiteral("/proc/self/mountinfo");
            const FileContent content = readPseudoFile(file, kMaxMountInfoBytes);
            if (content.status != FileContent::Status::Read)
                return unknown(QStringLiteral("cannot read the mount table: %1")
                                   .arg(content.status == FileContent::Status::Missing ? QStringLiteral("missing")
                                                                                       : content.error));
            if (content.cut)
                return unknown(QStringLiteral("the mount table is longer than %1 bytes").arg(kMaxMountInfoBytes));
            m_mounts = parseMountInfo(content.bytes);
        }
        const std::optional<MountEntry> mount = mountHolding(*m_mounts, path);
        if (!mount)
            return unknown(QStringLiteral("no mount holds %1").arg(path));
        return forMount(*mount, depth);
    }

private:
    DiskEncryption forMount(const MountEntry &mount, int depth)
    {
        // A file system that encrypts the files it stores, over any device.
        if (mount.fileSystem == QLatin1String("ecryptfs"))
            return {State::Encrypted, QStringLiteral("eCryptfs"), QStringLiteral("%1 is eCryptfs").arg(mount.mountPoint)};
        QString device;
        if (mount.major != 0)
            device = m_root + QStringLiteral("/sys/dev/block/%1:%2").arg(mount.major).arg(mount.minor);
        else if (mount.source.startsWith(QLatin1String("/dev/")))
            device = deviceNamed(mount.source.mid(5)); // a file system on several devices (btrfs) reports none
        if (device.isEmpty())
            return unknown(QStringLiteral("%1 (%2 from %3) lies on no block device")
                               .arg(mount.mountPoint, mount.fileSystem, mount.source));
        if (!QFileInfo(device).isDir())
            return unknown(QStringLiteral("no device %1:%2 (%3) in /sys").arg(mount.major).arg(mount.minor).arg(mount.source));
        return forDevice(device, depth + 1);
    }

    // The device folder of a name under /dev ("sda2", "mapper/home"); empty when unknown.
    QString deviceNamed(const QString &name)
    {
        if (name.startsWith(QLatin1String("mapper/"))) {
            const QString mapped = name.mid(7);
            const QString blocks = m_root + QStringLiteral("/sys/block");
            const QStringList entries = QDir(blocks).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                const std::optional<QString> entryName = attribute(blocks + u'/' + entry + QStringLiteral("/dm/name"));
                if (entryName && *entryName == mapped)
                    return blocks + u'/' + entry;
            }
            return {};
        }
        if (name.isEmpty() || name.contains(u'/'))
            return {};
        const QString device = m_root + QStringLiteral("/sys/class/block/") + name;
        return QFileInfo(device).isDir() ? device : QString();
    }

    DiskEncryption forDevice(const QString &device, int depth)
    {
        const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
        if (depth > kMaxDepth)
            return unknown(QStringLiteral("devices nested deeper than %1 at %2").arg(kMaxDepth).arg(name));
        const bool mapped = QFileInfo(device + QStringLiteral("/dm")).isDir();
        if (mapped) {
            const std::optional<QString> uuid = attribute(device + QStringLiteral("/dm/uuid"));
            if (!uuid)
                return unknown(QStringLiteral("cannot read the mapping of %1").arg(name));
            // cryptsetup's own mark; verity and integrity mappings protect
            // data against change, not against reading.
            if (uuid->startsWith(QLatin1String("CRYPT-"))) {
                const QString type = uuid->mid(6).section(u'-', 0, 0);
                if (!type.isEmpty() && type != QLatin1String("VERITY") && type != QLatin1String("INTEGRITY"))
                    return {State::Encrypted, type, QStringLiteral("%1 is %2").arg(name, type)};
            }
        }
        // A loop device stores its data in a file of another file system.
        if (QFileInfo(device + QStringLiteral("/loop")).isDir()) {
            std::optional<QString> backing = attribute(device + QStringLiteral("/loop/backing_file"));
            if (!backing || !backing->startsWith(u'/') || backing->endsWith(QLatin1String(" (deleted)")))
                return unknown(QStringLiteral("cannot tell the file behind %1").arg(name));
            return forPath(*backing, depth + 1);
        }
        const QStringList slaves = QDir(device + QStringLiteral("/slaves"))
                                       .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        if (slaves.size() > kMaxSlaves)
            return unknown(QStringLiteral("%1 rests on more than %2 devices").arg(name).arg(kMaxSlaves));
        if (!slaves.isEmpty()) {
            // Encrypted only when all of it is: a volume spread over a plain
            // and an encrypted device stores part of its data as it is.
            DiskEncryption combined{State::Encrypted, {}, {}};
            for (const QString &slave : slaves) {
                const DiskEncryption below = forDevice(device + QStringLiteral("/slaves/") + slave, depth + 1);
                if (below.state == State::NotEncrypted)
                    return below;
                if (below.state == State::Unknown)
                    combined = below;
                else if (combined.state == State::Encrypted && combined.scheme.isEmpty())
                    combined = {State::Encrypted, below.scheme, QStringLiteral("%1 rests on %2").arg(name, below.detail)};
            }
            return combined;
        }
        if (mapped)
            return unknown(QStringLiteral("%1 is a mapping of an unknown kind on no device").arg(name));
        return {State::NotEncrypted, {}, QStringLiteral("%1 stores its data as it is").arg(name)};
    }

    // A one-line attribute, trimmed; nothing when it cannot be read.
    static std::optional<QString> attribute(const QString &path)
    {
        const FileContent content = readPseudoFile(path, kMaxAttributeBytes);
        if (content.status != FileContent::Status::Read || content.cut)
            return std::nullopt;
        return QString::fromUtf8(content.bytes).trimmed();
    }

    QString m_root;
    std::optional<QList<MountEntry>> m_mounts;
};

} // namespace


std::optional<MountEntry> mountHolding(const QList<MountEntry> &mounts, const QString &path)
{
    std::optional<MountEntry> found;
    for (const MountEntry &mount : mounts) {
        if (holds(mount.mountPoint, path) && (!found || mount.mountPoint.size() >= found->mountPoint.size()))
            found = mount;
    }
    return found;
}

DiskEncryption readDiskEncryption(const QString &root, const QString &path)
{
    if (!path.startsWith(u'/'))
        return unknown(QStringLiteral("not an absolute path: %1").arg(path));
    // "/" reads the machine's own tables at /proc and /sys.
    return Reader(root == QLatin1String("/") ? QString() : root).forPath(QDir::cleanPath(path), 0);
}

} // namespace ostrel::platform
