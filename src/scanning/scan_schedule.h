#pragma once

// When scheduled scans run. A schedule ("Never", "Daily", "Weekly",
// "Monthly", the scanSchedule setting) runs a quick scan at
// kScheduledRunHour local time: a day, seven days or a calendar month after
// the day of its last run (a month from the 31st is the month's last day). A
// run missed while the machine was off runs once at the next start; a
// schedule that never ran waits for its first time.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel::scanning {

// The hour, local time, at which scheduled scans run.
inline constexpr int kScheduledRunHour = 12;

// The next time a scheduled scan runs, always after `now`; nothing for
// "Never" or a schedule not known. A last run later than `now` (the clock
// was set back) counts as a run at `now`. The result is in `now`'s time zone.
std::optional<QDateTime> nextRun(const QString &schedule, const QDateTime &lastRun, const QDateTime &now);

// Whether a start at `now` runs the scan a schedule missed: its time after
// `lastRun` has passed. False without a last run or with one after `now`.
// Once the missed run is done and kept as the last run, this is false again.
bool runMissedAtStart(const QString &schedule, const QDateTime &lastRun, const QDateTime &now);

// What the scheduler keeps between runs, in "schedule.json" in the data folder:
//   {"lastRun":"2026-12-18T11:00:00.000Z"}
struct ScheduleState
{
    QDateTime lastRun; // invalid when no scheduled scan ran yet

    friend bool operator==(const ScheduleState &, const ScheduleState &) = default;
};

inline constexpr auto kScheduleStateFileName = "schedule.json";
// The largest schedule state file read; a larger one counts as damaged.
inline constexpr qint64 kMaxScheduleStateBytes = 4 * 1024;

QByteArray encodeScheduleState(const ScheduleState &state);
// Nothing when the content is not a schedule state.
std::optional<ScheduleState> decodeScheduleState(const QByteArray &content);

// Reads the schedule state; a missing file is an empty state, an unusable
// one an empty state with one line in `problem`. Blocks: never on the UI thread.
ScheduleState readScheduleState(QString *problem = nullptr);
// Replaces the file atomically (creating the data folder); the failure's
// text, empty on success. Blocks: never on the UI thread.
QString writeScheduleState(const ScheduleState &state);

} // namespace ostrel::scanning
