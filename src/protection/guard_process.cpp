/*
 * Runs the guard as a process of its own, one per socket path, and keeps it in line with the saved
 * settings. start() claims the socket, reads the settings and begins to prepare the detector; the
 * guard and its scans are created only when detectorReady() finds real signatures. From then on
 * apply() is the one place where settings take effect, called once after the detector is known and
 * again whenever the settings folder changes. When no work is left it emits finished(), which
 * runGuard() turns into the end of the event loop.
 */
#include "protection/guard_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

#include "platform/app_folders.h"
#include "platform/desktop_notifications.h"
#include "platform/instance_channel.h"
#include "protection/background_settings.h"
#include "platform/mount_table.h"
#include "protection/guard.h"
#include "protection/guard_scans.h"
#include "scanning/detection_service.h"
#include "scanning/saved_settings.h"

namespace ostrel::protection {

// Gives an empty path when the user has no runtime folder, which start() treats as a failure.
QString guardSocketPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/ostrel-security-guard.socket");
}

GuardProcess::GuardProcess(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    if (m_options.socketPath.isEmpty())
        m_options.socketPath = guardSocketPath();
}

GuardProcess::~GuardProcess() = default;

void GuardProcess::say(const QString &line) const
{
    if (m_options.output)
        m_options.output(line);
}

// For problems the user should hear of even without an output set: they go to stderr then, where
// say() stays silent.
void GuardProcess::complain(const QString &line) const
{
    if (m_options.output)
        m_options.output(line);
    else
        QTextStream(stderr) << line << Qt::endl;
}

GuardProcess::Start GuardProcess::start()
{
    if (m_options.socketPath.isEmpty()) {
        complain(QStringLiteral("guard: the user has no runtime folder, so no single guard can be made sure of; not started"));
        return Start::Failed;
    }
    // The claim comes before any other setup, so a second guard leaves without touching
    // notifications or the detector. It is kept in a member because it must last as long as this
    // guard does.
    m_claim = std::make_unique<platform::InstanceServer>();
    if (!m_claim->listen(m_options.socketPath)) {
        if (m_claim->anotherServes()) {
            say(QStringLiteral("guard: another guard runs already"));
            return Start::AnotherRuns;
        }
        complain(QStringLiteral("guard: %1").arg(m_claim->errorString()));
        return Start::Failed;
    }
    readSettings();
    // Whether the detector can protect isn't known yet, so true is assumed here and only the
    // settings decide. apply() asks again with the real answer.
    if (!guardHasWork(m_settings, true)) {
        say(QStringLiteral("guard: no background setting is on; nothing to do"));
        return Start::NothingToDo;
    }

    // Every change of the settings file comes as a change of its folder (it
    // is replaced by a rename), which is made if missing so it can be watched.
    const QString folder = platform::configDirectoryPath();
    if (!folder.isEmpty() && QDir().mkpath(folder))
        m_settingsWatcher.addPath(folder);
    // This fires for any change in the folder, also of other files, so apply() has to cope with
    // settings that are the same as before.
    connect(&m_settingsWatcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        readSettings();
        apply();
    });

    m_notifications = m_options.bus ? std::make_unique<platform::DesktopNotifications>(*m_options.bus, nullptr)
                                    : std::make_unique<platform::DesktopNotifications>();
    m_notifications->setDesktopEntry(m_options.desktopEntry);
    if (m_options.output)
        m_notifications->setDiagnostics(m_options.output);
    else
        m_notifications->setDiagnostics([](const QString &line) { QTextStream(stderr) << line << Qt::endl; });

    m_detection = std::make_unique<scanning::DetectionService>(scanning::DetectionService::Choice{
        .demo = m_options.demo,
        .signatureFolder = m_options.signatureFolder,
        .verbose = bool(m_options.output),
        .output = m_options.output,
        .askSystem = false,
        .clamdSocket = m_options.clamdSocket,
    });
    // Connected before prepare(), so the signal can't be missed however soon it comes.
    connect(m_detection.get(), &scanning::DetectionService::ready, this, &GuardProcess::detectorReady);
    m_detection->prepare();
    // Running means only that preparation has begun; protection starts later, from
    // detectorReady().
    return Start::Running;
}

