#pragma once

// The scan history file and the scan log in the data folder. Every operation
// resolves the data folder afresh; failures are reported by the return value
// only, and callers ignore them (storage never bothers the user).

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "scanning/scan_records.h"

namespace ostrel::scanning {

inline constexpr auto kHistoryFileName = "history.json";
inline constexpr auto kScanLogFileName = "scan.log";
// Copies of history files that did not load completely: "history.json.bad-<UTC time>".
inline constexpr auto kHistoryCopyPrefix = "history.json.bad-";
// The newest copies kept; older ones are removed when a new one is made.
inline constexpr int kKeptHistoryCopies = 3;
// A history file larger than this is not read: far above any real history
// (a scan takes a few hundred bytes), it only comes from a damaged or hostile file.
inline constexpr qint64 kMaxHistoryFileBytes = 64 * 1024 * 1024;

// What a history file gave.
struct LoadedHistory
{
    // The entries read; nothing when the file gave no usable list (the caller
    // keeps what it has).
    std::optional<QList<ScanResult>> entries;
    // False when the file held more than `entries`: it could not be read or
    // decoded, loading stopped at an undecodable element, or a text was cut.
    // Such a file is copied aside before the first save over it.
    bool complete = true;
};

// The history file's content: a compact JSON array in UTF-8 without a final
// newline.
QByteArray encodeHistory(const QList<ScanResult> &history);

// Reads a history file's content. An empty content gives an empty history;
// content that is not UTF-8 JSON holding an array gives no entries (the caller
// keeps what it has). Elements are decoded in order up to the first one that
// does not decode.
LoadedHistory decodeHistory(const QByteArray &content);

// Loads "history.json": a missing file gives an empty history; a file that is
// not a regular file, is larger than kMaxHistoryFileBytes, or cannot be read
// or decoded gives no entries.
LoadedHistory loadHistoryFile();

// Replaces "history.json" atomically (a new file, written out and checked,
// then renamed over the old one), creating the data folder when needed. A
// failed save leaves the old file as it was.
bool saveHistoryFile(const QList<ScanResult> &history);

// Keeps the current "history.json" beside it as a copy (kHistoryCopyPrefix
// plus the time), removing all but the kKeptHistoryCopies newest copies. True
// when the copy was made or there is no regular file to keep.
bool keepHistoryCopy();

// Removes "history.json" if it is there; true when it is gone.
bool deleteHistoryFile();

// The log line for a scan, ending in a line feed:
//   [2025-03-07T09:05:03.041] Quick Scan on -: 600 files, 2 threats
// Control characters in the target path are written as \n, \r, \t or \xNN,
// so one scan stays one line.
QString scanLogLine(const ScanResult &result);

// Appends the result's line to "scan.log" and syncs it to disk. A failed or
// short write is undone (the file is cut back to its former size), so the
// next line never lands on a partial one.
bool appendScanLog(const ScanResult &result);

} // namespace ostrel::scanning
