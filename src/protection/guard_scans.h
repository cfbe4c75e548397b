#pragma once

#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "core/app_clock.h"
#include "platform/random_source.h"
#include "scanning/scan_engine.h"

namespace ostrel::platform {
class DesktopNotifications;
}
namespace ostrel::scanning {
class DetectionService;
}

namespace ostrel::protection {

// The guard's whole scans, one at a time: a removable drive mounted for the
// user (a deep scan of it) and the scheduled quick scan. Each finished scan
// is put in the scan history (under its lock) and told by a notification
// while notifications are on: every drive's result, a scheduled scan's only
// when it found threats. Used only while detection is the signature engine
// (or the daemon): the guard never claims a simulated verdict.
class GuardScans : public QObject
{
    Q_OBJECT

public:
    // The scan type a drive's scan is recorded with.
    static constexpr const char *kUsbScanType = "USB Scan";

    struct Options
    {
        // Lines saying what the guard does (--verbose); none when not set.
        std::function<void(const QString &line)> output{};
        // The places the quick scan covers; quickScanLocations() when empty.
        QList<scanning::ScanLocation> quickLocations{};
    };

    GuardScans(scanning::DetectionService *detection, platform::DesktopNotifications *notifications, Options options,
               QObject *parent = nullptr);
    ~GuardScans() override;

    void setNotificationsEnabled(bool enabled) { m_notificationsEnabled = enabled; }
    // Follows the "Scheduled Scan" setting: the next run is timed from the
    // last one kept in the data folder, and a run missed while the guard did
    // not run starts now, once.
    void setSchedule(const QString &schedule);
    // Scans the drive mounted at `mountPoint` (its label as the desktop named it).
    void scanDrive(const QString &mountPoint, const QString &label);

    bool isScanning() const { return m_engine.isRunning(); }

signals:
    // A scan ended and its record was handed to the history.
    void scanRecorded(const ostrel::scanning::ScanResult &record);

private:
    struct Job
    {
        QString type;
        QString target; // the drive's mount point; empty for the quick scan
        QString label;
    };
    void enqueue(Job job);
    void startNext();
    void finished(const scanning::ScanOutcome &outcome);
    void timeNextRun();
    void say(const QString &line) const;

    scanning::DetectionService *m_detection;
    platform::DesktopNotifications *m_notifications;
    Options m_options;
    AppClock m_clock{nullptr};
    platform::SystemRandom m_random;
    scanning::ScanEngine m_engine;
    QQueue<Job> m_jobs;
    std::optional<Job> m_current;
    bool m_notificationsEnabled = true;
    QString m_schedule = QStringLiteral("Never");
    // Fires at the next scheduled run, or earlier to look again (a timer
    // cannot wait a month).
    QTimer m_scheduleTimer;
};

} // namespace ostrel::protection
