#include "scanning/folder_listing.h"

#include <QFile>

#include <deque>

#include "platform/file_system.h"

namespace ostrel::scanning {

namespace {

using platform::FolderEntry;
using platform::OpenFolder;

QString listingError(const QByteArray &path, int error)
{
    return QStringLiteral("Cannot list \"%1\": %2").arg(QFile::decodeName(path), qt_error_string(error));
}

// Reads one open folder. Files go to `files`, subfolders to `subfolders` (in
// listing order); returns the error code of a broken-off read, or 0.
int readFolder(const OpenFolder &folder, const QByteArray &path, QStringList &files,
                   std::deque<QByteArray> *subfolders)
{
    const platform::FolderEntries listed = folder.entries();
    const QByteArray prefix = path.endsWith('/') ? path : path + '/';
    std::deque<QByteArray> found;
    for (const FolderEntry &entry : listed.entries) {
        if (entry.kind == FolderEntry::Kind::File)
            files.append(QFile::decodeName(prefix + entry.name));
        else if (entry.kind == FolderEntry::Kind::Folder && subfolders)
            found.push_back(prefix + entry.name);
    }
    if (subfolders)
        subfolders->insert(subfolders->begin(), found.begin(), found.end());
    return listed.errorCode;
}

} // namespace

FolderListing listFolderFiles(const QString &folder, bool recursive, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    const QByteArray root = QFile::encodeName(folder);
    // Folders still to read, depth first: a folder's subfolders are read
    // before the folders that follow it.
    std::deque<QByteArray> pending;
    {
        // The chosen folder itself may be a link to a folder; nothing below it is followed.
        const OpenFolder rootFolder(root, OpenFolder::LinkAtPath::Follow);
        if (!rootFolder.isOpen()) {
            if (rootFolder.status() != OpenFolder::Status::Missing
                && rootFolder.status() != OpenFolder::Status::NotAFolder)
                listing.error = listingError(root, rootFolder.errorCode());
            return listing;
        }
        if (const int error = readFolder(rootFolder, root, listing.files, recursive ? &pending : nullptr)) {
            listing.error = listingError(root, error);
            return listing;
        }
    }
    while (!pending.empty()) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return listing;
        const QByteArray path = std::move(pending.front());
        pending.pop_front();
        // A folder swapped for a link since it was listed is not entered.
        const OpenFolder subfolder(path, OpenFolder::LinkAtPath::Refuse);
        if (!subfolder.isOpen()) {
            if (subfolder.status() == OpenFolder::Status::Failed) {
                listing.error = listingError(path, subfolder.errorCode());
                return listing;
            }
            continue; // gone, no longer a folder, or a link
        }
        if (const int error = readFolder(subfolder, path, listing.files, &pending)) {
            listing.error = listingError(path, error);
            return listing;
        }
    }
    return listing;
}

std::optional<qint64> fileSizeOf(const QString &path)
{
    return platform::fileSizeOf(path);
}

} // namespace ostrel::scanning
