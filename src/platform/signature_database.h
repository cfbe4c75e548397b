#pragma once

// What a signature database folder holds, read without loading a signature:
// the official files' headers (the 512-byte "ClamAV-VDB:" line at the start
// of every .cvd, .cld and .cud file), the other signature files with their
// line counts, and which files a load should take.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace ostrel::platform {

// The header of an official database file, or why it cannot be read.
struct DatabaseHeader
{
    enum class State {
        Valid,
        Truncated,   // shorter than a header
        NotDatabase, // does not begin like one
        Oversized,   // the header's text runs past its 512 bytes
        Damaged,     // a field is missing, not a number or out of range
        FutureDated, // built after the time it is read (beyond a small allowance)
    };
    State state = State::Damaged;
    unsigned version = 0;
    qint64 signatures = 0;
    qint64 buildTime = 0; // seconds since the epoch (UTC)
};

// The size of the header at the start of an official database file.
constexpr qsizetype kDatabaseHeaderSize = 512;
// A build time this far past `now` still counts as now (clocks differ a little).
constexpr qint64 kFutureAllowanceSeconds = 3600;
// No official database holds more signatures than this; a header claiming
// more is damaged.
constexpr qint64 kMaxHeaderSignatures = 1'000'000'000;

// Reads a header from the first bytes of a file (`bytes` may be shorter or
// longer than a header: only the first 512 count). `now` is in seconds since
// the epoch. Pure: no clock, no file.
DatabaseHeader parseDatabaseHeader(QByteArrayView bytes, qint64 now);

// One file of a database folder, as the facts describe it.
struct DatabaseFile
{
    enum class Kind {
        Official, // .cvd, .cld, .cud: `header` says what it holds
        Other,    // another signature file: `lines` counts its lines
        Special,  // a FIFO, device, socket, link or folder with a database name: never opened
        Unreadable,
    };
    QString name;
    Kind kind = Kind::Other;
    DatabaseHeader header;
    qint64 lines = 0;
    bool linesCapped = false; // `lines` counts only the first kMaxCountedBytes
    // An official file that another copy of the same database (newer) replaces.
    bool superseded = false;
    QString error; // for Unreadable
};

// What a folder holds, for the settings and status screens.
struct DatabaseFacts
{
    enum class State {
        Ready,      // at least one signature file
        Missing,    // the folder does not exist
        Empty,      // no signature file in it
        Unreadable, // the folder cannot be listed
    };
    QString folder;
    State state = State::Missing;
    QString error;
    QList<DatabaseFile> files; // sorted by name; at most kMaxListedFiles
    int unlistedFiles = 0;     // signature files beyond kMaxListedFiles
    QString engineVersion;
    // The newest build time of a valid official header; nothing without one.
    std::optional<qint64> newestBuild;
    qint64 readAt = 0; // when the facts were read, seconds since the epoch
};

constexpr int kMaxListedFiles = 500;
constexpr qint64 kMaxCountedBytes = 64LL * 1024 * 1024;

// Whether a file name is one the engine reads as a signature file, and
// whether it is an official one (.cvd, .cld, .cud).
bool isDatabaseFileName(QByteArrayView name);
bool isOfficialDatabaseName(QByteArrayView name);

// Reads the facts of `folder`: every entry looked at without following a
// link, official headers read with a non-blocking open, other files' lines
// counted over a bounded read. Blocks on the disk: run it off the UI thread.
DatabaseFacts readDatabaseFacts(const QString &folder, qint64 now);

// The newest official build time in `folder` (headers only), for choosing
// between two folders. Blocks on the disk.
std::optional<qint64> newestBuildTime(const QString &folder, qint64 now);

} // namespace ostrel::platform

namespace ostrel::platform {

// The files a load takes from a folder: every regular signature file, but of
// an official database standing twice (daily.cld beside an older daily.cvd)
// only the newest copy, and no official file whose header is unreadable.
// `wholeFolder` is true when that is everything the engine would take from
// the folder itself (no special file with a database name, no older copy, no
// damaged header): the folder then loads as one. Blocks on the disk.
struct DatabaseSelection
{
    DatabaseFacts::State state = DatabaseFacts::State::Missing;
    QString error;
    QList<QByteArray> names; // file names in the folder's own encoding, in load order
    bool wholeFolder = false;
};
DatabaseSelection selectDatabaseFiles(const QString &folder, qint64 now);

} // namespace ostrel::platform
