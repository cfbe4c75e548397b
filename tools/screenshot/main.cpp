// Starts the app as its main() does, opens a chosen screen in a chosen theme,
// waits for it to settle and writes a PNG of the window.
//
//   ostrel-screenshot --screen home --theme dark --out home-dark.png
//
// Screens are the route names of Routes.qml (splash, intro, home, scan, tests,
// networkStatus, devicePerformance). --eval runs a QML expression in the root
// window's context after the screen opened (e.g. to open a dialog).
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

#include "app/app_theme.h"
#include "app/startup.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

namespace {

bool evaluate(QObject *root, const QString &code)
{
    QQmlExpression expression(qmlContext(root), root, code);
    expression.evaluate();
    if (expression.hasError()) {
        QTextStream(stderr) << "ostrel-screenshot: " << expression.error().toString() << Qt::endl;
        return false;
    }
    return true;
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
    parser.process(app);

    ostrel::configureApplication(app);
    ostrel::awaitNetworkService();

    QQmlApplicationEngine engine;
    if (!ostrel::loadRoot(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    const QStringList size = parser.value("size").split('x');
    if (size.size() == 2)
        window->resize(size[0].toInt(), size[1].toInt());

    const QString screen = parser.value("screen");
    if (screen != QLatin1String("splash")
        && !evaluate(window, QStringLiteral("stack.replace(null, Routes.%1, {}, StackView.Immediate)").arg(screen)))
        return 1;

    const QString theme = parser.value("theme");
    const auto mode = theme == QLatin1String("dark") ? ostrel::AppTheme::Dark
                      : theme == QLatin1String("system") ? ostrel::AppTheme::System
                                                          : ostrel::AppTheme::Light;
    // The splash puts the theme back to light after its first frame; apply the
    // requested mode after that, as a user would.
    QTimer::singleShot(300, window, [&] {
        ostrel::AppTheme::instance()->setThemeMode(mode);
        if (parser.isSet("eval"))
            evaluate(window, parser.value("eval"));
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
