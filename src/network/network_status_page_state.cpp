#include "network/network_status_page_state.h"

#include <algorithm>

#include "core/display_text.h"
#include "platform/clipboard.h"
#include "ui/snack_bar.h"

namespace ostrel::network {

namespace {

template<typename T>
QVariantList toVariantList(const QList<T> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace

NetworkStatusPageState::NetworkStatusPageState(QObject *parent)
    : QObject(parent)
{
    loadSavedNetworks();
}

void NetworkStatusPageState::loadSavedNetworks()
{
    m_saved = sampleSavedNetworks(QDateTime::currentDateTime());
    emit savedNetworksChanged();
}

void NetworkStatusPageState::scanForNetworks()
{
    if (m_scanning || m_closed)
        return;
    setScanning(true);
    delete m_scan; // the previous scan's later updates end here
    m_scan = m_services->wifi->startScan(this);
    connect(m_scan, &WifiScan::finished, this, &NetworkStatusPageState::finishScan);
    connect(m_scan, &WifiScan::updated, this, [this](const QList<WiFiNetwork> &networks) {
        if (m_closed)
            return;
        showNetworks(networks, false);
        takeConnectionFrom(networks);
    });
}

void NetworkStatusPageState::finishScan(const WifiScanOutcome &outcome)
{
    if (m_closed)
        return;
    switch (outcome.kind) {
    case WifiScanOutcome::Kind::Networks: m_scanResult = ScanResult::Found; break;
    case WifiScanOutcome::Kind::NoAdapter: m_scanResult = ScanResult::NoAdapter; break;
    case WifiScanOutcome::Kind::TimedOut: m_scanResult = ScanResult::TimedOut; break;
    }
    showNetworks(outcome.networks, outcome.simulated);
    // A scan of the device also tells which network it is on (none without an
    // adapter); the samples and a scan that timed out tell nothing.
    if (outcome.kind == WifiScanOutcome::Kind::NoAdapter
        || (outcome.kind == WifiScanOutcome::Kind::Networks && !outcome.simulated)) {
        takeConnectionFrom(outcome.networks);
    } else if (outcome.serviceMissing) {
        setConnection({WifiConnection::Kind::ServiceMissing, std::nullopt});
    }
    setScanning(false);
    if (m_scanResult == ScanResult::Found)
        showSnackBar(tr("Found %n network(s)", nullptr, int(m_networks.size())));
}

void NetworkStatusPageState::showNetworks(const QList<WiFiNetwork> &networks, bool simulated)
{
    m_networks = networks;
    m_simulated = simulated;
    emit networksChanged();
}

void NetworkStatusPageState::takeConnectionFrom(const QList<WiFiNetwork> &networks)
{
    const auto connected = std::find_if(networks.cbegin(), networks.cend(),
                                        [](const WiFiNetwork &network) { return network.isConnected(); });
    setConnection({WifiConnection::Kind::Known,
                   connected == networks.cend() ? std::nullopt : std::optional<WiFiNetwork>(*connected)});
}

void NetworkStatusPageState::readConnection()
{
    if (m_closed)
        return;
    const QPointer<NetworkStatusPageState> self(this);
    m_services->wifi->readConnection(this, [self](const WifiConnection &connection) {
        if (self && !self->m_closed)
            self->setConnection(connection);
    });
}

void NetworkStatusPageState::setConnection(const WifiConnection &connection)
{
    const ConnectionState state = connection.kind == WifiConnection::Kind::ServiceMissing
                                      ? ConnectionState::NetworkManagerMissing
                                  : connection.kind == WifiConnection::Kind::Unreadable ? ConnectionState::Unreadable
                                                                                        : ConnectionState::Known;
    if (m_connected == connection.network && m_connectionState == state)
        return;
    m_connected = connection.network;
    m_connectionState = state;
    emit connectedNetworkChanged();
}

QVariant NetworkStatusPageState::connectedNetworkVariant() const
{
    return m_connected ? QVariant::fromValue(*m_connected) : QVariant();
}

void NetworkStatusPageState::setScanning(bool scanning)
{
    if (m_scanning == scanning)
        return;
    m_scanning = scanning;
    emit isScanningChanged();
}

void NetworkStatusPageState::refresh()
{
    if (m_closed || service()->isTestingSpeed())
        return;
    readConnection();
    const QPointer<NetworkStatusPageState> self(this);
    service()->testNetworkSpeed([self] {
        if (self && !self->m_closed)
            self->showSnackBar(tr("Network status refreshed"));
    });
}

bool NetworkStatusPageState::runSpeedTest()
{
    if (m_closed || service()->isTestingSpeed())
        return false;
    const QPointer<NetworkStatusPageState> self(this);
    service()->testNetworkSpeed([self] {
        if (!self || self->m_closed)
            return;
        emit self->speedTestFinished();
        const NetworkStatus status = self->service()->currentStatus();
        self->showSnackBar(speedTestMessage(status.downloadSpeed(), status.latency()));
    });
    return true;
}

void NetworkStatusPageState::close()
{
    m_closed = true;
    delete m_scan;
}

void NetworkStatusPageState::showSnackBar(const QString &text) const
{
    if (m_closed)
        return;
    m_services->snackBar->show({text, SnackBar::Info});
}

QVariant NetworkStatusPageState::savedNetworkFor(const QString &ssid) const
{
    const auto found = findSavedNetwork(m_saved, ssid);
    return found ? QVariant::fromValue(*found) : QVariant();
}

void NetworkStatusPageState::connectToNetwork(const WiFiNetwork &network) const
{
    showSnackBar(network.isConnected() ? tr("Already connected")
                                       : tr("Connecting to %1...").arg(revealBidiControls(network.ssid())));
}

void NetworkStatusPageState::copyNetworkInfo(const WiFiNetwork &network) const
{
    if (m_closed)
        return;
    m_services->clipboard->setText(networkDetailsText(network));
    showSnackBar(tr("Network details copied"));
}

void NetworkStatusPageState::connectToSavedNetwork(const SavedWiFiNetwork &network) const
{
    showSnackBar(tr("Connecting to %1...").arg(revealBidiControls(network.ssid())));
}

void NetworkStatusPageState::copyPassword(const SavedWiFiNetwork &network) const
{
    if (m_closed)
        return;
    m_services->clipboard->setText(network.password());
    showSnackBar(tr("Password copied to clipboard"));
}

void NetworkStatusPageState::shareQrCode() const
{
    showSnackBar(tr("QR Code generation (not implemented)"));
}

QString NetworkStatusPageState::nameError(const QString &name) const
{
    return networkNameError(name, m_saved);
}

QString NetworkStatusPageState::passwordError(const QString &password, const QString &security) const
{
    return networkPasswordError(password, security);
}

bool NetworkStatusPageState::addNetwork(const QString &ssid, const QString &password, const QString &security,
                                        const QString &frequency, bool autoConnect)
{
    if (m_closed || !nameError(ssid).isEmpty() || !passwordError(password, security).isEmpty()
        || !securityChoices().contains(security) || !bandChoices().contains(frequency)) {
        return false;
    }
    const QString name = ssid.trimmed();
    m_saved.append(SavedWiFiNetwork(name, password, security, frequency, QDateTime::currentDateTime(), autoConnect));
    emit savedNetworksChanged();
    showSnackBar(tr("Network \"%1\" added successfully").arg(revealBidiControls(name)));
    return true;
}

bool NetworkStatusPageState::forgetSavedNetwork(int index, const QString &ssid)
{
    if (m_closed || index < 0 || index >= m_saved.size() || m_saved.at(index).ssid() != ssid)
        return false;
    m_saved.removeAt(index);
    emit savedNetworksChanged();
    showSnackBar(tr("Network forgotten"));
    return true;
}

QVariantList NetworkStatusPageState::networksVariant() const
{
    return toVariantList(m_networks);
}

QVariantList NetworkStatusPageState::savedNetworksVariant() const
{
    return toVariantList(m_saved);
}

} // namespace ostrel::network
