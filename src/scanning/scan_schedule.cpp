/*
 * Works out run times by calendar day and keeps the last run in a small JSON file. nextRun and
 * runMissedAtStart share one calculation, periodAfter, and split its result at `now`: a due time
 * still ahead belongs to the first, one reached or passed to the second. They take the clock as an
 * argument and touch no file. The state goes through the encode and decode pair, which the read
 * and write functions wrap with file access.
 */
#include "scanning/scan_schedule.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "platform/app_folders.h"
#include "platform/file_reading.h"
#include "platform/file_system.h"

namespace ostrel::scanning {

namespace {

enum class Period { Day, Week, Month };

// The match is exact and case-sensitive, so "daily" gives nothing and acts like "Never".
std::optional<Period> periodOf(const QString &schedule)
{
    if (schedule == QLatin1String("Daily"))
        return Period::Day;
    if (schedule == QLatin1String("Weekly"))
        return Period::Week;
    if (schedule == QLatin1String("Monthly"))
        return Period::Month;
    return std::nullopt; // "Never", or nothing this version knows
}

// The run time on `date` in `now`'s time zone.
QDateTime runOn(const QDate &date, const QDateTime &now)
{
    // Built from a date and a wall-clock hour, not by adding 24 hours, so runs stay at 12:00
    // across a daylight saving change.
    return QDateTime(date, QTime(kScheduledRunHour, 0), now.timeZone());
}

// The scheduled time one period after a run at `run`.
QDateTime periodAfter(Period period, const QDateTime &run, const QDateTime &now)
{
    // The stored last run is in UTC, whose day can differ from the local one: 23:30Z on 3 March is
    // already 4 March at UTC+1, so a daily run is next due on the 5th.
    const QDate day = run.toTimeZone(now.timeZone()).date();
    switch (period) {
    case Period::Day:
        return runOn(day.addDays(1), now);
    case Period::Week:
        return runOn(day.addDays(7), now);
    case Period::Month:
        return runOn(day.addMonths(1), now); // the 31st gives the month's last day
    }
    return {};
}

// The first run time after `now`, whatever the period.
QDateTime firstRunAfter(const QDateTime &now)
{
    const QDateTime today = runOn(now.date(), now);
    // Strictly later: at exactly 12:00 the answer is tomorrow.
    return today > now ? today : runOn(now.date().addDays(1), now);
}

constexpr auto kLastRunKey = "lastRun";

QString stateFilePath()
{
    const QString folder = platform::dataDirectoryPath();
    // An empty folder must stay an empty path, since QDir would take it as the current directory.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(kScheduleStateFileName));
}

} // namespace

std::optional<QDateTime> nextRun(const QString &schedule, const QDateTime &lastRun, const QDateTime &now)
{
    const std::optional<Period> period = periodOf(schedule);
    if (!period)
        return std::nullopt;
    if (!lastRun.isValid())
        return firstRunAfter(now);
    // Without this cap, a last run dated a year ahead would put off the next one by more than a
    // year.
    const QDateTime base = lastRun > now ? now : lastRun;
    const QDateTime due = periodAfter(*period, base, now);
    // A missed time is the start's to run (runMissedAtStart), never this one's.
    return due > now ? due : firstRunAfter(now);
}

bool runMissedAtStart(const QString &schedule, const QDateTime &lastRun, const QDateTime &now)
{
    const std::optional<Period> period = periodOf(schedule);
    if (!period || !lastRun.isValid() || lastRun > now)
        return false;
    // A time equal to `now` counts as missed; nextRun skips that same instant, so the two never
    // both claim it.
    return periodAfter(*period, lastRun, now) <= now;
}

QByteArray encodeScheduleState(const ScheduleState &state)
{
    QJsonObject object;
    // An invalid last run is left out, giving {}, which decodes back to an empty state.
    if (state.lastRun.isValid())
        object.insert(QLatin1String(kLastRunKey), state.lastRun.toUTC().toString(Qt::ISODateWithMs));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ScheduleState> decodeScheduleState(const QByteArray &content)
{
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue value = document.object().value(QLatin1String(kLastRunKey));
    if (value.isUndefined())
        return ScheduleState{};
    // A null is not undefined, so {"lastRun":null} is refused rather than read as no last run.
    if (!value.isString())
        return std::nullopt;
    const QDateTime lastRun = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!lastRun.isValid())
        return std::nullopt;
    return ScheduleState{lastRun};
}

// `problem` is written only on failure and otherwise left untouched. No data folder also gives an
// empty state, without a message.
ScheduleState readScheduleState(QString *problem)
{
    const QString path = stateFilePath();
    if (path.isEmpty())
        return {};
    const platform::FileContent content = platform::readRegularFile(path, kMaxScheduleStateBytes);
    if (content.status == platform::FileContent::Status::Missing)
        return {};
    // Content that was read but does not decode falls through to the message below.
    if (content.status == platform::FileContent::Status::Read) {
        if (std::optional<ScheduleState> state = decodeScheduleState(content.bytes))
            return *state;
    }
    if (problem) {
        *problem = QStringLiteral("Scan schedule: could not use %1 (%2); no last run is known")
                       .arg(path, content.status == platform::FileContent::Status::Read
                                      ? QStringLiteral("not a schedule state")
                                      : content.error);
    }
    return {};
}

QString writeScheduleState(const ScheduleState &state)
{
    const std::optional<QString> folder = platform::ensureDataDirectory();
    if (!folder)
        return QStringLiteral("the data folder is not available");
    const platform::WriteOutcome written =
        platform::replaceFileSynced(QDir(*folder).filePath(QLatin1String(kScheduleStateFileName)),
                                    encodeScheduleState(state));
    return written.ok ? QString() : written.error;
}

} // namespace ostrel::scanning
