#include "app/application.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QWindow>

#include "app/startup.h"
#include "platform/instance_channel.h"

namespace ostrel {

Application::Sources Application::Sources::system()
{
    return {network::NetworkPlatform::system(), network::NetworkEndpoints::builtIn()};
}

Application::Application(Options options, Sources sources)
    : m_options(std::move(options)),
      m_network(std::move(sources.network), std::move(sources.endpoints)),
      m_services{&m_theme, &m_snackBar, &m_clipboard, &m_network, &m_samplingClock, &m_scanRequests}
{
    m_scanRequests.request(m_options.scanPaths);
}

Application::Application() : Application(Options{}) {}

Application::~Application() = default;

bool Application::acceptScanRequests(const QString &socketPath)
{
    auto server = std::make_unique<platform::InstanceServer>();
    if (!server->listen(socketPath)) {
        qWarning().noquote() << "Scan requests of later starts are not taken:" << server->errorString();
        return false;
    }
    QObject::connect(server.get(), &platform::InstanceServer::scanPathsReceived, &m_scanRequests,
                     &ScanRequests::request);
    m_instanceServer = std::move(server);
    return true;
}

bool Application::awaitNetwork(bool verbose)
{
    return awaitNetworkService(m_network, kStartupWaitLimit, verbose);
}

bool Application::load(QQmlApplicationEngine &engine)
{
    m_services.attachTo(engine);
    if (!loadRoot(engine))
        return false;
    // A request from outside brings the window to the front, out of the task bar too.
    if (auto *window = qobject_cast<QWindow *>(engine.rootObjects().constFirst())) {
        QObject::connect(&m_scanRequests, &ScanRequests::requested, window, [window] {
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->setVisible(true);
            window->raise();
            window->requestActivate();
        });
    }
    return true;
}

} // namespace ostrel
