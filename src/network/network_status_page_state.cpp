#include "network/network_status_page_state.h"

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
    m_scanTimer.setSingleShot(true);
    m_scanTimer.setInterval(kScanDuration);
    connect(&m_scanTimer, &QTimer::timeout, this, &NetworkStatusPageState::finishScan);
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
    m_scanTimer.start();
}

void NetworkStatusPageState::finishScan()
{
    if (m_closed)
        return;
    m_networks = simulatedScanResult();
    emit networksChanged();
    setScanning(false);
    showSnackBar(tr("Found %1 networks").arg(m_networks.size()));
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
    m_scanTimer.stop();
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
                                       : tr("Connecting to %1...").arg(network.ssid()));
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
    showSnackBar(tr("Connecting to %1...").arg(network.ssid()));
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
    showSnackBar(tr("Network \"%1\" added successfully").arg(name));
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
