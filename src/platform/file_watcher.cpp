/*
 * Turns inotify events into Qt signals for a set of folders, including folders that do not exist
 * yet. An existing folder gets a watch of its own; for a missing one, the nearest existing
 * ancestor is watched for the next name on the path, and each arrival moves the watch one level
 * closer. m_watches holds what each watch descriptor serves, and m_folderWatch maps a folder back
 * to its own watch, so both must change together. While reading, readEvents only collects the
 * folders to arm and the watches to give up, and acts on them once the queue is empty.
 */
#include "platform/file_watcher.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include "platform/file_reading.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::platform {

namespace {

// What a watched folder reports: files closed after writing or moved in, and
// the folder itself going away (deleted, or moved: its watch would follow it
// elsewhere). IN_MASK_ADD: the same folder may also be the parent that
// awaits another one.
constexpr uint32_t kFolderMask =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_MASK_ADD;
// What a parent awaiting a missing folder reports: a name coming.
constexpr uint32_t kParentMask = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;
// Folders nested deeper than this are not followed down while awaited.
constexpr int kMaxArmDepth = 64;
// Events for one read; the kernel never splits an event between reads.
constexpr std::size_t kEventBufferBytes = 64 * 1024;
// Lost events are reported from a little before the last read: time stamps
// are coarser than the clock.
constexpr qint64 kLostEventMarginNs = 1'000'000'000;

// 1.5 s gives 1'500'000'000. The seconds are widened before multiplying, so a narrower time_t
// cannot overflow.
qint64 nanoseconds(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

QByteArray joinPath(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace

// Compares text only, so both paths must already be resolved. With root /home/u, /home/u/x passes
// and /home/u2 does not, because the slash is part of the prefix compared. An empty or relative
// path on either side is refused.
bool linkTargetAllowed(const QString &resolved, const QString &root)
{
    if (resolved.isEmpty() || root.isEmpty() || !resolved.startsWith(u'/') || !root.startsWith(u'/'))
        return false;
    const QString base = root.endsWith(u'/') ? root.chopped(1) : root;
    if (base.isEmpty())
        return true; // the root folder itself holds everything
    return resolved == base || resolved.startsWith(base + u'/');
}

// Looks at the path itself, so a link is reported as a link. When lstat fails, the result keeps
// its default values.
PathLook lookAtPath(const QByteArray &nativePath)
{
    PathLook look;
    struct stat status {};
    if (::lstat(nativePath.constData(), &status) != 0)
        return look;
    if (S_ISREG(status.st_mode))
        look.kind = PathLook::Kind::RegularFile;
    else if (S_ISDIR(status.st_mode))
        look.kind = PathLook::Kind::Folder;
    else if (S_ISLNK(status.st_mode))
        look.kind = PathLook::Kind::Link;
    else
        look.kind = PathLook::Kind::Other;
    look.ownedByCurrentUser = status.st_uid == ::geteuid();
    // The status change time, not the modification time, which programs can set back at will.
    look.changedNs = nanoseconds(status.st_ctim);
    return look;
}

// Hands over the regular files directly in the folder whose status change time is at or after
// `sinceNs`; links are skipped and subfolders not entered. `stop` is asked before each entry. A
// folder that cannot be opened, or is itself a link, gives its errno without any call to `file`.
int forEachFileChangedSince(const QByteArray &folder, qint64 sinceNs,
                            const std::function<void(const QByteArray &path)> &file,
                            const std::function<bool()> &stop)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    // From here the stream owns fd, so it is closed by hand only when fdopendir fails.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (stop && stop())
            break;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat status {};
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since it was listed
        if (S_ISREG(status.st_mode) && nanoseconds(status.st_ctim) >= sinceNs)
            file(joinPath(folder, name));
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir); // closes fd
    return error;
}

// The wall clock, since file time stamps are compared with it.
qint64 fileSystemNowNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// Without a queue there is no notifier, and watch() then does nothing. The queue must be
// non-blocking because readEvents reads until nothing is left.
FileWatcher::FileWatcher(QString linkRoot, QObject *parent) : QObject(parent), m_linkRoot(std::move(linkRoot))
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        m_error = QStringLiteral("no inotify queue: ") + systemErrorText(errno);
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FileWatcher::readEvents);
    m_lastReadNs = fileSystemNowNs();
}

