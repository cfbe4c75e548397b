#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace ostrel {

namespace platform {
class InstanceServer;
}

// How a start of the app settles with the one that may run already: it
// serves the hand-over socket itself, or hands its files to scan to the app
// that serves it and ends, or runs without serving (see
// platform/instance_channel.h).
struct InstanceStart
{
    enum class Outcome {
        // This start claimed the socket and listens: `server`, for the app.
        Serve,
        // Another app serves (or the socket cannot be made): this one runs
        // its own window and scans its own files; `message`, when not empty,
        // is for the terminal.
        RunAlone,
        // The app that serves took this start's files: this start ends.
        HandedOver,
    };
    Outcome outcome = Outcome::RunAlone;
    std::unique_ptr<platform::InstanceServer> server;
    QString message;
};

// Claims the socket at `socketPath` (none: run alone) or, when another app
// holds it and `scanPaths` are given, hands them over, waiting for that app to
// listen if it is starting at this very moment. Of starts that come at once,
// exactly one serves.
InstanceStart startInstance(const QString &socketPath, const QStringList &scanPaths);

} // namespace ostrel
