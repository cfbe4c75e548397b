// Starts the app as its main() does, opens a chosen screen in a chosen theme,
// waits for it to settle and writes a PNG of the window.
//
//   ostrel-screenshot --screen home --theme dark --out home-dark.png
//
// Screens are the route names of Routes.qml (splash, intro, home, scan, securityCenter,
// networkStatus, devicePerformance). --eval runs a QML expression in the root
// window's context after the screen opened (e.g. to open a dialog).
// --network connected|disconnected replaces the platform under the network
// service with fakes (a WiFi link or none; instant look-ups and downloads
// timed at 40 Mbps), so the status views show a chosen state. --renderer
// software|opengl draws with that renderer rather than the app's choice.
// --demo runs on the simulated sources, as the app's --demo does.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "qml_eval.h"

#include "app/application.h"
#include "app/startup.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

namespace {

using namespace std::chrono_literals;
namespace net = ostrel::network;

constexpr const char *kTool = "ostrel-screenshot";
namespace platform = ostrel::platform;

class FixedConnectivity : public platform::ConnectivityMonitor
{
public:
    explicit FixedConnectivity(platform::ConnectionKinds kinds) : m_kinds(std::move(kinds)) {}
    platform::ConnectivityReading checkConnectivity() override { return {m_kinds, {}}; }

private:
    platform::ConnectionKinds m_kinds;
};

class InstantResolver : public platform::HostResolver
{
public:
    void lookup(const QString &, Done done) override
    {
        QTimer::singleShot(0, this, [done] { done({{QHostAddress(QHostAddress::LocalHost)}, {}}); });
    }
};

// Every download answers 200 with 2.5 MB; with the clock below each run takes
// 2 s, so two give 5,000,000 bytes × 8 ÷ 2 s ÷ 10^6 × 2 = 40.0 Mbps.
class InstantHttp : public platform::HttpClient
{
public:
    void get(const QUrl &, std::chrono::milliseconds, Done done) override
    {
        QTimer::singleShot(0, this, [done] { done({200, 2'500'000, {}}); });
    }
};

// Each reading moves the clock on: latency 23 ms, downloads 2 s.
struct ScriptedClock
{
    std::chrono::steady_clock::time_point now{};
    int reads = 0;
    std::chrono::steady_clock::time_point operator()()
    {
        static constexpr std::chrono::milliseconds kSteps[] = {0ms, 23ms, 0ms, 2000ms};
        now += kSteps[reads++ % 4];
        return now;
    }
};

// The app's sources, with the network played by the fakes above for "connected"
// or "disconnected"; nothing for another state.
std::optional<ostrel::Application::Sources> fakeNetworkSources(const QString &state)
{
    platform::ConnectionKinds kinds;
    if (state == QLatin1String("connected"))
        kinds = {platform::ConnectionKind::Wifi};
    else if (state != QLatin1String("disconnected"))
        return std::nullopt;
    net::NetworkPlatform fake{std::make_unique<FixedConnectivity>(kinds), std::make_unique<InstantResolver>(),
                              std::make_unique<InstantHttp>(), ScriptedClock{}};
    return ostrel::Application::Sources{
        std::move(fake),
        {QStringLiteral("localhost"), {QUrl(QStringLiteral("http://localhost/a")), QUrl(QStringLiteral("http://localhost/b"))}, 10s},
        nullptr,
        nullptr};
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"screen", "Route name of the screen to open.", "name", "intro"});
    parser.addOption({"theme", "light, dark or system.", "mode", "light"});
    parser.addOption({"out", "PNG file to write.", "file", "screenshot.png"});
    parser.addOption({"size", "Window size WIDTHxHEIGHT.", "size", "1280x720"});
    parser.addOption({"wait", "Milliseconds to wait before the capture.", "ms", "1500"});
    parser.addOption({"eval", "QML expression run in the root window after the screen opened.", "code"});
    parser.addOption({"network", "Fake network state for the status views: connected or disconnected.", "state"});
    parser.addOption({"renderer", "software or opengl instead of the renderer the app chooses.", "name"});
    parser.addOption({"demo", "Simulated sources, as the app's --demo."});
    parser.addOption({"signatures", "The signature database folder, as the app's --signatures.", "folder"});
    parser.process(app);
    std::optional<ostrel::Application::Sources> sources;
    if (parser.isSet("network")) {
        sources = fakeNetworkSources(parser.value("network"));
        if (!sources) {
            QTextStream(stderr) << "ostrel-screenshot: --network takes connected or disconnected" << Qt::endl;
            return 1;
        }
    }

    ostrel::configureApplication(app);
    QTextStream(stdout) << ostrel::describeRendererChoice(ostrel::applyRendererChoice(parser.value("renderer"))) << Qt::endl;
    const ostrel::Application::Options options{.demo = parser.isSet("demo"),
                                               .signatureFolder = parser.value("signatures"),
                                               .scanPaths = {}};
    ostrel::Application application(options, sources ? std::move(*sources) : ostrel::Application::Sources::system());
    application.awaitNetwork();

    QQmlApplicationEngine engine;
    if (!application.load(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    const QStringList size = parser.value("size").split('x');
    if (size.size() == 2)
        window->resize(size[0].toInt(), size[1].toInt());

    const QString screen = parser.value("screen");
    if (screen != QLatin1String("splash")
        && !evaluateInRoot(window, QStringLiteral("stack.replace(null, Routes.%1, Routes.propertiesFor(Routes.%1), StackView.Immediate)").arg(screen), kTool))
        return 1;

    const QString theme = parser.value("theme");
    const auto mode = theme == QLatin1String("dark") ? ostrel::AppTheme::Dark
                      : theme == QLatin1String("system") ? ostrel::AppTheme::System
                                                          : ostrel::AppTheme::Light;
    // The splash puts the theme back to light after its first frame; apply the
    // requested mode after that, as a user would.
    QTimer::singleShot(300, window, [&] {
        application.services().theme->setThemeMode(mode);
        if (parser.isSet("eval"))
            evaluateInRoot(window, parser.value("eval"), kTool);
    });

    int status = 0;
    QTimer::singleShot(parser.value("wait").toInt(), window, [&] {
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(parser.value("out"))) {
            QTextStream(stderr) << "ostrel-screenshot: could not write " << parser.value("out") << Qt::endl;
            status = 1;
        }
        app.exit(status);
    });
    return app.exec();
}
