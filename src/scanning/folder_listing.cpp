#include "scanning/folder_listing.h"

#include <QFile>

#include <cerrno>
#include <deque>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::scanning {

namespace {

QString listingError(const QByteArray &path, int error)
{
    return QStringLiteral("Cannot list \"%1\": %2").arg(QFile::decodeName(path), qt_error_string(error));
}

// Reads one open folder. Files go to `files`, subfolders to `subfolders` (in
// listing order); returns the errno of a failed read, or 0.
int readFolder(int fd, const QByteArray &path, QStringList &files, std::deque<QByteArray> *subfolders)
{
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    const QByteArray prefix = path.endsWith('/') ? path : path + '/';
    std::deque<QByteArray> found;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        const char *name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat info {};
            if (::fstatat(::dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone since it was listed
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG)
            files.append(QFile::decodeName(prefix + name));
        else if (type == DT_DIR && subfolders)
            found.push_back(prefix + name);
    }
    ::closedir(dir);
    if (subfolders)
        subfolders->insert(subfolders->begin(), found.begin(), found.end());
    return error;
}

} // namespace

FolderListing listFolderFiles(const QString &folder, bool recursive, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    const QByteArray root = QFile::encodeName(folder);
    // The chosen folder itself may be a link to a folder; nothing below it is followed.
    const int rootFd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            listing.error = listingError(root, errno);
        return listing;
    }
    // Folders still to read, depth first: a folder's subfolders are read
    // before the folders that follow it.
    std::deque<QByteArray> pending;
    if (const int error = readFolder(rootFd, root, listing.files, recursive ? &pending : nullptr)) {
        listing.error = listingError(root, error);
        return listing;
    }
    while (!pending.empty()) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return listing;
        const QByteArray path = std::move(pending.front());
        pending.pop_front();
        // O_NOFOLLOW: a folder swapped for a link since it was listed is not entered.
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
                continue;
            listing.error = listingError(path, errno);
            return listing;
        }
        if (const int error = readFolder(fd, path, listing.files, &pending)) {
            listing.error = listingError(path, error);
            return listing;
        }
    }
    return listing;
}

std::optional<qint64> fileSizeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return qint64(info.st_size);
}

} // namespace ostrel::scanning
