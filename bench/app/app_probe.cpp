// The app's own start-up, step for step as in main(), instrumented: how long
// the network service's initialisation takes, when the first frame is on
// screen, and the peak resident memory shortly after.
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "app/application.h"
#include "app/startup.h"
#include "probe_common.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

int main(int argc, char *argv[])
{
    const long long start = probe::monotonicNs();
    QGuiApplication app(argc, argv);
    const long long appMade = probe::monotonicNs();
    ostrel::configureApplication(app);
    std::printf("phase_app_ns %lld\nphase_configure_ns %lld\n", appMade - start, probe::monotonicNs() - appMade);
    // The renderer as the app chooses it (an argument --renderer NAME overrides).
    const long long chooseStart = probe::monotonicNs();
    const QStringList arguments = app.arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--renderer"));
    const ostrel::RendererChoice renderer =
        ostrel::applyRendererChoice(option > 0 && option + 1 < arguments.size() ? arguments.at(option + 1) : QString());
    std::printf("phase_choose_renderer_ns %lld\nrenderer %s\n", probe::monotonicNs() - chooseStart,
                qPrintable(ostrel::rendererName(renderer.renderer)));
    const long long before = probe::monotonicNs();
    ostrel::Application application;
    application.awaitNetwork();
    std::printf("network_init_ns %lld\n", probe::monotonicNs() - before);

    QQmlApplicationEngine engine;
    const long long loadStart = probe::monotonicNs();
    if (!application.load(engine))
        return 1;
    std::printf("phase_load_root_ns %lld\n", probe::monotonicNs() - loadStart);
    probe::reportFirstFrameAndQuit(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}
