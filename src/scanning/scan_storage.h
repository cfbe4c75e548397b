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

// The history file's content: a compact JSON array in UTF-8 without a final
// newline.
QByteArray encodeHistory(const QList<ScanResult> &history);

// Reads a history file's content. An empty content gives an empty history;
// content that is not UTF-8 JSON holding an array gives nothing (the caller
// keeps what it has). Elements are decoded in order up to the first one that
// does not decode.
std::optional<QList<ScanResult>> decodeHistory(const QByteArray &content);

// Loads "history.json": a missing file gives an empty history; a file that
// cannot be read or decoded gives nothing.
std::optional<QList<ScanResult>> loadHistoryFile();

// Replaces "history.json" atomically (a new file, synced, then renamed over
// the old one), creating the data folder when needed.
bool saveHistoryFile(const QList<ScanResult> &history);

// Removes "history.json" if it is there; true when it is gone.
bool deleteHistoryFile();

// The log line for a scan, ending in a line feed:
//   [2025-03-07T09:05:03.041] Quick Scan on -: 600 files, 2 threats
// Control characters in the target path are written as \n, \r, \t or \xNN,
// so one scan stays one line.
QString scanLogLine(const ScanResult &result);

// Appends the result's line to "scan.log" and syncs it to disk.
bool appendScanLog(const ScanResult &result);

} // namespace ostrel::scanning
