// The app's own start-up, step for step as in main(), instrumented: how long
// the network service's initialisation takes, when the first frame is on
// screen, and the peak resident memory shortly after.
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "app/startup.h"
#include "probe_common.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::configureApplication(app);
    const long long before = probe::monotonicNs();
    ostrel::awaitNetworkService();
    std::printf("network_init_ns %lld\n", probe::monotonicNs() - before);

    QQmlApplicationEngine engine;
    if (!ostrel::loadRoot(engine))
        return 1;
    probe::reportFirstFrameAndQuit(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}
