#include "app/application.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QTextStream>
#include <QWindow>

#include "app/startup.h"
#include "network/network_manager_wifi_source.h"
#include "platform/background_work.h"
#include "platform/instance_channel.h"
#include "platform/network_manager_client.h"
#include "protection/background_settings.h"
#include "scanning/scan_engine.h"
#include "scanning/settings_store.h"
#include "scanning/startup_scan.h"

#include <cstdlib>

namespace ostrel {

Application::Sources Application::Sources::system()
{
    return {network::NetworkPlatform::system(), network::NetworkEndpoints::builtIn(), nullptr, nullptr};
}

Application::Application() : Application(Options{}) {}

namespace {

// The performance screen's source: the one handed in, else the device's
// unless the user asked for the demonstration or the device's figures cannot
// be read here; with the reason, for --verbose.
std::unique_ptr<performance::PerformanceSource> choosePerformanceSource(
    std::unique_ptr<performance::PerformanceSource> given, bool demo, QString &why)
{
    if (demo) {
        why = QStringLiteral("simulated figures (--demo)");
        return std::make_unique<performance::SimulatedSource>();
    }
    if (given) {
        why = given->isDevice() ? QStringLiteral("device figures from the source handed in")
                                : QStringLiteral("simulated figures from the source handed in");
        return given;
    }
#ifdef Q_OS_LINUX
    auto device = std::make_unique<performance::DeviceSource>(performance::DeviceSource::Settings{});
    QString unreadable;
    if (device->isReadable(&unreadable)) {
        why = QStringLiteral("device figures from /proc and /sys");
        return device;
    }
    why = QStringLiteral("simulated figures: the device's cannot be read (%1)").arg(unreadable);
#else
    why = QStringLiteral("simulated figures: no device source on this platform yet");
#endif
    return std::make_unique<performance::SimulatedSource>();
}

} // namespace

Application::Application(Options options, Sources sources)
    : m_options(std::move(options)), m_services(chooseSources(m_options, std::move(sources), m_sourceChoices))
{
    m_services->scanRequests->request(m_options.scanPaths);
    // The saved settings, read before the window shows: its theme from the
    // first screen on, and the quick scan of a start without files to scan.
    scanning::SettingsStore *settings = m_services->settings;
    settings->load();
    m_services->theme->setThemeMode(settings->themeMode());
    if (settings->scanSettings().scanOnStartup && m_options.scanPaths.isEmpty())
        m_services->startupScan->arm();
    if (m_options.runGuard && !m_options.demo) {
        const auto apply = [](const scanning::SavedSettings &saved) {
            protection::applyBackgroundSettings(saved.scan);
        };
        settings->setAfterWrite(apply);
        platform::orderedWorkPool()->start([apply, saved = settings->settings()] { apply(saved); });
    }
    // Scans stop as soon as quitting starts, while the window is still being
    // taken down; the destructor waits for them.
    if (auto *app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                         [] { scanning::ScanEngine::stopAllScans(std::chrono::milliseconds(0)); });
    }
    if (!m_options.verbose)
        return;
    for (const QString &line : std::as_const(m_sourceChoices))
        QTextStream(stdout) << line << Qt::endl;
    if (auto *manager = qobject_cast<network::NetworkManagerWifiSource *>(m_services->wifi))
        manager->describe(manager, [](const QString &line) { QTextStream(stdout) << line << Qt::endl; });
}

AppServices::Sources Application::chooseSources(const Options &options, Sources given, QStringList &why)
{
    AppServices::Sources chosen{
        .network = std::make_unique<network::NetworkService>(std::move(given.network), std::move(given.endpoints)),
        .performance = {},
        .wifi = std::move(given.wifi),
        .detection = {.demo = options.demo,
                      .signatureFolder = options.signatureFolder,
                      .verbose = options.verbose,
                      .clamdSocket = options.clamdSocket},
        .encryption = {.demo = options.demo, .root = QStringLiteral("/"), .folder = {}},
    };
    QString performanceWhy;
    chosen.performance = choosePerformanceSource(std::move(given.performance), options.demo, performanceWhy);
    why << QStringLiteral("performance: ") + performanceWhy;
    QString wifiWhy = QStringLiteral("handed in");
    if (!chosen.wifi)
        chosen.wifi = chooseWifiSource(options, &wifiWhy);
    // NetworkManager's own answer says more, when it comes.
    if (!qobject_cast<network::NetworkManagerWifiSource *>(chosen.wifi.get()))
        why << QStringLiteral("wifi: simulation (%1)").arg(wifiWhy);
    return chosen;
}

std::unique_ptr<network::WifiSource> Application::chooseWifiSource(const Options &options, QString *why)
{
    if (options.demo) {
        *why = QStringLiteral("--demo");
        return std::make_unique<network::SimulatedWifiSource>();
    }
    platform::NetworkManagerClient client = platform::NetworkManagerClient::system();
    QString busError;
    if (!client.isBusConnected(&busError)) {
        *why = QStringLiteral("no system D-Bus: ") + busError;
        auto simulation = std::make_unique<network::SimulatedWifiSource>();
        simulation->setNetworkManagerMissing(true);
        return simulation;
    }
    *why = QStringLiteral("NetworkManager on the system D-Bus");
    return std::make_unique<network::NetworkManagerWifiSource>(std::move(client));
}

Application::~Application()
{
    if (!scanning::ScanEngine::stopAllScans(kQuitWaitLimit)) {
        // Ending normally would free the engine and the library's state under
        // the worker still in it.
        qWarning("A scan did not stop within %lld ms; ending at once", qint64(kQuitWaitLimit.count()));
        std::_Exit(EXIT_FAILURE);
    }
}

bool Application::acceptScanRequests(const QString &socketPath)
{
    auto server = std::make_unique<platform::InstanceServer>();
    if (!server->listen(socketPath)) {
        qWarning().noquote() << "Scan requests of later starts are not taken:" << server->errorString();
        return false;
    }
    acceptScanRequests(std::move(server));
    return true;
}

void Application::acceptScanRequests(std::unique_ptr<platform::InstanceServer> server)
{
    // The later start hears whether the paths were taken: they wait here
    // until the window scans them, after a scan that runs, if one does.
    ScanRequests *requests = m_services->scanRequests;
    server->setReceiver([requests](const QStringList &paths) { return requests->request(paths); });
    m_instanceServer = std::move(server);
}

bool Application::awaitNetwork(bool verbose)
{
    return awaitNetworkService(*m_services->network, kStartupWaitLimit, verbose);
}

bool Application::load(QQmlApplicationEngine &engine)
{
    m_services->attachTo(engine);
    if (!loadRoot(engine))
        return false;
    // A request from outside brings the window to the front, out of the task bar too.
    if (auto *window = qobject_cast<QWindow *>(engine.rootObjects().constFirst())) {
        QObject::connect(m_services->scanRequests, &ScanRequests::requested, window, [window] {
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->setVisible(true);
            window->raise();
            window->requestActivate();
        });
    }
    return true;
}

} // namespace ostrel
