#pragma once

#include <QString>

#include <functional>

namespace ostrel::settings {

// The file work behind the settings screen's maintenance actions. Each
// returns what happened; the screen decides what to tell the user.

struct ActionOutcome
{
    bool ok = true;
    QString error; // the failure's text when !ok
};

struct LogText
{
    bool ok = true;
    QString text;  // the log, or the "nothing logged" text, when ok
    QString error; // the failure's text when !ok
};

// Shown in place of a missing or empty log.
inline const QString kNoScanLogsText = QStringLiteral("No scan logs found.");
// The log is shown from its end, at most this much of it: laying out more
// would hold the UI thread for longer than a frame.
inline constexpr qint64 kMaxShownLogBytes = 32 * 1024;
// The first line shown when older lines were left out.
inline const QString kLogCutNote = QStringLiteral("(Older lines are not shown; the newest ones follow.)");

// Empties `folder`, the app's own temporary folder. The folder is opened once,
// never through a link, and must be a directory owned by the current user;
// then its direct entries are listed and removed through that handle, one
// after the other in listing order: a link as a link (its target untouched),
// a folder with everything in it (links inside are removed, never followed).
// An entry that cannot be removed is skipped. Fails only when the folder is
// not ours or cannot be listed. A folder that does not exist is already empty.
// `afterOpening` runs between opening and listing (tests change the path there).
ActionOutcome emptyTemporaryFolder(const QString &folder, const std::function<void()> &afterOpening = {});

// Deletes "history.json" and then "scan.log" from `dataFolder` when they are
// there, never creating the folder. Stops at the first file that cannot be
// deleted; a file deleted before that stays deleted.
ActionOutcome deleteHistoryFiles(const QString &dataFolder);

// "scan.log" in `dataFolder` as UTF-8 text, or kNoScanLogsText when the file
// is missing or empty. Only a regular file is read (a FIFO or device in its
// place fails without blocking), and only its last kMaxShownLogBytes: a longer
// log shows its newest whole lines after kLogCutNote. Fails when the file
// cannot be read or is not valid UTF-8. Safe to run on a worker thread.
LogText readScanLog(const QString &dataFolder);

} // namespace ostrel::settings
