#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>

#include "app/application.h"
#include "app/command_line.h"
#include "app/instance_start.h"
#include "app/startup.h"
#include "platform/instance_channel.h"
#include "protection/guard_process.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

namespace {

// Prints what a command line that does not run the app asks for; its exit code.
int answer(const ostrel::CommandLine &command)
{
    QTextStream(command.action == ostrel::CommandLine::Action::Fail ? stderr : stdout) << command.output;
    return command.exitCode;
}

// The background guard (--background), until no background setting is on.
int runBackground(QCoreApplication &app, const ostrel::CommandLine &command)
{
    ostrel::setApplicationIdentity();
    ostrel::installTranslation(app, QLocale::system());
    std::function<void(const QString &)> output;
    if (command.verbose)
        output = [](const QString &line) { QTextStream(stdout) << line << Qt::endl; };
    return ostrel::protection::runGuard({.demo = command.demo,
                                         .signatureFolder = command.signatureFolder,
                                         .clamdSocket = command.clamdSocket,
                                         .output = output,
                                         .desktopEntry = ostrel::applicationId()});
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and a bad value are answered before the window system
    // is reached, so they work without a display. An unknown option may be one
    // of Qt's own, which only the GUI application object takes out. No early
    // QCoreApplication: a second application object in one process loses its
    // D-Bus connection, and with it the accessibility bus.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        ostrel::setApplicationIdentity();
        const ostrel::CommandLine command = ostrel::parseCommandLine(arguments);
        if (command.action != ostrel::CommandLine::Action::Run && command.unknownOptions.isEmpty())
            return answer(command);
        // The guard needs no window system: the one application object it
        // makes is a core one.
        if (command.action == ostrel::CommandLine::Action::Run && command.background) {
            QCoreApplication app(argc, argv);
            return runBackground(app, command);
        }
    }

    QGuiApplication app(argc, argv);
    ostrel::configureApplication(app);
    const ostrel::CommandLine command = ostrel::parseCommandLine(app.arguments());
    if (command.action != ostrel::CommandLine::Action::Run)
        return answer(command);
    // Qt's own options came with --background: the guard runs in this application object.
    if (command.background)
        return runBackground(app, command);

    // One app serves the socket through which later starts hand over their
    // files to scan: the one that claims it first, however close together
    // two starts come (see platform/instance_channel.h). A start that finds
    // it claimed hands its files to that app, if it has any, and ends; when
    // that app does not take them, this one scans them.
    ostrel::InstanceStart instance =
        ostrel::startInstance(ostrel::platform::instanceSocketPath(), command.scanPaths);
    if (instance.outcome == ostrel::InstanceStart::Outcome::HandedOver) {
        if (command.verbose)
            QTextStream(stdout) << "scan: the running window took the paths" << Qt::endl;
        return 0;
    }
    if (!instance.message.isEmpty())
        QTextStream(stderr) << instance.message << Qt::endl;

    const ostrel::RendererChoice renderer = ostrel::applyRendererChoice(command.renderer);
    if (command.verbose)
        QTextStream(stdout) << ostrel::describeRendererChoice(renderer) << Qt::endl;
    ostrel::Application application({.demo = command.demo,
                                     .verbose = command.verbose,
                                     .signatureFolder = command.signatureFolder,
                                     .clamdSocket = command.clamdSocket,
                                     .scanPaths = command.scanPaths,
                                     .runGuard = true});
    if (instance.server)
        application.acceptScanRequests(std::move(instance.server));
    application.awaitNetwork(command.verbose);

    QQmlApplicationEngine engine;
    if (!application.load(engine))
        return 1;
    return app.exec();
}
