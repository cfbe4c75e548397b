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

// Reads one open folder. Files go to the sink, subfolders (when `depth`
// allows entering them) to the front of `pending`, in listing order; returns
// the error code of a broken-off read, or 0. `stopped` is set when the sink
// wants no more.
int readFolder(const OpenFolder &folder, const QByteArray &path, int depth, const ListingRules &rules,
               const ListingSink &sink, std::deque<PendingFolder> &pending, bool &stopped)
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
            if (!sink.file(QFile::decodeName(entryPath), entryPath)) {
                stopped = true;
                return 0;
            }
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

// A sink that keeps every file in `listing`.
ListingSink keepingIn(FolderListing &listing)
{
    return {.file = [&listing](QString path, QByteArray nativePath) {
        listing.files.append(std::move(path));
        listing.nativeFiles.append(std::move(nativePath));
        return true;
    }};
}

// A folder that could not be read: the listing's error, or (when the rules
// pass over such folders) one told to the sink. Returns whether listing goes on.
bool unreadable(const QByteArray &path, int error, const ListingRules &rules, const ListingSink &sink, QString &failure)
{
    const QString text = listingError(path, error);
    if (!rules.passUnreadable) {
        failure = text;
        return false;
    }
    if (sink.unreadableFolder)
        sink.unreadableFolder(text);
    return true;
}

} // namespace

QString streamFolderFiles(const QString &folder, const ListingRules &rules, const ListingSink &sink,
                          const std::atomic_bool *cancelled)
{
    QString failure;
    bool stopped = false;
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
                unreadable(root, rootFolder.errorCode(), rules, sink, failure);
            return failure;
        }
        if (const int error = readFolder(rootFolder, root, 0, rules, sink, pending, stopped)) {
            if (!unreadable(root, error, rules, sink, failure))
                return failure;
        }
    }
    while (!pending.empty() && !stopped) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            break;
        const auto [path, depth] = std::move(pending.front());
        pending.pop_front();
        // A folder swapped for a link since it was listed is not entered.
        const OpenFolder subfolder(path, OpenFolder::LinkAtPath::Refuse);
        if (!subfolder.isOpen()) {
            if (subfolder.status() == OpenFolder::Status::Failed
                && !unreadable(path, subfolder.errorCode(), rules, sink, failure))
                return failure;
            continue; // gone, no longer a folder, a link, or passed over
        }
        if (const int error = readFolder(subfolder, path, depth, rules, sink, pending, stopped)) {
            if (!unreadable(path, error, rules, sink, failure))
                return failure;
        }
    }
    return failure;
}

FolderListing listFolderFiles(const QString &folder, bool recursive, const std::atomic_bool *cancelled)
{
    return listFolderFiles(folder, ListingRules{.depth = recursive ? -1 : 0}, cancelled);
}

FolderListing listFolderFiles(const QString &folder, const ListingRules &rules, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    listing.error = streamFolderFiles(folder, rules, keepingIn(listing), cancelled);
    return listing;
}

QString streamScanTargets(const QStringList &paths, const ListingRules &rules, const ListingSink &sink,
                          const std::atomic_bool *cancelled)
{
    QString firstError;
    for (const QString &path : paths) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            break;
        const QFileInfo info(path);
        if (!info.isDir()) {
            // A link is scanned as the file it names; anything else as it is,
            // so that a missing or special file is reported, not dropped.
            const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
            const QString file = target.isEmpty() ? path : target;
            if (!sink.file(file, QFile::encodeName(file)))
                break;
            continue;
        }
        const QString error = streamFolderFiles(path, rules, sink, cancelled);
        if (firstError.isEmpty())
            firstError = error;
    }
    return firstError;
}

FolderListing listScanTargets(const QStringList &paths, bool recursive, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    listing.error = streamScanTargets(paths, ListingRules{.depth = recursive ? -1 : 0}, keepingIn(listing), cancelled);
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

void streamQuickScanFiles(const QList<ScanLocation> &locations, const ListingSink &sink,
                          const std::atomic_bool *cancelled)
{
    // What cannot be read is passed over without a word: these are shared
    // places, where other users' folders are the rule.
    const ListingSink quiet{.file = sink.file};
    for (const ScanLocation &location : locations) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return;
        const ListingRules rules{.depth = 1, .passUnreadable = true, .ownOnly = location.ownOnly};
        streamFolderFiles(location.folder, rules, quiet, cancelled);
    }
}

FolderListing listQuickScanFiles(const QList<ScanLocation> &locations, const std::atomic_bool *cancelled)
{
    FolderListing listing;
    streamQuickScanFiles(locations, keepingIn(listing), cancelled);
    return listing;
}

std::optional<qint64> fileSizeOf(const QString &path)
{
    return platform::fileSizeOf(path);
}

} // namespace ostrel::scanning