FileWatcher::~FileWatcher()
{
    // The notifier must stop using the descriptor before it is closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd); // drops every watch
}

void FileWatcher::watch(const QString &folder)
{
    if (m_fd < 0 || m_folders.contains(folder))
        return;
    // Listed before arming, because arm() ignores a folder that is not in m_folders.
    m_folders.append(folder);
    arm(folder);
}

void FileWatcher::clear()
{
    // Each removal queues an IN_IGNORED event; readEvents finds no entry for it in m_watches and
    // passes over it.
    const QList<int> wds = m_watches.keys();
    for (const int wd : wds)
        ::inotify_rm_watch(m_fd, wd);
    m_watches.clear();
    m_folderWatch.clear();
    m_folders.clear();
}

// False for a folder that is still awaited through a parent.
bool FileWatcher::isWatching(const QString &folder) const
{
    return m_folderWatch.contains(folder);
}

// Gives the folder its own watch, or passes it to await() when it is missing. Calling it again for
// an armed folder does nothing. `depth` counts the rounds between arm() and await(), which call
// each other while a path is appearing.
void FileWatcher::arm(const QString &folder, int depth)
{
    if (depth > kMaxArmDepth || !m_folders.contains(folder) || m_folderWatch.contains(folder))
        return;
    QByteArray path = QFile::encodeName(folder);
    if (lookAtPath(path).kind == PathLook::Kind::Link) {
        char resolved[PATH_MAX];
        if (!::realpath(path.constData(), resolved)) {
            await(folder, depth); // a link to nothing yet
            return;
        }
        const QString target = QFile::decodeName(resolved);
        // Resolved like the target, so the two can be compared. It is empty when the root does not
        // exist, and the link is then refused.
        const QString root = QDir(m_linkRoot).canonicalPath();
        if (!linkTargetAllowed(target, root)) {
            emit folderNotWatched(folder, QStringLiteral("a link to %1, outside %2: not followed")
                                              .arg(target, root.isEmpty() ? m_linkRoot : root));
            return;
        }
        path = resolved;
    }
    const int wd = ::inotify_add_watch(m_fd, path.constData(), kFolderMask);
    if (wd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            await(folder, depth);
        else
            emit folderNotWatched(folder, systemErrorText(error));
        return;
    }
    // inotify returns the same descriptor for a folder already watched under another path, so one
    // entry can serve several folders. The first path stays and is the one fileChanged paths are
    // built from.
    Watch &watch = m_watches[wd];
    if (watch.path.isEmpty())
        watch.path = path;
    if (!watch.folders.contains(folder))
        watch.folders.append(folder);
    m_folderWatch.insert(folder, wd);
    emit folderWatched(folder, watch.path);
}

// Climbs until a parent can be watched. For /a/b/c with only /a present, watching /a/b fails, so
// /a is watched for the name b; once b comes, arm() fails on c and returns here to watch /a/b for
// c.
void FileWatcher::await(const QString &folder, int depth)
{
    QByteArray path = QFile::encodeName(folder);
    while (true) {
        const qsizetype cut = path.lastIndexOf('/');
        if (cut < 0 || path == "/") {
            emit folderNotWatched(folder, QStringLiteral("no parent folder can be watched"));
            return;
        }
        const QByteArray parent = cut == 0 ? QByteArray("/") : path.left(cut);
        const QByteArray name = path.mid(cut + 1);
        const int wd = ::inotify_add_watch(m_fd, parent.constData(), kParentMask);
        if (wd >= 0) {
            Watch &watch = m_watches[wd];
            if (watch.path.isEmpty())
                watch.path = parent;
            const std::pair<QString, QByteArray> entry{folder, name};
            if (!watch.awaited.contains(entry))
                watch.awaited.append(entry);
            emit folderNotWatched(folder, QStringLiteral("missing; waiting for it to be made"));
            // It may have come between the two calls.
            if (lookAtPath(joinPath(parent, name)).kind == PathLook::Kind::Folder) {
                // Removed first, since arm() may add the folder to this same watch or insert into
                // m_watches; `watch` is not used afterwards.
                watch.awaited.removeOne(entry);
                arm(folder, depth + 1);
            }
            return;
        }
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) {
            emit folderNotWatched(folder, systemErrorText(error));
            return;
        }
        path = parent;
    }
}