void GuardProcess::readSettings()
{
    // A problem with the file is reported, but the settings that came with the load are used all
    // the same.
    const scanning::SettingsLoad load = scanning::loadSettingsFile();
    if (!load.problem.isEmpty())
        say(QStringLiteral("guard: ") + load.problem);
    m_settings = load.settings.scan;
}

void GuardProcess::detectorReady()
{
    // Only the first ready signal counts. A later one would replace the guard and the scans while
    // they are in use.
    if (m_detectorKnown)
        return;
    m_detectorKnown = true;
    m_canProtect = m_detection->state() == scanning::DetectionService::State::Signatures && m_detection->detector();
    if (m_canProtect) {
        m_guard = std::make_unique<Guard>(m_detection->detector(), m_detection->engine(),
                                          Guard::Options{.locations = m_options.locations, .output = m_options.output},
                                          m_notifications.get());
        m_scans = std::make_unique<GuardScans>(m_detection.get(), m_notifications.get(),
                                               GuardScans::Options{.output = m_options.output});
    } else {
        say(QStringLiteral("guard: real-time protection, USB and scheduled scans are off: without a signature "
                           "database their verdicts would be simulated"));
    }
    // Also called when there is no usable detector: guardHasWork() then finds nothing to do, and
    // the process ends through finished().
    apply();
}

// Brings the running parts in line with the settings. Each step compares what is wanted with what
// exists, so a repeated call with the same settings restarts nothing.
void GuardProcess::apply()
{
    if (!guardHasWork(m_settings, m_canProtect)) {
        say(QStringLiteral("guard: no background setting is on; ending"));
        if (m_guard)
            m_guard->stop();
        emit finished(0);
        return;
    }
    // Work is wanted but the guard isn't made yet; detectorReady() calls this again once it is.
    if (!m_guard)
        return;
    m_scans->setNotificationsEnabled(m_settings.notificationsEnabled);
    m_scans->setSchedule(m_settings.scanSchedule);
    // The mount watcher is made only if there is none, so a change to another setting leaves it
    // running.
    if (m_settings.autoScanUsb && !m_mounts) {
        m_mounts = std::make_unique<platform::MountWatcher>(platform::currentUserName(), nullptr,
                                                            m_options.mountInfoPath);
        connect(m_mounts.get(), &platform::MountWatcher::mountAdded, m_scans.get(), &GuardScans::scanDrive);
        if (QString error; !m_mounts->start(&error)) {
            complain(QStringLiteral("guard: cannot follow the mount table: ") + error);
            // Dropping the failed watcher lets the next apply() try again, as the test above looks
            // for a missing one.
            m_mounts.reset();
        }
    } else if (!m_settings.autoScanUsb) {
        m_mounts.reset();
    }
    // Set before the guard may start below, so its first threat already follows the user's choice.
    m_guard->setNotificationsEnabled(m_settings.notificationsEnabled);
    // Started or stopped only when the setting and the state differ: changing just the schedule
    // leaves the folder watches and the queue alone.
    if (m_settings.realTimeProtection && !m_guard->isRunning())
        m_guard->start();
    else if (!m_settings.realTimeProtection && m_guard->isRunning())
        m_guard->stop();
}

// Returns the exit code: 0 when another guard runs or nothing needs doing, as both are normal
// ends, and 1 only when the start failed.
int runGuard(GuardProcess::Options options)
{
    GuardProcess process(std::move(options));
    switch (process.start()) {
    case GuardProcess::Start::Running:
        break;
    case GuardProcess::Start::AnotherRuns:
    case GuardProcess::Start::NothingToDo:
        return 0;
    case GuardProcess::Start::Failed:
        return 1;
    }
    // Queued, so the apply() that emits the signal returns first and exit() is then called from
    // the event loop, with the code that finished() carries.
    QObject::connect(&process, &GuardProcess::finished, QCoreApplication::instance(), &QCoreApplication::exit,
                     Qt::QueuedConnection);
    return QCoreApplication::exec();
}

} // namespace ostrel::protection
