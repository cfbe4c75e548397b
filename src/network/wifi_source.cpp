/*
 * Provides the simulated Wi-Fi source and the output of diagnostic lines. Scans wait on the app
 * clock and connection readings on the event loop; both take the missing-service flag at the time
 * of the call, so changing it later does not alter an answer under way.
 */
#include "network/wifi_source.h"

#include <QTextStream>
#include <QTimer>

#include "core/app_clock.h"

namespace ostrel::network {

void WifiSource::setDiagnosticOutput(DiagnosticOutput output)
{
    m_output = std::move(output);
}

void writeDiagnostic(const WifiSource::DiagnosticOutput &output, const QString &line)
{
    if (output)
        output(line);
    else
        QTextStream(stdout) << line << Qt::endl;
}

SimulatedWifiSource::SimulatedWifiSource(QObject *parent) : WifiSource(parent) {}

WifiScan *SimulatedWifiSource::startScan(QObject *owner)
{
    // setClock() must come before the first scan; without a clock the program ends here.
    if (!clock())
        qFatal("A simulated Wi-Fi scan started without the app clock: AppServices hands it over");
    auto *scan = new WifiScan(owner);
    // The lambda keeps no pointer to the source: outcome() is static and the flag is a copy.
    clock()->singleShot(kScanDuration, scan, [scan, missing = m_networkManagerMissing] {
        WifiScanOutcome result = outcome();
        result.serviceMissing = missing;
        emit scan->finished(result);
    });
    return scan;
}

void SimulatedWifiSource::readConnection(QObject *context, ConnectionDone done)
{
    const WifiConnection connection{m_networkManagerMissing ? WifiConnection::Kind::ServiceMissing
                                                            : WifiConnection::Kind::Known,
                                    std::nullopt};
    QTimer::singleShot(0, context, [done, connection] { done(connection); });
}

WifiScanOutcome SimulatedWifiSource::outcome()
{
    return {WifiScanOutcome::Kind::Networks, simulatedScanResult(), true};
}

} // namespace ostrel::network