// For a watch the kernel has already dropped. The entry is taken out and its folders unmapped
// before arming, as arm() skips folders still mapped. Awaited folders are armed again too, which
// may lead to a parent further up.
void FileWatcher::forget(int wd)
{
    const Watch watch = m_watches.take(wd);
    for (const QString &folder : watch.folders)
        m_folderWatch.remove(folder);
    for (const QString &folder : watch.folders)
        arm(folder);
    for (const auto &entry : watch.awaited)
        arm(entry.first);
}

void FileWatcher::dropWatchIfUnused(int wd)
{
    // Checked again, since forget() may have put the watch to use after it was marked. A watch
    // marked twice is simply not found the second time.
    const auto found = m_watches.constFind(wd);
    if (found == m_watches.cend() || !found->folders.isEmpty() || !found->awaited.isEmpty())
        return;
    m_watches.remove(wd);
    ::inotify_rm_watch(m_fd, wd);
}

void FileWatcher::readEvents()
{
    // A last read at 10 s gives 9 s here. The new read time is taken before the queue is drained,
    // so changes during draining fall within the next span.
    const qint64 lostSince = m_lastReadNs - kLostEventMarginNs;
    m_batchSinceNs = lostSince;
    m_lastReadNs = fileSystemNowNs();
    alignas(struct inotify_event) char buffer[kEventBufferBytes];
    QList<QString> toArm;
    QList<int> gone;
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            break; // EAGAIN: all read
        for (ssize_t offset = 0; offset < got;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + offset);
            // `len` counts the name with its NUL padding, so this lands on the next event.
            offset += ssize_t(sizeof(struct inotify_event) + event->len);
            // Handled before the lookup, because an overflow event belongs to no watch.
            if (event->mask & IN_Q_OVERFLOW) {
                for (const QString &folder : std::as_const(m_folders)) {
                    if (m_folderWatch.contains(folder))
                        emit eventsLost(folder, lostSince);
                }
                continue;
            }
            const auto found = m_watches.find(event->wd);
            if (found == m_watches.end())
                continue; // a watch given up already
            if (event->mask & IN_IGNORED) {
                gone.append(event->wd);
                continue;
            }
            if (event->mask & IN_MOVE_SELF) {
                // Its watch would follow it to its new place: watched anew where it was.
                ::inotify_rm_watch(m_fd, event->wd);
                // The removal queues IN_IGNORED, which leads to forget() and so to arming at the
                // old path.
                continue;
            }
            if (event->len == 0)
                continue;
            const QByteArray name(event->name); // NUL-padded
            if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                // Backwards, so removing an entry does not shift those still to be checked. If the
                // name turns out to be a file, arm() fails with ENOTDIR and the folder is awaited
                // again.
                for (qsizetype i = found->awaited.size() - 1; i >= 0; --i) {
                    if (found->awaited.at(i).second == name) {
                        toArm.append(found->awaited.at(i).first);
                        found->awaited.removeAt(i);
                    }
                }
            }
            if (!(event->mask & IN_ISDIR) && (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO))) {
                const QByteArray path = joinPath(found->path, name);
                for (const QString &folder : std::as_const(found->folders))
                    emit fileChanged(folder, path);
            }
            if (found->awaited.isEmpty() && found->folders.isEmpty())
                gone.append(-event->wd - 1); // unused now: dropped below
        }
    }
    for (const int wd : std::as_const(gone)) {
        if (wd >= 0)
            forget(wd);
        else
            dropWatchIfUnused(-wd - 1);
    }
    // Last, so a parent watch just dropped is simply added again if the folder still has to wait
    // there.
    for (const QString &folder : std::as_const(toArm))
        arm(folder);
}

} // namespace ostrel::platform
