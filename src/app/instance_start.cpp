/*
 * Settles the start by trying to listen first and offering the paths to another app only when that
 * app holds the socket; the outcome stays RunAlone unless a branch changes it.
 */
#include "app/instance_start.h"

#include <QDebug>

#include "platform/instance_channel.h"

namespace ostrel {

InstanceStart startInstance(const QString &socketPath, const QStringList &scanPaths)
{
    InstanceStart start;
    if (socketPath.isEmpty())
        return start;
    auto server = std::make_unique<platform::InstanceServer>();
    bool listening = server->listen(socketPath);
    // Twice at most: the app that held the claim may have been ending.
    for (int attempt = 0; attempt < 2 && !listening && server->anotherServes() && !scanPaths.isEmpty(); ++attempt) {
        const platform::HandOver handOver =
            platform::handOverScanPaths(socketPath, scanPaths, platform::kHandOverTimeout, /*awaitListener=*/true);
        if (handOver == platform::HandOver::Delivered) {
            start.outcome = InstanceStart::Outcome::HandedOver;
            return start;
        }
        if (handOver == platform::HandOver::Failed) {
            start.message = QStringLiteral("The running Ostrel Security did not take the paths; this window scans them");
            return start;
        }
        // The paths were neither delivered nor refused, so the claim is tried again; success ends
        // the loop and this start serves.
        listening = server->listen(socketPath);
    }
    if (!listening) {
        // Another app serving is an ordinary case, for instance when this start has no paths, so
        // only other failures to listen are logged.
        if (!server->anotherServes())
            qWarning().noquote() << "Scan requests of later starts are not taken:" << server->errorString();
        return start;
    }
    start.outcome = InstanceStart::Outcome::Serve;
    start.server = std::move(server);
    return start;
}

} // namespace ostrel
