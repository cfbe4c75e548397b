#include "app/application.h"

#include <QQmlApplicationEngine>
#include <QTextStream>

#include "app/startup.h"
#include "network/network_manager_wifi_source.h"
#include "platform/network_manager_client.h"

namespace ostrel {

Application::Sources Application::Sources::system()
{
    return {network::NetworkPlatform::system(), network::NetworkEndpoints::builtIn(), nullptr};
}

Application::Application() : Application(Options{}) {}

Application::Application(Options options, Sources sources)
    : m_options(std::move(options)),
      m_network(std::move(sources.network), std::move(sources.endpoints)),
      m_wifi(std::move(sources.wifi)),
      m_services{&m_theme, &m_snackBar, &m_clipboard, &m_network, &m_samplingClock}
{
    QString why = QStringLiteral("handed in");
    if (!m_wifi)
        m_wifi = chooseWifiSource(m_options, &why);
    m_services.wifi = m_wifi.get();
    if (!m_options.verbose)
        return;
    // NetworkManager's own answer says more, when it comes.
    if (auto *manager = qobject_cast<network::NetworkManagerWifiSource *>(m_wifi.get())) {
        manager->describe(manager, [](const QString &line) { QTextStream(stdout) << line << Qt::endl; });
        return;
    }
    QTextStream(stdout) << QStringLiteral("wifi: simulation (%1)").arg(why) << Qt::endl;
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
        return std::make_unique<network::SimulatedWifiSource>();
    }
    *why = QStringLiteral("NetworkManager on the system D-Bus");
    return std::make_unique<network::NetworkManagerWifiSource>(std::move(client));
}

bool Application::awaitNetwork(bool verbose)
{
    return awaitNetworkService(m_network, kStartupWaitLimit, verbose);
}

bool Application::load(QQmlApplicationEngine &engine)
{
    m_services.attachTo(engine);
    return loadRoot(engine);
}

} // namespace ostrel
