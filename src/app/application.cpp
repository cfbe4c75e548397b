#include "app/application.h"

#include <QQmlApplicationEngine>

#include "app/startup.h"

namespace ostrel {

Application::Sources Application::Sources::system()
{
    return {network::NetworkPlatform::system(), network::NetworkEndpoints::builtIn()};
}

Application::Application() : Application(Options{})
{
}

Application::Application(Options options, Sources sources)
    : m_options(std::move(options)),
      m_network(std::move(sources.network), std::move(sources.endpoints)),
      m_detection({.demo = m_options.demo, .signatureFolder = m_options.signatureFolder, .verbose = m_options.verbose}),
      m_services{&m_theme, &m_snackBar, &m_clipboard, &m_network, &m_samplingClock, &m_detection}
{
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
