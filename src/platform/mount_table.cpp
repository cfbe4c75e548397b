/*
 * Turns the text of a mount table into records, picks from them the file systems mounted in a
 * user's media folders, and reports new ones. The watcher keeps the table open, reads it once at
 * the start and reads it again each time its notifier fires. Each reading runs through the same
 * chain of line parser and filter and then replaces the stored list. The list from before is
 * compared with the new one by mount point, so an unmount changes the list but sends no signal.
 */
#include "platform/mount_table.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace ostrel::platform {

namespace {

// A mount-table field with its octal escapes ("\040" for a space) decoded.
QString decodeField(const QByteArray &field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A backslash counts as an escape only with three more characters after it; otherwise it
        // is kept as it stands.
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool octal = true;
            for (char d : digits)
                octal = octal && d >= '0' && d <= '7';
            if (octal) {
                // Three bits for each digit: "\040" gives 0, 4 and 0, so 4 << 3 = 32, a space.
                bytes += char(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) | (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        bytes += c;
    }
    return QString::fromUtf8(bytes);
}

std::optional<MountEntry> parseLine(const QByteArray &line)
{
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const QList<QByteArray> fields = line.split(' ');
    // Ten is the least: six fields, the dash, then type, source and super-options. An empty field
    // means doubled spaces or an empty line, such as the piece after the last newline.
    if (fields.size() < 10 || fields.contains(QByteArray()))
        return std::nullopt;
    // Optional fields begin at index 6 and their number varies, so the type and source can only be
    // found from the dash. In the header's sample line it is at 7, the type at 8 and the source at
    // 9.
    const qsizetype separator = fields.indexOf("-", 6);
    if (separator < 0 || separator + 2 >= fields.size())
        return std::nullopt;
    const QList<QByteArray> device = fields[2].split(':');
    if (device.size() != 2)
        return std::nullopt;
    bool majorOk = false;
    bool minorOk = false;
    MountEntry entry;
    entry.major = device[0].toInt(&majorOk);
    entry.minor = device[1].toInt(&minorOk);
    if (!majorOk || !minorOk || entry.major < 0 || entry.minor < 0)
        return std::nullopt;
    entry.root = decodeField(fields[3]);
    entry.mountPoint = decodeField(fields[4]);
    entry.fileSystem = decodeField(fields[separator + 1]);
    entry.source = decodeField(fields[separator + 2]);
    if (!entry.mountPoint.startsWith(u'/'))
        return std::nullopt;
    return entry;
}

} // namespace

QList<MountEntry> parseMountInfo(QByteArrayView text)
{
    QList<MountEntry> entries;
    const QList<QByteArray> lines = text.toByteArray().split('\n');
    for (const QByteArray &line : lines) {
        if (const std::optional<MountEntry> entry = parseLine(line))
            entries.append(*entry);
    }
    return entries;
}

QList<RemovableMount> removableUserMounts(const QList<MountEntry> &mounts, const QString &userName)
{
    QList<RemovableMount> removable;
    // The name becomes one folder of the two base paths, so one that is not a single plain path
    // part matches nothing.
    if (userName.isEmpty() || userName.contains(QLatin1Char('/')) || userName == QLatin1String(".")
        || userName == QLatin1String(".."))
        return removable;
    // The closing slash keeps similar names apart: for "ann", "/media/anna/USB" does not match
    // "/media/ann/".
    const QStringList bases{QStringLiteral("/media/") + userName + QLatin1Char('/'),
                            QStringLiteral("/run/media/") + userName + QLatin1Char('/')};
    QSet<QString> seen;
    for (const MountEntry &mount : mounts) {
        if (mount.root != QLatin1String("/"))
            continue; // a bind mount of a part of a file system
        const QString &point = mount.mountPoint;
        const bool under = std::any_of(bases.cbegin(), bases.cend(), [&point](const QString &base) {
            return point.size() > base.size() && point.startsWith(base);
        });
        if (!under || seen.contains(point))
            continue;
        seen.insert(point);
        QString label = point;
        // Without this a trailing slash would leave the label empty.
        while (label.endsWith(QLatin1Char('/')))
            label.chop(1);
        label = label.mid(label.lastIndexOf(QLatin1Char('/')) + 1);
        removable.append({point, label});
    }
    return removable;
}

QString currentUserName()
{
    // sysconf gives -1 when the system states no size, hence the fallback.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? size : 16384, '\0');
    passwd entry{};
    passwd *found = nullptr;
    // An unknown user is no error here: the call returns 0 and leaves `found` null.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), size_t(buffer.size()), &found) != 0 || !found)
        return {};
    return QFile::decodeName(found->pw_name);
}

MountWatcher::MountWatcher(const QString &userName, QObject *parent, const QString &mountInfoPath)
    : QObject(parent), m_userName(userName), m_path(mountInfoPath)
{
}

MountWatcher::~MountWatcher()
{
    // The notifier has no parent and watches m_fd, so it goes before the descriptor is closed.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MountWatcher::start(QString *error)
{
    if (m_fd >= 0)
        return true;
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!reread()) {
        if (error)
            *error = QStringLiteral("%1 could not be read").arg(m_path);
        return false;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception);
    connect(m_notifier, &QSocketNotifier::activated, this, &MountWatcher::changed);
    return true;
}

bool MountWatcher::reread()
{
    // The descriptor stays open for the notifier and stands at the end after a reading, so each
    // new one must go back first.
    if (::lseek(m_fd, 0, SEEK_SET) < 0)
        return false;
    QByteArray content;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        // The chunk that would pass the limit is dropped whole; the cut below then removes the
        // last unfinished line.
        if (content.size() + got > kMaxMountTableBytes) {
            qWarning().noquote() << "Mount table:" << m_path << "is larger than" << kMaxMountTableBytes
                                 << "bytes; the rest is not read";
            break;
        }
        content.append(chunk, got);
    }
    // A table cut short ends in part of a line: only whole lines count.
    if (!content.endsWith('\n'))
        content.truncate(content.lastIndexOf('\n') + 1);
    // Reached only when no read failed, so a failed reading leaves the earlier list in place.
    m_mounts = removableUserMounts(parseMountInfo(content), m_userName);
    return true;
}

void MountWatcher::changed()
{
    // Copied first, as reread() replaces m_mounts.
    const QList<RemovableMount> before = m_mounts;
    if (!reread())
        return;
    for (const RemovableMount &mount : std::as_const(m_mounts)) {
        const bool known = std::any_of(before.cbegin(), before.cend(), [&mount](const RemovableMount &old) {
            return old.mountPoint == mount.mountPoint;
        });
        if (!known)
            emit mountAdded(mount.mountPoint, mount.label);
    }
}

} // namespace ostrel::platform
