// The baseline: a minimal Qt Quick Material window of the app's size.
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "probe_common.h"

// Loads a bare window from inline QML and hands it to the shared probe, which prints the
// first-frame and peak-memory figures and ends the event loop.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Must come before loadData, since the style is fixed once Controls is imported.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            width: 1280; height: 720; visible: true
            title: "Baseline"
            Label { anchors.centerIn: parent; text: "Hello" }
        })");
    if (engine.rootObjects().isEmpty())
        return 1;
    probe::reportFirstFrameAndQuit(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}
