#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace ostrel::scanning {

struct FolderListing
{
    // Regular files only, as the file system lists them; hidden files
    // included, links never followed (a link is neither listed nor entered).
    QStringList files;
    // Why listing stopped early: a folder that could not be read. Empty when
    // the whole tree was listed.
    QString error;
};

// Lists the files of `folder` (into its subfolders too when `recursive`).
// A folder that does not exist gives an empty listing without an error. Safe
// to run on a worker thread; checks `cancelled` between folders.
FolderListing listFolderFiles(const QString &folder, bool recursive,
                              const std::atomic_bool *cancelled = nullptr);

// The size the file system reports for `path`, nothing when it cannot say.
std::optional<qint64> fileSizeOf(const QString &path);

} // namespace ostrel::scanning
