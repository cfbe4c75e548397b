#include "scanning/folder_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <deque>
#include <utility>

#include "platform/file_system.h"

namespace ostrel::scanning {

namespace {

using platform::FolderEntry;
using platform::OpenFolder;

// A folder still to read and how deep it lies below the listed one.
using PendingFolder = std::pair<QByteArray, int>;

QString listingError(const QByteArray &path, int error)
{
    return QStringLiteral("Cannot list \"%1\": %2").arg(QFile::decodeName(path), qt_error_string(error));
}

// Reads one open folder. Files go to `files`, subfolders (when `depth` allows
// entering them) to the front of `pending`, in listing order; returns the
// error code of a broken-off read, or 0.
int readFolder(const OpenFolder &folder, const QByteArray &path, int depth, const ListingRules &rules,
               FolderListing &listing, std::deque<PendingFolder> &pending)
{
    const platform::FolderEntries listed = folder.entries();
    const QByteArray prefix = path.endsWith('/') ? path : path + '/';
    const bool enter = rules.depth < 0 || depth < rules.depth;
    std::deque<PendingFolder> found;
    for (const FolderEntry &entry : listed.entries) {
        if (entry.kind == FolderEntry::Kind::Other || (entry.kind == FolderEntry::Kind::Folder && !enter))
            continue;
        const QByteArray entryPath = prefix + entry.name;
        if (rules.ownOnly && !platform::ownedByCurrentUser(entryPath))
            continue;
        if (entry.kind == FolderEntry::Kind::File) {
            listing.files.append(QFile::decodeName(entryPath));
            listing.nativeFiles.append(entryPath);
        } else {
            found.emplace_back(entryPath, depth + 1);
        }
    }
    pending.insert(pending.begin(), found.begin(), found.end());
    return listed.errorCode;
}

void appendOnce(QList<ScanLocation> &locations, const QString &folder, bool ownOnly)
{
    if (folder.isEmpty())
        return;
    const QString clean = QDir::cleanPath(folder);
    for (const ScanLocation &location : std::as_const(locations)) {
        if (location.folder == clean)
            return;
    }
    locations.append({clean, ownOnly});
}

} // namespace

FolderListing listFolderFiles(const QString &folder, bool recursive, const std::atomic_bool *cancelled)
{
    return listFolderFiles(folder, ListingRules{.depth = recursive ? -1 : 0}, cancelled);
}

FolderListing listFolderFiles(const QString &folder, const ListingRules &rules, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    const QByteArray root = QFile::encodeName(folder);
    // Folders still to read, depth first: a folder's subfolders are read
    // before the folders that follow it.
    std::deque<PendingFolder> pending;
    {
        // The chosen folder itself may be a link to a folder; nothing below it is followed.
        const OpenFolder rootFolder(root, OpenFolder::LinkAtPath::Follow);
        if (!rootFolder.isOpen()) {
            if (rootFolder.status() != OpenFolder::Status::Missing
                && rootFolder.status() != OpenFolder::Status::NotAFolder)
                listing.error = listingError(root, rootFolder.errorCode());
            return listing;
        }
        if (const int error = readFolder(rootFolder, root, 0, rules, listing, pending)) {
            listing.error = listingError(root, error);
            return listing;
        }
    }
    while (!pending.empty()) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return listing;
        const auto [path, depth] = std::move(pending.front());
        pending.pop_front();
        // A folder swapped for a link since it was listed is not entered.
        const OpenFolder subfolder(path, OpenFolder::LinkAtPath::Refuse);
        if (!subfolder.isOpen()) {
            if (subfolder.status() == OpenFolder::Status::Failed && !rules.passUnreadable) {
                listing.error = listingError(path, subfolder.errorCode());
                return listing;
            }
            continue; // gone, no longer a folder, a link, or passed over
        }
        if (const int error = readFolder(subfolder, path, depth, rules, listing, pending)) {
            if (rules.passUnreadable)
                continue;
            listing.error = listingError(path, error);
            return listing;
        }
    }
    return listing;
}

FolderListing listScanTargets(const QStringList &paths, bool recursive, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    for (const QString &path : paths) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            break;
        const QFileInfo info(path);
        if (!info.isDir()) {
            // A link is scanned as the file it names; anything else as it is,
            // so that a missing or special file is reported, not dropped.
            const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
            listing.files.append(target.isEmpty() ? path : target);
            listing.nativeFiles.append(QFile::encodeName(listing.files.constLast()));
            continue;
        }
        FolderListing folder = listFolderFiles(path, recursive, cancelled);
        listing.files.append(std::move(folder.files));
        listing.nativeFiles.append(std::move(folder.nativeFiles));
        if (listing.error.isEmpty())
            listing.error = std::move(folder.error);
    }
    return listing;
}

QList<ScanLocation> quickScanLocations()
{
    QList<ScanLocation> locations;
    appendOnce(locations, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), false);
    appendOnce(locations, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), false);
    appendOnce(locations, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                              + QStringLiteral("/autostart"), false);
    appendOnce(locations, QDir::homePath() + QStringLiteral("/.local/bin"), false);
    appendOnce(locations, QDir::tempPath(), true);
    return locations;
}

FolderListing listQuickScanFiles(const QList<ScanLocation> &locations, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    for (const ScanLocation &location : locations) {
        const ListingRules rules{.depth = 1, .passUnreadable = true, .ownOnly = location.ownOnly};
        FolderListing found = listFolderFiles(location.folder, rules, cancelled);
        listing.files.append(std::move(found.files));
        listing.nativeFiles.append(std::move(found.nativeFiles));
    }
    return listing;
}

std::optional<qint64> fileSizeOf(const QString &path)
{
    return platform::fileSizeOf(path);
}

} // namespace ostrel::scanning
