#include "platform/file_system.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ostrel::platform {

namespace {

// Opens a folder for reading its entries; -1 with errno set on failure.
int openFolderHandle(const QByteArray &nativePath, OpenFolder::LinkAtPath link)
{
    const int noFollow = link == OpenFolder::LinkAtPath::Refuse ? O_NOFOLLOW : 0;
    return ::open(nativePath.constData(), O_RDONLY | O_DIRECTORY | noFollow | O_CLOEXEC);
}

// Reads the open folder `dir` from its start, through a handle of its own
// (closedir closes the handle it is given). Calls `entry` with each name but
// "." and ".." in listing order; returns 0 or the errno that broke the listing off.
template<typename OnEntry>
int readEntries(int dir, OnEntry entry)
{
    const int own = ::dup(dir);
    if (own < 0)
        return errno;
    DIR *stream = ::fdopendir(own);
    if (!stream) {
        const int code = errno;
        ::close(own);
        return code;
    }
    ::rewinddir(stream);
    int code = 0;
    for (;;) {
        errno = 0;
        const dirent *found = ::readdir(stream);
        if (!found) {
            code = errno;
            break;
        }
        const std::string_view name(found->d_name);
        if (name != "." && name != "..")
            entry(::dirfd(stream), *found);
    }
    ::closedir(stream);
    return code;
}

// Removes `name` in the open folder `dir`: a link as a link, a folder with
// everything in it, each level opened relative to its parent without
// following links. Failures are skipped.
void removeEntry(int dir, const std::string &name)
{
    struct stat info = {};
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(info.st_mode)) {
        ::unlinkat(dir, name.c_str(), 0);
        return;
    }
    {
        const FileDescriptor sub(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sub.get() < 0)
            return;
        std::vector<std::string> inner;
        readEntries(sub.get(), [&inner](int, const dirent &entry) { inner.emplace_back(entry.d_name); });
        for (const std::string &child : inner)
            removeEntry(sub.get(), child);
    }
    ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
}

// Writes all of `bytes` to the open file `fd`; false (errno set) when a write
// fails or writes nothing.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Whether the path itself, not what a link there points at, is a regular file.
bool isPlainRegularFile(const QByteArray &nativePath)
{
    struct stat entry = {};
    return ::lstat(nativePath.constData(), &entry) == 0 && S_ISREG(entry.st_mode);
}

