#pragma once

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "scanning/folder_listing.h"
#include "scanning/scan_settings.h"

namespace ostrel::platform {
class DesktopNotifications;
class InstanceServer;
class MountWatcher;
} // namespace ostrel::platform

namespace ostrel::scanning {
class DetectionService;
}

namespace ostrel::protection {

class Guard;
class GuardScans;

// Where the running guard holds its claim: a socket in the user's runtime
// folder, beside the window's (see platform/instance_channel.h), with a lock
// of its own; empty when the user has none.
QString guardSocketPath();

// The app run without a window (--background): one per user. It claims the
// guard's socket (of two started at once exactly one runs; the other ends at
// once), reads the saved settings and follows every change of them (it
// watches the configuration folder), chooses the detector as the window does
// and, while "Real-time Protection" is on and the signature engine loaded,
// runs real-time protection (protection/guard.h). Under the simulation it
// watches nothing: it has no verdict to give. It ends by itself once no
// background setting is on.
class GuardProcess : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        bool demo = false;
        QString signatureFolder{};
        // The scanner daemon's socket (--clamd); empty for the one its configuration names.
        QString clamdSocket{};
        // Lines saying what the guard does and why (--verbose); none when not set.
        std::function<void(const QString &line)> output{};
        // The socket whose claim makes this the one guard; guardSocketPath() when empty.
        QString socketPath{};
        // Where notifications go: the session bus unless given.
        std::optional<QDBusConnection> bus{};
        // The desktop entry notifications name (the app's id).
        QString desktopEntry{};
        // Where real-time protection watches; the quick scan's places when empty.
        QList<scanning::ScanLocation> locations{};
        // The mount table whose changes tell a drive mounted (tests give their own).
        QString mountInfoPath = QStringLiteral("/proc/self/mountinfo");
    };
    enum class Start {
        Running,     // the guard runs; `finished` says when it ends
        AnotherRuns, // another guard holds the claim: end now, successfully
        NothingToDo, // no background setting is on: end now, successfully
        Failed,      // the claim could not be made: end now, with an error
    };

    explicit GuardProcess(Options options, QObject *parent = nullptr);
    ~GuardProcess() override;

    Start start();
    Guard *guard() const { return m_guard.get(); }

signals:
    // The guard ended (no background setting is on any more).
    void finished(int exitCode);

private:
    void say(const QString &line) const;
    // A failure: said even without --verbose (on standard error).
    void complain(const QString &line) const;
    void readSettings();
    void apply();
    void detectorReady();

    Options m_options;
    std::unique_ptr<platform::InstanceServer> m_claim;
    std::unique_ptr<platform::DesktopNotifications> m_notifications;
    std::unique_ptr<scanning::DetectionService> m_detection;
    std::unique_ptr<Guard> m_guard;
    std::unique_ptr<GuardScans> m_scans;
    std::unique_ptr<platform::MountWatcher> m_mounts;
    QFileSystemWatcher m_settingsWatcher;
    scanning::ScanSettings m_settings;
    bool m_detectorKnown = false;
    bool m_canProtect = true; // until the detector is known
};

// Runs the guard in the application object made by the caller until it
// ends; the process's exit code.
int runGuard(GuardProcess::Options options);

} // namespace ostrel::protection
