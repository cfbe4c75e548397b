// CPU time of the whole app (user + sys, all threads) divided by wall time:
// first resting on the home dashboard, then with the device performance screen
// open, in one run. Run it under Xvfb in a loopback-only namespace:
//
//   bench/performance/run_cpu_bench.sh [seconds per phase] [--renderer software|opengl]
//
// The renderer is the one the app chooses unless --renderer names one; the
// first line says which. Frames counts the frames the window rendered in each phase.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "qml_eval.h"
#include <atomic>
#include <chrono>
#include <sys/resource.h>

#include "app/application.h"
#include "app/startup.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

namespace {

using namespace std::chrono_literals;

constexpr auto kDefaultPhase = 30s;
// Time for a screen to settle (first frames, fade-in, transitions) before it is measured.
constexpr auto kSettle = 3s;
constexpr auto kEvalDelay = 500ms;

std::atomic<int> g_frames{0};

double cpuSeconds()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0.0;
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void idle(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Share
{
    double cpu;
    double wall;
    int frames;
    double percent() const { return wall > 0 ? cpu / wall * 100.0 : 0.0; }
};

Share measure(std::chrono::milliseconds duration)
{
    const double cpuStart = cpuSeconds();
    const int framesStart = g_frames.load();
    QElapsedTimer wall;
    wall.start();
    idle(duration);
    return {cpuSeconds() - cpuStart, double(wall.nsecsElapsed()) / 1e9, g_frames.load() - framesStart};
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString rendererOption;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--renderer")); at >= 0 && at + 1 < arguments.size()) {
        rendererOption = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const auto phase = !arguments.isEmpty() ? std::chrono::milliseconds(arguments.constFirst().toInt() * 1000)
                                            : std::chrono::milliseconds(kDefaultPhase);
    ostrel::configureApplication(app);
    QTextStream out(stdout);
    out << ostrel::describeRendererChoice(ostrel::applyRendererChoice(rendererOption)) << Qt::endl;
    ostrel::Application application;
    application.awaitNetwork();

    QQmlApplicationEngine engine;
    if (!application.load(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->resize(1280, 720);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { ++g_frames; }, Qt::DirectConnection);

    if (!evaluateInRoot(window, QStringLiteral("stack.replace(null, Routes.home, {}, StackView.Immediate)"), "bench"))
        return 1;
    idle(kSettle);
    const Share home = measure(phase);

    if (!evaluateInRoot(window, QStringLiteral("stack.push(Routes.devicePerformance)"), "bench"))
        return 1;
    // For experiments: a QML expression run in the root window once the screen
    // is open, e.g. to hide some of its cards and see what they cost.
    if (qEnvironmentVariableIsSet("BENCH_EVAL")) {
        idle(kEvalDelay);
        if (!evaluateInRoot(window, qEnvironmentVariable("BENCH_EVAL"), "bench"))
            return 1;
    }
    idle(kSettle);
    const Share screen = measure(phase);

    const auto line = [&](const char *name, const Share &share) {
        out << QStringLiteral("%1 cpu %2 s over %3 s wall = %4 % of one core, %5 frames")
                   .arg(QLatin1String(name), -22)
                   .arg(share.cpu, 0, 'f', 2)
                   .arg(share.wall, 0, 'f', 2)
                   .arg(share.percent(), 0, 'f', 2)
                   .arg(share.frames)
            << Qt::endl;
    };
    line("home dashboard:", home);
    line("performance screen:", screen);
    out << QStringLiteral("difference: %1 percentage points of one core (ratio x%2)")
               .arg(screen.percent() - home.percent(), 0, 'f', 2)
               .arg(home.percent() > 0 ? screen.percent() / home.percent() : 0.0, 0, 'f', 1)
        << Qt::endl;
    return 0;
}
