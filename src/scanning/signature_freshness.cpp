/*
 * Turns facts about signature databases and update runs into translated sentences for the user.
 * The functions keep no state and do not call one another, so they can be used in any order. Two
 * of them pair the text with a flag that marks a result worth a warning, while the other two
 * return text alone. Times go in as seconds since the epoch, and the current time comes from the
 * caller, so an age can be worked out for any chosen moment.
 */
#include "scanning/signature_freshness.h"

#include <QCoreApplication>
#include <QDateTime>

namespace ostrel::scanning {

namespace {

// Both units are in seconds, like the ages they divide.
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;

// Shows the time in the machine's local time zone, because fromSecsSinceEpoch yields local time
// unless told otherwise. The pattern is fixed and does not follow the user's locale.
QString buildTimeText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

// Picks the wording by age, from the youngest band to the oldest. Each test relies on the earlier
// ones having returned, so their order matters.
Freshness signatureFreshness(std::optional<qint64> newestBuild, qint64 now)
{
    // An unknown age is not reported as stale: the flag is set only for an age that was really
    // measured.
    if (!newestBuild)
        return {QCoreApplication::translate("ostrel::scanning", "Signature age unknown: no official database file"), false};
    // A build time ahead of the clock would give a negative age, so it is raised to zero. With now
    // = 1000 and a build at 1600, the difference of -600 becomes 0 and reads as less than an hour
    // ago.
    const qint64 age = std::max<qint64>(0, now - *newestBuild);
    if (age < kHour)
        return {QCoreApplication::translate("ostrel::scanning", "Signatures updated less than an hour ago"), false};
    if (age < kDay) {
        // Whole hours, rounded down and between 1 and 23 here: an age of 5400 seconds gives 1 and
        // takes the singular text.
        const qint64 hours = age / kHour;
        return {hours == 1 ? QCoreApplication::translate("ostrel::scanning", "Signatures updated 1 hour ago") : QCoreApplication::translate("ostrel::scanning", "Signatures updated %1 hours ago").arg(hours), false};
    }
    const qint64 days = age / kDay;
    // The limit itself still counts as fresh. At exactly 604800 seconds the text is "updated 7
    // days ago", and one second later it is "7 days old" with the stale flag set. The day count is
    // at least 7 here, so no singular form is needed.
    if (age > kStaleAfterSeconds)
        return {QCoreApplication::translate("ostrel::scanning", "Signatures are %1 days old").arg(days), true};
    return {days == 1 ? QCoreApplication::translate("ostrel::scanning", "Signatures updated 1 day ago") : QCoreApplication::translate("ostrel::scanning", "Signatures updated %1 days ago").arg(days), false};
}

// Decides in two stages: the kind of file first, then, for official files alone, the state of the
// header. The other kinds return before the header is looked at.
FileDescription describeDatabaseFile(const platform::DatabaseFile &file)
{
    using Kind = platform::DatabaseFile::Kind;
    using State = platform::DatabaseHeader::State;
    switch (file.kind) {
    case Kind::Special:
        return {QCoreApplication::translate("ostrel::scanning", "Not a regular file: never opened or loaded"), true};
    case Kind::Unreadable:
        return {QCoreApplication::translate("ostrel::scanning", "Cannot be read: %1").arg(file.error), true};
    case Kind::Other:
        // When the line count was capped, the number is only a lower bound, hence the "More than"
        // wording.
        return {file.linesCapped ? QCoreApplication::translate("ostrel::scanning", "More than %1 signatures (unofficial)").arg(file.lines)
                                 : QCoreApplication::translate("ostrel::scanning", "%1 signatures (unofficial)").arg(file.lines),
                false};
    case Kind::Official:
        break;
    }
    const platform::DatabaseHeader &header = file.header;
    // The four damaged states return here, so the version, build time and count below are taken
    // only from a header in one of the two remaining states.
    switch (header.state) {
    case State::Truncated:
        return {QCoreApplication::translate("ostrel::scanning", "Damaged: the file is shorter than its header"), true};
    case State::NotDatabase:
        return {QCoreApplication::translate("ostrel::scanning", "Damaged: not a signature database file"), true};
    case State::Oversized:
        return {QCoreApplication::translate("ostrel::scanning", "Damaged: the header is longer than allowed"), true};
    case State::Damaged:
        return {QCoreApplication::translate("ostrel::scanning", "Damaged: the header cannot be read"), true};
    case State::Valid:
    case State::FutureDated:
        break;
    }
    QString detail = QCoreApplication::translate("ostrel::scanning", "Version %1, built %2, %3 signatures")
                         .arg(header.version)
                         .arg(buildTimeText(header.buildTime))
                         .arg(header.signatures);
    // Tested before the superseded flag, so a file that is both gets the note about the clock and
    // not the one about the newer copy.
    if (header.state == State::FutureDated)
        return {detail + QCoreApplication::translate("ostrel::scanning", " (build time in the future: check the clock)"), true};
    if (file.superseded)
        return {detail + QCoreApplication::translate("ostrel::scanning", " (a newer copy replaces it: not loaded)"), true};
    return {detail, false};
}

QString databaseProblemText(const platform::DatabaseFacts &facts)
{
    // Only the unreadable state carries an error text from the facts; the others have fixed
    // sentences.
    switch (facts.state) {
    case platform::DatabaseFacts::State::Ready:
        return {};
    case platform::DatabaseFacts::State::Missing:
        return QCoreApplication::translate("ostrel::scanning", "The folder does not exist.");
    case platform::DatabaseFacts::State::Empty:
        return QCoreApplication::translate("ostrel::scanning", "The folder holds no signature file.");
    case platform::DatabaseFacts::State::Unreadable:
        return QCoreApplication::translate("ostrel::scanning", "The folder cannot be read: %1").arg(facts.error);
    }
    // Reached only for a value that no case names; it then reads like a ready folder.
    return {};
}

QString updateOutcomeText(platform::UpdateFailure failure, bool upToDate)
{
    using Failure = platform::UpdateFailure;
    // Starts with a space because it is appended as a second sentence to each failure message
    // below.
    const QString unchanged = QCoreApplication::translate("ostrel::scanning", " The signatures in use are unchanged.");
    switch (failure) {
    case Failure::None:
        // The upToDate flag matters only in this case; with a failure it is ignored.
        return upToDate ? QCoreApplication::translate("ostrel::scanning", "The signatures are up to date.") : QCoreApplication::translate("ostrel::scanning", "The signatures were updated.");
    case Failure::NotStarted:
        return QCoreApplication::translate("ostrel::scanning", "The update could not start.") + unchanged;
    case Failure::NoNetwork:
        return QCoreApplication::translate("ostrel::scanning", "Could not reach the update server. Check the network connection.") + unchanged;
    case Failure::RateLimited:
        return QCoreApplication::translate("ostrel::scanning", "The update server asks to wait before the next update. Try again later.") + unchanged;
    case Failure::Refused:
        return QCoreApplication::translate("ostrel::scanning", "The update server refused the request.") + unchanged;
    case Failure::Damaged:
        return QCoreApplication::translate("ostrel::scanning", "The update server did not send a valid signature database.") + unchanged;
    case Failure::Interrupted:
        return QCoreApplication::translate("ostrel::scanning", "The download broke off before it was complete.") + unchanged;
    case Failure::DiskFull:
        return QCoreApplication::translate("ostrel::scanning", "The new signatures could not be saved: the disk may be full.") + unchanged;
    case Failure::Other:
        break;
    }
    // Serves Failure::Other and any value without a case of its own.
    return QCoreApplication::translate("ostrel::scanning", "The update failed.") + unchanged;
}

} // namespace ostrel::scanning
