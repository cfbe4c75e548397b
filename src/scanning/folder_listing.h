#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace ostrel::scanning {

struct FolderListing
{
    // Regular files only, as the file system lists them; hidden files
    // included, links never followed (a link is neither listed nor entered).
    QStringList files;
    // The same files as the file system names them, in the same order: a name
    // that is not valid text has no exact QString form, and still opens with this.
    QList<QByteArray> nativeFiles;
    // Why listing stopped early: a folder that could not be read. Empty when
    // the whole tree was listed.
    QString error;
};

// How far a listing goes and what it keeps.
struct ListingRules
{
    // How many levels of subfolders are entered: 0 for the folder's own files
    // only, -1 for every level.
    int depth = 0;
    // A subfolder that cannot be read is passed over instead of ending the
    // listing with an error.
    bool passUnreadable = false;
    // Only files and subfolders the current user owns.
    bool ownOnly = false;
};

// Where a streamed listing hands what it finds, as it finds it, on the
// listing's own thread.
struct ListingSink
{
    // A file, as text and as the file system names it; false stops the listing.
    std::function<bool(QString path, QByteArray nativePath)> file;
    // A folder passed over because it could not be read (ListingRules::passUnreadable),
    // with why; may be empty when nobody asks.
    std::function<void(const QString &error)> unreadableFolder{};
};

// Lists `folder` as listFolderFiles does, handing each file to `sink` instead
// of keeping it: only the folders still to read are held. Returns the error
// that ended the listing (empty when it ran to the end or the sink stopped it).
QString streamFolderFiles(const QString &folder, const ListingRules &rules, const ListingSink &sink,
                          const std::atomic_bool *cancelled = nullptr);

// Streams the files of a scan over chosen paths, in the order given, as
// listScanTargets lists them; `rules` say how deep folders go and whether an
// unreadable one is passed over (the chosen folder itself included). Returns
// the first listing error; listing goes on after it.
QString streamScanTargets(const QStringList &paths, const ListingRules &rules, const ListingSink &sink,
                          const std::atomic_bool *cancelled = nullptr);

// Lists the files of `folder` (into its subfolders too when `recursive`).
// A folder that does not exist gives an empty listing without an error. Safe
// to run on a worker thread; checks `cancelled` between folders.
FolderListing listFolderFiles(const QString &folder, bool recursive,
                              const std::atomic_bool *cancelled = nullptr);
FolderListing listFolderFiles(const QString &folder, const ListingRules &rules,
                              const std::atomic_bool *cancelled = nullptr);

// The files of a scan over chosen paths, in the order given: a folder is
// listed as listFolderFiles does (its subfolders when `recursive`), anything
// else is taken as one file to scan as it is (a link to a file as the file it
// names), even when it is missing or not a regular file, so that the scan can
// say it could not be read. The first listing error is kept; listing goes on.
FolderListing listScanTargets(const QStringList &paths, bool recursive,
                              const std::atomic_bool *cancelled = nullptr);

// A place the quick scan looks into.
struct ScanLocation
{
    QString folder{};
    bool ownOnly = false; // a folder shared with other users: only the user's own files
};

// Where a user's downloads and start-up items live: the download and desktop
// folders, the autostart folder, ~/.local/bin and the user's own files in the
// system's temporary folder; each once.
QList<ScanLocation> quickScanLocations();

// The files of the quick scan: those at the top of each location and one
// level down, passing over what cannot be read; never an error.
FolderListing listQuickScanFiles(const QList<ScanLocation> &locations, const std::atomic_bool *cancelled = nullptr);
void streamQuickScanFiles(const QList<ScanLocation> &locations, const ListingSink &sink,
                          const std::atomic_bool *cancelled = nullptr);

// The size the file system reports for `path`, nothing when it cannot say.
std::optional<qint64> fileSizeOf(const QString &path);

} // namespace ostrel::scanning
