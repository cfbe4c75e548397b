#pragma once

// The scan history file and the scan log in the data folder. Every operation
// resolves the data folder afresh; failures are reported by the return value
// only, and callers ignore them (storage never bothers the user).

#include <QByteArray>
#include <QList>
#include <QSet>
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
// A saved history holds the newest scans that fit in this many bytes, well
// below kMaxHistoryFileBytes, and older scans move whole to an archive file
// beside it, so the history never grows past what the next start reads.
inline constexpr qint64 kHistoryBudgetBytes = 16 * 1024 * 1024;
// Archive files: "history-archive-2026-12-18.json" for the day scans moved,
// then "...-2.json", "...-3.json" when that one is full or not ours to add to.
// Each is a JSON array of scans in the history's own form, newest first, and
// no larger than kMaxHistoryFileBytes unless one move alone was larger.
inline constexpr auto kHistoryArchivePrefix = "history-archive-";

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
    // The file was too large to read (a history saved before histories were
    // bounded): it moves whole to an archive file before the first save over it.
    bool oversized = false;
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

// How many of the newest entries (encoded, newest first) a saved history
// keeps: as many as fit in `budget` bytes of file. The newest one stays even
// alone above the budget while the file still loads (kMaxHistoryFileBytes).
qsizetype historyEntriesWithin(const QList<QByteArray> &encoded, qint64 budget);

// Puts scans (encoded, newest first) in front of today's archive file, or of
// the first archive file of the day that is a JSON array with room for them;
// an archive file is replaced atomically, its former content kept in it byte
// for byte. True when the scans are in an archive file.
bool archiveEncodedScans(const QList<QByteArray> &encoded);

// Gives the current "history.json", whole, a new archive file name (it keeps
// its own name too, until the next save replaces it). True when that was done
// or there is no regular file to keep.
bool archiveWholeHistoryFile();

// The lock beside the history that every process writing it takes around
// each read-modify-write: "history.json.lock".
inline constexpr auto kHistoryLockFileName = "history.json.lock";

// The history file as one screen's history sees it across its loads, saves
// and clears, which run one at a time and in the order asked for (off the UI
// thread). Other processes (the background guard) write the same file: a
// load, save or clear holds the lock beside it, and a save keeps the scans
// another process added to the file since this one last read or wrote it,
// in time order among its own (a scan is known by its time, type and
// target). Saves bound the file: the newest scans within the budget stay,
// older ones move to an archive, each exactly once, before the history is
// replaced; a file that did not load whole is kept aside before the first
// save over it.
class HistoryFile
{
public:
    explicit HistoryFile(qint64 budget = kHistoryBudgetBytes) : m_budget(budget) {}

    LoadedHistory load();
    // Saves the screen's list (newest first), in which `added` entries were put
    // in front since the previous save, load or clear. Entries a previous save
    // archived are not saved again. False when the history file was not written.
    bool save(const QList<ScanResult> &history, qsizetype added);
    // Deletes the history file; the next save starts a new one.
    bool clear();

private:
    friend bool appendScanRecord(const ScanResult &record);
    friend bool changeThreatStatus(const ScanDateTime &scanTime, int threatIndex, const ThreatStatus &status);
    LoadedHistory loadLocked();
    bool saveLocked(const QList<ScanResult> &history, qsizetype added);

    enum class BeforeSave { Nothing, KeepCopy, Archive };

    qint64 m_budget;
    // How many leading entries of the previous save's (or load's) list the
    // file holds; every entry of the list when unknown.
    std::optional<qsizetype> m_held;
    BeforeSave m_beforeSave = BeforeSave::Nothing;
    // The scans (by key) this object's last load read or its last save was given.
    QSet<QString> m_known;
};

// Puts one finished scan in front of the history file, as another process
// sees it: under the lock, the file is read, the scan put in front and the
// file saved with the budget and archive rules of HistoryFile. False when
// the history file was not written. Blocks: never on the UI thread.
bool appendScanRecord(const ScanResult &record);

// Gives the threat at `threatIndex` of the scan that finished at `scanTime`
// its status in the history file, under the lock (for a process, or a part of
// one, that holds no history of its own). False when there is no such scan or
// threat, or the file was not written. Blocks: never on the UI thread.
bool changeThreatStatus(const ScanDateTime &scanTime, int threatIndex, const ThreatStatus &status);

// The log line for a scan, ending in a line feed:
//   [2025-03-07T09:05:03.041] Quick Scan on -: 600 files, 2 threats
// and, for a scan whose verdicts the simulation drew, the same line ending in
// " (simulated)". Control characters in the target path are written as \n, \r, \t or \xNN,
// so one scan stays one line.
QString scanLogLine(const ScanResult &result);

// Appends the result's line to "scan.log" and syncs it to disk. A failed or
// short write is undone (the file is cut back to its former size), so the
// next line never lands on a partial one.
bool appendScanLog(const ScanResult &result);

} // namespace ostrel::scanning
