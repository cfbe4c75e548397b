#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "scanning/folder_listing.h"
#include "scanning/scan_records.h"

namespace ostrel::platform {
class DesktopNotifications;
class FileWatcher;
class FileDetector;
class SignatureEngine;
} // namespace ostrel::platform

namespace ostrel::protection {

// The scan record type of a threat real-time protection found.
inline constexpr auto kRealTimeScanType = "Real-time protection";
// Notification actions.
inline constexpr auto kQuarantineAction = "quarantine";
inline constexpr auto kShowAction = "show";

// Real-time protection: watches the places the quick scan covers and scans
// every file written there with the signature engine as soon as it is closed
// (or moved in), on a worker thread of its own. A threat is recorded in the
// scan history as a scan record of its own and, while notifications are on,
// announced by a desktop notification offering "Quarantine" and "Show".
//
// Files wait in a bounded queue (kQueueCapacity), each once. When it is full,
// or the kernel lost events, the folder is swept instead: once the queue is
// empty, its files changed since then are scanned (one entry at a time, so a
// sweep costs no memory). Only regular files are scanned, never through a
// link; in a shared folder (the temporary folder) only the user's own. A
// file gone before its scan is passed over without a word. At rest the guard
// holds no timer: the worker sleeps until a file comes.
class Guard : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kQueueCapacity = 4096;
    // Notifications whose actions are still answered; older ones are forgotten.
    static constexpr qsizetype kMaxOpenNotifications = 64;

    struct Options
    {
        // Where to watch; the quick scan's places when empty.
        QList<scanning::ScanLocation> locations{};
        // A watched folder that is a link is followed only into this folder
        // (the home folder when empty).
        QString linkRoot{};
        // The quarantine vault's folder; its default when empty.
        QString vaultFolder{};
        qsizetype queueCapacity = kQueueCapacity;
        // What "Show" does; starting the window app when not set.
        std::function<void(const scanning::ScanResult &record)> show{};
        // Diagnostic lines (which folders are watched, what went wrong); none when not set.
        std::function<void(const QString &line)> output{};
    };

    // Scans with `detector` (the engine in this process or the system's
    // scanner daemon); `engine`, when there is one in this process, finds a
    // file again for an action; notifies through `notifications` (may be
    // null: none).
    Guard(std::shared_ptr<const platform::FileDetector> detector,
          std::shared_ptr<const platform::SignatureEngine> engine, Options options,
          platform::DesktopNotifications *notifications, QObject *parent = nullptr);
    // Stops the worker (it breaks off the file in hand) and waits for it.
    ~Guard() override;

    // Starts watching (and the worker); stop() ends both. Idempotent.
    void start();
    void stop();
    bool isRunning() const { return m_running; }

    void setNotificationsEnabled(bool enabled) { m_notificationsEnabled = enabled; }
    bool notificationsEnabled() const { return m_notificationsEnabled; }

    // Whether `folder` (one of the locations) is watched right now.
    bool isWatching(const QString &folder) const;
    // Files the engine examined so far.
    qint64 scannedCount() const;
    // The most files that waited at once (never above the queue's capacity).
    qsizetype queueHighWater() const;
    // Sweeps of a folder done so far.
    qint64 sweepCount() const;

signals:
    // A file was examined (its path as scanned).
    void fileScanned(const QString &path);
    // A threat was found and recorded (the history has `record` when `saved`).
    void threatRecorded(const ostrel::scanning::ScanResult &record, bool saved);
    // A notification was shown for `record`.
    void notified(uint id);
    // A Quarantine action ended; `error` says why it failed, empty when it did not.
    void quarantineFinished(const QString &fileName, const QString &error);

private:
    struct Shared;

    void onFileChanged(const QString &folder, const QByteArray &path);
    void onEventsLost(const QString &folder, qint64 sinceNs);
    void onThreat(const scanning::ScanResult &record, bool saved);
    void onAction(uint id, const QString &key);
    void quarantine(const scanning::ScanResult &record);
    void say(const QString &line) const;
    void notifyText(const QString &summary, const QString &body);

    std::shared_ptr<const platform::FileDetector> m_detector;
    std::shared_ptr<const platform::SignatureEngine> m_engine;
    Options m_options;
    platform::DesktopNotifications *m_notifications;
    std::unique_ptr<platform::FileWatcher> m_watcher;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
    QHash<QString, QByteArray> m_resolved; // watched folder -> the folder its events name
    QHash<QString, bool> m_ownOnly;        // watched folder -> only the user's own files
    QHash<uint, scanning::ScanResult> m_open; // notification id -> its record
    QList<uint> m_openOrder;
    bool m_running = false;
    bool m_notificationsEnabled = true;
};

} // namespace ostrel::protection
