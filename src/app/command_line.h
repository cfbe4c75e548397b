#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// What the command line asks for. Parsing never prints or exits: the caller
// shows `output` (standard output for help and version, standard error for
// a failure) and ends with `exitCode` unless the action is Run.
struct CommandLine
{
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    Action action = Action::Run;
    QString renderer; // the --renderer value; empty when not given
    bool verbose = false;
    // Simulated sources only (detection, device figures, Wi-Fi), never the device's.
    bool demo = false;
    // The signature database folder (--signatures); empty for the engine's own.
    QString signatureFolder;
    // The scanner daemon's socket (--clamd); empty for the one its configuration names.
    QString clamdSocket;
    // Files and folders to scan at once (--scan PATH...); absolute, in the order given.
    QStringList scanPaths;
    // Run without a window, as the background guard (--background).
    bool background = false;
    QString output;
    int exitCode = 0;
    QStringList unknownOptions; // options the parser does not know (a failure)
};

// The exit code of a command line that cannot be used.
inline constexpr int kUsageExitCode = 2;

// Parses the app's arguments (the program name first), with the application
// name and version set on the application object. Qt's own options (-platform
// and the like) are unknown options until QGuiApplication has taken them out.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace ostrel
