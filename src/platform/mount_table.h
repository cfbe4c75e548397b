#pragma once

// The kernel's mount table (/proc/self/mountinfo) as records, the removable
// file systems the desktop mounted for a user, and a watcher that says when
// one is mounted.

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class QSocketNotifier;

namespace ostrel::platform {

// One line of a mount table (/proc/self/mountinfo):
//   36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue
// with the octal escapes of its fields ("\040" for a space) decoded.
struct MountEntry
{
    int major = 0;
    int minor = 0;
    // The folder of the file system mounted here: "/" for a whole file
    // system, another path for a bind mount of a part of it.
    QString root;
    QString mountPoint;
    QString fileSystem;
    QString source;
};

// The largest mount table the watcher reads; a mount table is a few kilobytes.
inline constexpr qint64 kMaxMountTableBytes = 4 * 1024 * 1024;

// The lines of a mountinfo text that can be read, in order; the others are left out.
QList<MountEntry> parseMountInfo(QByteArrayView text);

// A removable file system the desktop mounted for the user.
struct RemovableMount
{
    QString mountPoint;
    // The last part of the mount point (the volume's label as the desktop named it).
    QString label;

    friend bool operator==(const RemovableMount &, const RemovableMount &) = default;
};

// The file systems mounted under /media/<userName>/ or /run/media/<userName>/,
// each mount point once, in table order. Bind mounts (a root other than "/")
// are left out: they show again what another mount shows.
QList<RemovableMount> removableUserMounts(const QList<MountEntry> &mounts, const QString &userName);

// The name of the user this process runs as; empty when the system cannot say.
QString currentUserName();

// Says when a removable file system is mounted for a user. The kernel marks
// the open mount table with an exceptional condition (POLLPRI) on every
// change of it; the watcher then reads it again and tells each mount point
// that was not there before. What is mounted when it starts is not told.
class MountWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MountWatcher(const QString &userName, QObject *parent = nullptr,
                          const QString &mountInfoPath = QStringLiteral("/proc/self/mountinfo"));
    ~MountWatcher() override;

    // Opens the mount table and reads it; false, with the reason, when it cannot.
    bool start(QString *error = nullptr);
    // The user's removable mounts as last read.
    const QList<RemovableMount> &mounts() const { return m_mounts; }

signals:
    void mountAdded(const QString &mountPoint, const QString &label);

private:
    // Reads the table again from its start; false when it could not be read.
    bool reread();
    void changed();

    QString m_userName;
    QString m_path;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QList<RemovableMount> m_mounts;
};

} // namespace ostrel::platform
