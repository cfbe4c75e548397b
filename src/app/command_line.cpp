/*
 * Turns the argument list into a CommandLine in one function: the options are declared, Qt's
 * parser splits the list, then a chain of checks follows in which the first that applies decides
 * the result. Help and version come before the checks on the other options, so they answer even
 * beside a combination that would be refused. The flags, folder, socket and paths are copied only
 * once every check has passed, so a failed result carries its message and exit code but none of
 * these.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include "app/renderer_choice.h"

namespace ostrel {

CommandLine parseCommandLine(const QStringList &arguments)
{
    // Gives software|opengl for the help text; the names come from the same code that checks the
    // value, so the two cannot drift apart.
    const QString choices = rendererOptionValues().join(QLatin1Char('|'));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Device scans, threat review, network status and device performance."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The third argument, a value name, is what makes an option take a value; the options without
    // one are plain flags.
    const QCommandLineOption renderer(
        QStringLiteral("renderer"),
        QStringLiteral("Draws with Qt Quick's %1 renderer instead of the one chosen for this machine.").arg(choices),
        QStringLiteral("name"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Says at start which renderer draws and why, how the first network reading went, "
                                                    "and which detector scans and why."));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Shows simulated detection, device figures and Wi-Fi networks instead of this device's."));
    const QCommandLineOption signatures(QStringLiteral("signatures"),
                                        QStringLiteral("Loads the signature database from this folder instead of the engine's own."),
                                        QStringLiteral("folder"));
    const QCommandLineOption clamd(QStringLiteral("clamd"),
                                   QStringLiteral("Scans through the scanner daemon (clamd) listening on this local socket, "
                                                  "instead of the one its configuration names."),
                                   QStringLiteral("socket"));
    const QCommandLineOption scan(QStringLiteral("scan"), QStringLiteral("Scans the given files and folders at once."));
    const QCommandLineOption background(
        QStringLiteral("background"),
        QStringLiteral("Runs without a window as the background guard (one per user): real-time protection while "
                       "its setting is on and a signature database loads; ends once no background setting is on."));
    parser.addOption(renderer);
    parser.addOption(verbose);
    parser.addOption(demo);
    parser.addOption(signatures);
    parser.addOption(clamd);
    parser.addOption(scan);
    parser.addOption(background);
    parser.addPositionalArgument(QStringLiteral("paths"), QStringLiteral("The files and folders --scan scans."), QStringLiteral("[paths...]"));

    CommandLine result;
    // Works on the shared result and returns a copy of it, so whatever was filled in before the
    // call, such as unknownOptions, reaches the caller too.
    const auto fail = [&](const QString &message) {
        result.action = CommandLine::Action::Fail;
        result.output = QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), message);
        result.exitCode = kUsageExitCode;
        return result;
    };
    // Unlike process(), parse() neither prints nor exits, which leaves both to the caller.
    if (!parser.parse(arguments)) {
        result.unknownOptions = parser.unknownOptionNames();
        return fail(parser.errorText() + QStringLiteral("\nSee --help for the options."));
    }
    // Qt registers --help-all together with --help, but the option it returns stands for --help
    // alone, so the other is asked for by name.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Action::ShowHelp;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
        result.output = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        return result;
    }
    if (!parser.isSet(scan) && !parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'\nSee --help for the options.").arg(parser.positionalArguments().constFirst()));
    result.renderer = parser.value(renderer);
    // Asking isSet as well tells an absent option from an empty value: --renderer= fails here,
    // while no option leaves the string empty and passes. The comparison is exact, so OpenGL with
    // capitals is refused.
    if (parser.isSet(renderer) && !rendererFromOptionValue(result.renderer))
        return fail(QStringLiteral("unknown renderer '%1'; choose one of: %2")
                        .arg(result.renderer, rendererOptionValues().join(QStringLiteral(", "))));
    // The flag takes no value itself; its paths are the positional arguments, wherever they stand.
    // With --scan a --verbose b, both a and b are scanned.
    if (parser.isSet(scan) && parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("--scan needs at least one file or folder\nSee --help for the options."));
    if (parser.isSet(background) && parser.isSet(scan))
        return fail(QStringLiteral("--background scans no paths; use --scan without it\nSee --help for the options."));
    // An empty folder would read as "not given" further on, and the user's option would be dropped
    // silently.
    if (parser.isSet(signatures) && parser.value(signatures).isEmpty())
        return fail(QStringLiteral("--signatures needs a folder\nSee --help for the options."));
    if (parser.isSet(clamd) && parser.value(clamd).isEmpty())
        return fail(QStringLiteral("--clamd needs a socket\nSee --help for the options."));
    result.verbose = parser.isSet(verbose);
    result.demo = parser.isSet(demo);
    result.background = parser.isSet(background);
    if (parser.isSet(signatures))
        result.signatureFolder = QFileInfo(parser.value(signatures)).absoluteFilePath();
    if (parser.isSet(clamd))
        result.clamdSocket = parser.value(clamd); // as given: a socket path has a short length limit
    // Relative paths are resolved against this process's working directory, since another process
    // could read them differently: docs/a.txt given in /srv becomes /srv/docs/a.txt. Repeated
    // paths are kept here.
    const QStringList paths = parser.positionalArguments();
    for (const QString &path : paths)
        result.scanPaths.append(QFileInfo(path).absoluteFilePath());
    return result;
}

} // namespace ostrel
