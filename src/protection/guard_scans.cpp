/*
 * Runs the guard's scans through one engine, one at a time, and records each result. Runs that are
 * missed or due, and mounted drives, become jobs in a queue; startNext() takes the oldest when
 * none is current and hands it to the engine, whose finished signal leads to finished(). There the
 * user is notified, a pool thread writes the history, the log and the schedule's last run, and
 * back on this thread the next run is timed and the next job started. A job without a target is
 * the scheduled quick scan; one with a target is a drive.
 */
#include "protection/guard_scans.h"

#include <QDateTime>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <chrono>

#include "platform/desktop_notifications.h"
#include "scanning/detection_service.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_schedule.h"
#include "scanning/scan_storage.h"

namespace ostrel::protection {

namespace {

// The longest single wait for a scheduled run; the time is looked at again
// after it (a clock set forward, a month's wait).
constexpr std::chrono::hours kLongestWait{6};

} // namespace

GuardScans::GuardScans(scanning::DetectionService *detection, platform::DesktopNotifications *notifications,
                       Options options, QObject *parent)
    : QObject(parent), m_detection(detection), m_notifications(notifications), m_options(std::move(options))
{
    m_engine.setClock(&m_clock);
    m_engine.setRandomSource(&m_random);
    if (!m_options.quickLocations.isEmpty())
        m_engine.setQuickScanLocations(m_options.quickLocations);
    connect(&m_engine, &scanning::ScanEngine::finished, this, &GuardScans::finished);
    m_scheduleTimer.setSingleShot(true);
    m_scheduleTimer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_scheduleTimer, &QTimer::timeout, this, &GuardScans::timeNextRun);
}

GuardScans::~GuardScans() = default;

void GuardScans::say(const QString &line) const
{
    if (m_options.output)
        m_options.output(line);
}

void GuardScans::setSchedule(const QString &schedule)
{
    // The same schedule given again changes nothing: the timer keeps its wait, and a missed run is
    // not looked for a second time.
    if (schedule == m_schedule)
        return;
    m_schedule = schedule;
    m_scheduleTimer.stop();
    QString problem;
    const scanning::ScheduleState state = scanning::readScheduleState(&problem);
    if (!problem.isEmpty())
        say(QStringLiteral("guard: ") + problem);
    if (scanning::runMissedAtStart(m_schedule, state.lastRun, QDateTime::currentDateTime())) {
        say(QStringLiteral("guard: the scheduled scan missed at %1 runs now")
                .arg(state.lastRun.toLocalTime().toString(Qt::ISODate)));
        enqueue({scanning::ScanPageState::kQuickScanType, {}, {}});
        // No timer is set here: finished() calls timeNextRun() once this scan's time is written,
        // and a wait worked out now would start from the old last run.
        return;
    }
    timeNextRun();
}

void GuardScans::timeNextRun()
{
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QDateTime> next =
        scanning::nextRun(m_schedule, scanning::readScheduleState().lastRun, now);
    if (!next)
        return;
    // The wait is cut at six hours: a run 90 minutes away gives 5,400,000 + 1,000 ms, one ten days
    // away gives 21,600,000 ms, after which the timer calls back here and the rest is worked out
    // anew. The cut also keeps the value within an int.
    const qint64 waitMs = now.msecsTo(*next);
    if (waitMs <= 0) {
        enqueue({scanning::ScanPageState::kQuickScanType, {}, {}});
        return;
    }
    // A run due within this wait starts when the timer fires and finds it due.
    const auto longest = std::chrono::duration_cast<std::chrono::milliseconds>(kLongestWait).count();
    m_scheduleTimer.start(int(std::min<qint64>(waitMs + 1000, longest)));
}

void GuardScans::scanDrive(const QString &mountPoint, const QString &label)
{
    say(QStringLiteral("guard: %1 was mounted at %2; scanning it").arg(label, mountPoint));
    enqueue({scanning::ScanPageState::kFolderScanType, mountPoint, label});
}

void GuardScans::enqueue(Job job)
{
    // Jobs match by type and target, not by label, so a drive mounted again while its scan waits
    // or runs is not queued twice.
    const auto same = [&job](const Job &other) { return other.type == job.type && other.target == job.target; };
    if ((m_current && same(*m_current)) || std::any_of(m_jobs.cbegin(), m_jobs.cend(), same))
        return;
    m_jobs.enqueue(std::move(job));
    startNext();
}

void GuardScans::startNext()
{
    if (m_current || m_jobs.isEmpty())
        return;
    m_current = m_jobs.dequeue();
    scanning::ScanEngine::Request request{.type = m_current->type};
    if (!m_current->target.isEmpty()) {
        request.targetPath = m_current->target;
        request.deepScan = true;
    }
    m_engine.start(request, m_detection);
}

void GuardScans::finished(const scanning::ScanOutcome &outcome)
{
    const Job job = *m_current;
    // Cleared before the record is written, so a job queued meanwhile can start at once; the copy
    // above still serves the texts below.
    m_current.reset();
    const scanning::ScanResult record = scanning::recordOf(outcome);
    const bool scheduled = job.target.isEmpty();
    const int threats = int(record.threatsFound);

    if (m_notifications && m_notificationsEnabled && !record.simulated) {
        QString summary;
        if (!scheduled) {
            if (!outcome.error.isEmpty())
                summary = tr("USB drive %1 could not be scanned: %2").arg(job.label, outcome.error);
            else if (threats > 0)
                summary = tr("USB drive %1: %n threat(s) found", nullptr, threats).arg(job.label);
            else if (record.scannedFiles == 0)
                summary = tr("USB drive %1: no files were scanned").arg(job.label);
            else
                summary = tr("USB drive %1: no threats found").arg(job.label);
        } else if (threats > 0) {
            summary = tr("Scheduled scan: %n threat(s) found", nullptr, threats);
        }
        if (!summary.isEmpty())
            m_notifications->notify({.summary = summary, .body = {}});
    }

    // The history, the log and the schedule's last run are files: off this thread.
    (void)QtConcurrent::run([record, scheduled] {
        scanning::appendScanRecord(record);
        scanning::appendScanLog(record);
        if (scheduled)
            scanning::writeScheduleState({QDateTime::currentDateTimeUtc()});
    }).then(this, [this, record, scheduled] {
        emit scanRecorded(record);
        // Must follow the write: timeNextRun() reads the last run back from the file and would
        // otherwise work from the old one.
        if (scheduled)
            timeNextRun();
        startNext();
    });
}

} // namespace ostrel::protection
