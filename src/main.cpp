#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include "app/command_line.h"
#include "app/startup.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::configureApplication(app);
    const ostrel::CommandLine command = ostrel::parseCommandLine(app.arguments());
    if (command.action != ostrel::CommandLine::Action::Run) {
        QTextStream(command.action == ostrel::CommandLine::Action::Fail ? stderr : stdout) << command.output;
        return command.exitCode;
    }

    const ostrel::RendererChoice renderer = ostrel::applyRendererChoice(command.renderer);
    if (command.verbose)
        QTextStream(stdout) << ostrel::describeRendererChoice(renderer) << Qt::endl;
    ostrel::awaitNetworkService(command.verbose);

    QQmlApplicationEngine engine;
    if (!ostrel::loadRoot(engine))
        return 1;
    return app.exec();
}
