#include "app/application.h"

#include <QQmlApplicationEngine>
#include <QTextStream>

#include "app/startup.h"

namespace ostrel {

Application::Sources Application::Sources::system()
{
    return {network::NetworkPlatform::system(), network::NetworkEndpoints::builtIn(), nullptr};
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
    : m_options(std::move(options)),
      m_network(std::move(sources.network), std::move(sources.endpoints)),
      m_services{&m_theme, &m_snackBar, &m_clipboard, &m_network, &m_samplingClock}
{
    QString why;
    m_performanceSource = choosePerformanceSource(std::move(sources.performance), m_options.demo, why);
    m_services.performanceSource = m_performanceSource.get();
    if (m_options.verbose)
        QTextStream(stdout) << "performance: " << why << Qt::endl;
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
