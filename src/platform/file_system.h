#pragma once

// The file-system calls behind listing folders, emptying a folder and keeping
// the app's own files. Each function keeps the safety its callers rely on:
// links are followed only where a function says so, only regular files are
// written, and nothing waits on a FIFO or device.
//
// Folder paths are taken in the file system's own encoding
// (QFile::encodeName), so a name that is not valid text still round-trips.
// Folder failures are given as the system's error code (errno), for the
// caller to put in its own words or pass to systemErrorText.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "platform/file_reading.h"

namespace ostrel::platform {

// An entry of a folder, as it stands in the folder: a link is neither a file
// nor a folder, whatever it points at.
struct FolderEntry
{
    enum class Kind { File, Folder, Other }; // Other: a link, FIFO, device or socket
    QByteArray name;
    Kind kind = Kind::Other;
};

struct FolderEntries
{
    // In listing order, without "." and "..". An entry gone between being
    // listed and being looked at is left out.
    QList<FolderEntry> entries;
    // Why the listing broke off (the entries before it are kept); 0 when the
    // whole folder was read.
    int errorCode = 0;
};

// A folder opened once and then worked on through its handle: the path being
// swapped for something else afterwards changes nothing.
class OpenFolder
{
public:
    // Whether a link at the path itself is followed. Links inside the folder
    // are never followed either way.
    enum class LinkAtPath { Follow, Refuse };
    enum class Status {
        Opened,
        Missing,    // nothing there (a dangling link, when followed)
        NotAFolder, // a file or something else that is not a folder
        Link,       // a link, refused
        Failed,     // see errorCode()
    };

    OpenFolder(const QByteArray &nativePath, LinkAtPath link);

    Status status() const { return m_status; }
    bool isOpen() const { return m_status == Status::Opened; }
    // Why the folder did not open; 0 when it did.
    int errorCode() const { return m_errorCode; }

    // The calls below work on an opened folder only (on any other they fail
    // with EBADF).

    // Whether the current user owns the folder; nothing, with the failure's
    // code in `errorCode`, when that cannot be told.
    std::optional<bool> ownedByCurrentUser(int &errorCode) const;

    // The folder's entries, each looked at without following a link.
    FolderEntries entries() const;

    // Removes everything in the folder, through this handle, entry after entry
    // in listing order: a link as a link (its target untouched), a folder with
    // everything in it, each level opened relative to its parent and never
    // through a link. An entry that cannot be removed is skipped. Returns the
    // failure's code when the folder cannot be listed (nothing is removed
    // then), or 0.
    int removeContents() const;

private:
    FileDescriptor m_fd;
    Status m_status = Status::Failed;
    int m_errorCode = 0;
};

// Which file a path named when it was looked at: a file replaced, rewritten
// or moved in its place since then has another identity.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time, ns since the epoch

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// Opens the file a scan reads: for reading, without following a link at
// the path and without waiting (a FIFO put in the file's place cannot hold
// the open), and only when it is a regular file. Returns the descriptor,
// which the caller owns, with the open file's identity; or -1 with `error`
// naming the file by `path` and saying why.
int openFileToScan(const QByteArray &nativePath, const QString &path, FileIdentity &identity, QString &error);

// What is at a path once a link there is followed.
enum class FileKind {
    Missing,     // nothing (a dangling link included)
    RegularFile,
    Other,       // a folder, FIFO, device or socket
    Unknown,     // the file system could not tell
};
FileKind fileKindAt(const QString &path);

// Whether the current user owns what is at `path` (a link there not
// followed); false when that cannot be told.
bool ownedByCurrentUser(const QByteArray &nativePath);

// The size the file system reports for `path` (a link there followed);
// nothing when it cannot say.
std::optional<qint64> fileSizeOf(const QString &path);

// The size of the file system that holds `path` and the room left in it for
// the current user, in bytes; nothing when the system cannot say.
struct FileSystemSpace
{
    quint64 total = 0;
    quint64 available = 0; // free to an unprivileged user
    quint64 free = 0;      // free including the blocks kept for the administrator
};
std::optional<FileSystemSpace> fileSystemSpace(const QString &path);

// Gives the file at `source` the second name `copy`, which must not exist: a
// hard link when `source` is itself a regular file (it costs nothing and
// cannot be cut short), a copy of its bytes when the link fails or `source` is
// a link (linking would keep the link, not the file). True when `copy` was
// made.
bool linkOrCopyFile(const QString &source, const QString &copy);

// What a write gave: ok, or the failure's text.
struct WriteOutcome
{
    bool ok = true;
    QString error;
};

// Replaces the file at `path` with `content` atomically: a new file beside it
// is written, flushed and synced to disk, and only then renamed over the old
// one. A failed write leaves the old file as it was and no new file behind.
WriteOutcome replaceFileSynced(const QString &path, const QByteArray &content);

// Appends `line` to the regular file at `path` (created when missing) and
// syncs it to disk. Anything but a regular file there is refused without
// waiting (a FIFO without a reader included). A failed or short write is
// undone by cutting the file back to its former size, so the next line never
// lands on a partial one.
WriteOutcome appendLineToRegularFile(const QString &path, const QByteArray &line);

// An exclusive lock (flock) on the file at `path`, which is created (owner
// read and write) when missing and never removed: processes that take the
// same file's lock take turns. Held until the object goes (or the process
// ends). Taking it waits for the holder: never on the UI thread.
class ExclusiveFileLock
{
public:
    explicit ExclusiveFileLock(const QString &path);
    ExclusiveFileLock(const ExclusiveFileLock &) = delete;
    ExclusiveFileLock &operator=(const ExclusiveFileLock &) = delete;
    ~ExclusiveFileLock();

    bool isLocked() const { return m_locked; }
    // Why the lock was not taken; empty when it was.
    const QString &error() const { return m_error; }

private:
    int m_fd = -1;
    bool m_locked = false;
    QString m_error;
};

} // namespace ostrel::platform
