#pragma once

// Watching a few folders for files that were written and closed, or moved
// in (inotify), and looking at such a file without following a link.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ostrel::platform {

// Whether a watched folder that is a link to `resolved` may be watched: only
// when it resolves to `root` or a folder inside it (the home folder), so a
// Downloads link to "/" never makes the whole system a watched place. Both
// are absolute, canonical paths.
bool linkTargetAllowed(const QString &resolved, const QString &root);

// What a file is as it stands at its path, a link there not followed.
struct PathLook
{
    enum class Kind { Missing, RegularFile, Folder, Link, Other }; // Other: a FIFO, device or socket
    Kind kind = Kind::Missing;
    bool ownedByCurrentUser = false;
    qint64 changedNs = 0; // the status-change time (ctime), ns since the epoch
};
PathLook lookAtPath(const QByteArray &nativePath);

// Calls `file` with the path of every regular file at the top of `folder`
// whose status changed at or after `sinceNs` (links, folders, FIFOs and the
// like are passed over without being opened), one entry at a time: a folder of
// any size costs no memory. Stops early when `stop` returns true. The
// failure's errno when the folder cannot be read, else 0.
int forEachFileChangedSince(const QByteArray &folder, qint64 sinceNs,
                            const std::function<void(const QByteArray &path)> &file,
                            const std::function<bool()> &stop = {});

// The current time as the file system stamps it, ns since the epoch.
qint64 fileSystemNowNs();

// Tells which files were written and closed, or moved in, at the top of the
// folders it watches, on the thread it lives on, without any timer: it wakes
// only when the kernel has events.
//
// Each folder is a path as the user knows it. One that is missing (or is
// deleted later) is awaited: its nearest existing parent is watched for the
// missing name to come, and once it does the folder is watched again. A
// folder that is a link is followed only where linkTargetAllowed says so
// (links inside a folder are never followed: a file event names the entry
// itself). Events the kernel could not keep (its queue overflowed) are
// reported as lost for every folder watched.
class FileWatcher : public QObject
{
    Q_OBJECT

public:
    // `linkRoot`: the folder a watched folder that is a link must resolve into.
    explicit FileWatcher(QString linkRoot, QObject *parent = nullptr);
    ~FileWatcher() override;
    FileWatcher(const FileWatcher &) = delete;
    FileWatcher &operator=(const FileWatcher &) = delete;

    // Whether the kernel gave a watch queue; errorString says why not.
    bool isValid() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }

    // Watches the top of `folder` (absolute), or awaits it. A folder given twice is watched once.
    void watch(const QString &folder);
    // Stops watching every folder.
    void clear();
    // Whether `folder` is watched right now (not awaited, not refused).
    bool isWatching(const QString &folder) const;
    // While a fileChanged signal is handled: a time (fileSystemNowNs) before
    // which the changes it reports did not happen (the events of one read
    // came after the read before it), for a caller that must sweep instead.
    qint64 eventsSinceNs() const { return m_batchSinceNs; }

signals:
    // A file at the top of `folder` was closed after writing, or moved in:
    // `nativePath` names it (in the watched folder's resolved form).
    void fileChanged(const QString &folder, const QByteArray &nativePath);
    // Events for `folder` were lost; what changed there since `sinceNs`
    // (fileSystemNowNs) may have gone unreported.
    void eventsLost(const QString &folder, qint64 sinceNs);
    // `folder` is watched (again), as `resolved`.
    void folderWatched(const QString &folder, const QByteArray &resolved);
    // `folder` cannot be watched now: missing (awaited) or refused; `why` says which.
    void folderNotWatched(const QString &folder, const QString &why);

private:
    struct Watch
    {
        QByteArray path;
        QStringList folders; // watched folders at this watch
        // Folders awaited below this watch, and the name each waits for here.
        QList<std::pair<QString, QByteArray>> awaited;
    };

    void arm(const QString &folder, int depth = 0);
    void await(const QString &folder, int depth);
    void readEvents();
    void dropWatchIfUnused(int wd);
    void forget(int wd);

    QString m_linkRoot;
    int m_fd = -1;
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QStringList m_folders;
    QHash<int, Watch> m_watches;
    QHash<QString, int> m_folderWatch; // folder -> its watch, while watched
    qint64 m_lastReadNs = 0;
    qint64 m_batchSinceNs = 0;
};

} // namespace ostrel::platform
