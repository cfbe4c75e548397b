#pragma once

#include <QString>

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

// Empties `folder`, the app's own temporary folder. The folder itself must be
// a real directory (not a link) owned by the current user; then its direct
// entries are listed and removed one after the other in listing order: a link
// as a link (its target untouched), a folder with everything in it (links
// inside are removed, never followed). An entry that cannot be removed is
// skipped. Fails only when the folder is not ours or cannot be listed. A
// folder that does not exist is already empty.
ActionOutcome emptyTemporaryFolder(const QString &folder);

// Deletes "history.json" and then "scan.log" from `dataFolder` when they are
// there, never creating the folder. Stops at the first file that cannot be
// deleted; a file deleted before that stays deleted.
ActionOutcome deleteHistoryFiles(const QString &dataFolder);

// The whole of "scan.log" in `dataFolder` as UTF-8 text, or kNoScanLogsText
// when the file is missing or empty. Fails when the file cannot be read or is
// not valid UTF-8.
LogText readScanLog(const QString &dataFolder);

} // namespace ostrel::settings
