#include "network/wifi_source.h"

#include <QTextStream>
#include <QTimer>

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
    auto *scan = new WifiScan(owner);
    finishLater(scan, kScanDuration);
    return scan;
}

void SimulatedWifiSource::readConnection(QObject *context, ConnectionDone done)
{
    QTimer::singleShot(0, context, [done] { done(std::nullopt); });
}

WifiScanOutcome SimulatedWifiSource::outcome()
{
    return {WifiScanOutcome::Kind::Networks, simulatedScanResult(), true};
}

void SimulatedWifiSource::finishLater(WifiScan *scan, std::chrono::milliseconds delay)
{
    QTimer::singleShot(delay, scan, [scan] { emit scan->finished(outcome()); });
}

} // namespace ostrel::network