bool isLink(const QByteArray &nativePath)
{
    struct stat entry = {};
    return ::lstat(nativePath.constData(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

} // namespace

OpenFolder::OpenFolder(const QByteArray &nativePath, LinkAtPath link)
    : m_fd(openFolderHandle(nativePath, link))
{
    if (m_fd.get() >= 0) {
        m_status = Status::Opened;
        return;
    }
    const int code = errno;
    m_errorCode = code;
    // Linux refuses a link with ENOTDIR when a folder is asked for, ELOOP
    // otherwise; either way the path itself tells whether it was a link.
    if (link == LinkAtPath::Refuse && (code == ENOTDIR || code == ELOOP) && isLink(nativePath))
        m_status = Status::Link;
    else if (code == ENOENT)
        m_status = Status::Missing;
    else if (code == ENOTDIR)
        m_status = Status::NotAFolder;
    else
        m_status = Status::Failed;
}

std::optional<bool> OpenFolder::ownedByCurrentUser(int &errorCode) const
{
    struct stat info = {};
    if (::fstat(m_fd.get(), &info) != 0) {
        errorCode = errno;
        return std::nullopt;
    }
    return info.st_uid == ::getuid();
}

FolderEntries OpenFolder::entries() const
{
    FolderEntries listed;
    listed.errorCode = readEntries(m_fd.get(), [&listed](int dir, const dirent &entry) {
        unsigned char type = entry.d_type;
        if (type == DT_UNKNOWN) {
            struct stat info = {};
            if (::fstatat(dir, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                return; // gone since it was listed
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        const FolderEntry::Kind kind = type == DT_REG   ? FolderEntry::Kind::File
                                       : type == DT_DIR ? FolderEntry::Kind::Folder
                                                        : FolderEntry::Kind::Other;
        listed.entries.append({QByteArray(entry.d_name), kind});
    });
    return listed;
}

int OpenFolder::removeContents() const
{
    std::vector<std::string> names;
    if (const int code = readEntries(m_fd.get(), [&names](int, const dirent &entry) { names.emplace_back(entry.d_name); });
        code != 0)
        return code;
    for (const std::string &name : names)
        removeEntry(m_fd.get(), name);
    return 0;
}

FileKind fileKindAt(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? FileKind::Missing : FileKind::Unknown;
    return S_ISREG(info.st_mode) ? FileKind::RegularFile : FileKind::Other;
}

bool ownedByCurrentUser(const QByteArray &nativePath)
{
    struct stat info = {};
    return ::lstat(nativePath.constData(), &info) == 0 && info.st_uid == ::getuid();
}

std::optional<qint64> fileSizeOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return qint64(info.st_size);
}

std::optional<FileSystemSpace> fileSystemSpace(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct statvfs info = {};
    int result;
    do {
        result = ::statvfs(native.constData(), &info);
    } while (result != 0 && errno == EINTR);
    if (result != 0 || info.f_frsize == 0 || info.f_blocks == 0)
        return std::nullopt;
    const quint64 unit = info.f_frsize;
    return FileSystemSpace{quint64(info.f_blocks) * unit, quint64(info.f_bavail) * unit,
                           quint64(info.f_bfree) * unit};
}

bool linkOrCopyFile(const QString &source, const QString &copy)
{
    const QByteArray nativeSource = QFile::encodeName(source);
    if (isPlainRegularFile(nativeSource) && ::link(nativeSource.constData(), QFile::encodeName(copy).constData()) == 0)
        return true;
    return QFile::copy(source, copy);
}

WriteOutcome replaceFileSynced(const QString &path, const QByteArray &content)
{
    // QSaveFile writes beside the target and renames on commit. Qt 6.4's
    // commit() renames even when its final flush fails (a full disk leaves an
    // empty file), so the content is flushed and synced, and checked, first.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(content) != content.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

WriteOutcome appendLineToRegularFile(const QString &path, const QByteArray &line)
{
    constexpr mode_t kNewFileMode = 0666; // before the umask, as any new file
    // Non-blocking, so a FIFO without a reader fails at once instead of waiting.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(),
                                     O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, kNewFileMode));
    const int fd = file.get();
    if (fd < 0)
        return {false, systemErrorText(errno)};
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return {false, systemErrorText(errno)};
    if (!S_ISREG(info.st_mode))
        return {false, QStringLiteral("not a regular file")};
    if (writeAll(fd, line) && ::fsync(fd) == 0)
        return {};
    QString error = systemErrorText(errno);
    // A cut line would have the next one glued onto it.
    if (::ftruncate(fd, info.st_size) != 0)
        error += QStringLiteral("; the partial line stays: ") + systemErrorText(errno);
    return {false, error};
}

ExclusiveFileLock::ExclusiveFileLock(const QString &path)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = QStringLiteral("%1: %2").arg(path, systemErrorText(errno));
        return;
    }
    int result;
    do {
        result = ::flock(m_fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        m_error = QStringLiteral("%1: %2").arg(path, systemErrorText(errno));
    m_locked = result == 0;
}

ExclusiveFileLock::~ExclusiveFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor lets go of the lock
}

int openFileToScan(const QByteArray &nativePath, const QString &path, FileIdentity &identity, QString &error)
{
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        error = QStringLiteral("%1: %2").arg(path, code == ELOOP ? QStringLiteral("a link") : systemErrorText(code));
        return -1;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        error = QStringLiteral("%1: %2").arg(path, systemErrorText(errno));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = QStringLiteral("%1: not a regular file").arg(path);
        ::close(fd);
        return -1;
    }
    identity = {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    return fd;
}

} // namespace ostrel::platform
