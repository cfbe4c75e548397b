#pragma once

// The words for a signature database's age, its files and an update's end.
// Pure: the caller hands in the time.

#include <QString>

#include <optional>

#include "platform/freshclam_update.h"
#include "platform/signature_database.h"

namespace ostrel::scanning {

// Past this age the signatures count as outdated.
constexpr qint64 kStaleAfterSeconds = 7 * 24 * 3600;

struct Freshness
{
    QString text; // "Signatures updated 2 days ago", "Signatures are 12 days old", ...
    bool stale = false;
};
// `newestBuild` and `now` in seconds since the epoch; without a build time
// (no official database file) the age is unknown.
Freshness signatureFreshness(std::optional<qint64> newestBuild, qint64 now);

struct FileDescription
{
    QString detail;
    bool warning = false; // the file is not used, or something is wrong with it
};
FileDescription describeDatabaseFile(const platform::DatabaseFile &file);

// What a folder without signatures holds, in words; empty when it is ready.
QString databaseProblemText(const platform::DatabaseFacts &facts);

// How an update ended, in one message.
QString updateOutcomeText(platform::UpdateFailure failure, bool upToDate);

} // namespace ostrel::scanning
