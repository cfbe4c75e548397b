/*
 * Backs a Wi-Fi screen by turning its actions into service calls and the answers into list
 * updates, signals and short messages. Requests start asynchronous work, and each answer passes a
 * closed check before it changes state or shows a message. Network lists and the current
 * connection are replaced through small setters that store everything first and signal afterwards.
 * Saved entries are either samples held in memory or system profiles keyed by their path, and that
 * difference decides whether an action reaches the system or stays local. Set-up has to call
 * loadSavedNetworks() to move from samples to profiles, and close() ends the work for good.
 */
#include "network/network_status_page_state.h"

#include <QUuid>
#include <algorithm>

#include "core/display_text.h"
#include "network/wifi_share_code.h"
#include "platform/clipboard.h"
#include "ui/snack_bar.h"

namespace ostrel::network {

namespace {

// Wraps each element in a QVariant so that QML can read the list as an array. The result is a
// copy, so a view holding it sees later changes only by reading the property again after its
// change signal.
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
    // The samples until set-up asks for the system's profiles (the services
    // cannot be reached from here).
    m_saved = sampleSavedNetworks(QDateTime::currentDateTime());
}

void NetworkStatusPageState::loadSavedNetworks()
{
    // The samples go in before the system is asked, so the list has content while the answer is
    // pending and needs no restoring if the answer is an error. Until the real list arrives,
    // m_savedSimulated stays true, and profileChanged and profileRemoved ignore what they are
    // told.
    m_saved = sampleSavedNetworks(QDateTime::currentDateTime());
    m_savedSimulated = true;
    // A closed page is treated as having no profile source: it gets the samples and starts no
    // watch.
    NetworkManagerProfiles *source = m_closed ? nullptr : profiles();
    m_savedLoading = source != nullptr;
    emit savedNetworksChanged();
    if (!source)
        return;
    delete m_profileWatch; // a reading or watch of an earlier load ends here
    m_profileWatch = new QObject(this);
    // Listening starts first, so no change falls between the list and the watch.
    source->watch(
        m_profileWatch,
        [this](const QString &path, const std::optional<SavedWiFiNetwork> &entry) { profileChanged(path, entry); },
        [this](const QString &path) { profileRemoved(path); });
    // The watch object is the context of this request as well as of the watch, so deleting it on a
    // reload or in close() ends both together.
    source->list(m_profileWatch, [this](const platform::BusAnswer<QList<SavedWiFiNetwork>> &answer) {
        if (m_closed)
            return;
        if (answer.error) {
            writeDiagnostic(m_services->wifi->diagnosticOutput(),
                            QStringLiteral("Saved Wi-Fi networks: NetworkManager cannot be asked, showing the "
                                           "sample networks: ")
                                + answer.error->text);
            delete m_profileWatch;
            m_profileWatch = nullptr;
            m_savedLoading = false;
            emit savedNetworksChanged();
            return;
        }
        showSystemList(answer.value);
    });
}

// Null means there are no system profiles to work with, either because there is no Wi-Fi source or
// because it offers none. Callers test for it before they use the result.
NetworkManagerProfiles *NetworkStatusPageState::profiles() const
{
    return m_services->wifi ? m_services->wifi->profiles() : nullptr;
}

void NetworkStatusPageState::showSystemList(const QList<SavedWiFiNetwork> &entries)
{
    // All three fields change before the one signal, because savedNetworks, savedSimulated and
    // savedLoading share it. Clearing m_savedSimulated is also what lets later profile changes
    // through.
    m_saved = entries;
    m_savedSimulated = false;
    m_savedLoading = false;
    emit savedNetworksChanged();
}

// Merges one announced change into the list by profile path. A known path with an entry is
// replaced in place and keeps its index, an unknown path with an entry is appended, and a known
// path without an entry is erased. An unknown path without an entry changes nothing and sends no
// signal.
void NetworkStatusPageState::profileChanged(const QString &path, const std::optional<SavedWiFiNetwork> &entry)
{
    if (m_closed || m_savedSimulated)
        return;
    const auto found = std::find_if(m_saved.begin(), m_saved.end(),
                                    [&path](const SavedWiFiNetwork &saved) { return saved.profilePath() == path; });
    if (found == m_saved.end() && !entry)
        return;
    if (found == m_saved.end())
        m_saved.append(*entry);
    else if (entry)
        *found = *entry;
    else
        m_saved.erase(found); // no longer a Wi-Fi profile
    emit savedNetworksChanged();
}

void NetworkStatusPageState::profileRemoved(const QString &path)
{
    if (m_closed || m_savedSimulated)
        return;
    // The signal depends on the count removed, so a second report of the same path is silent. That
    // happens when forgetSavedNetwork has already taken the entry out before the watch reports the
    // removal.
    const auto removed = m_saved.removeIf([&path](const SavedWiFiNetwork &saved) { return saved.profilePath() == path; });
    if (removed > 0)
        emit savedNetworksChanged();
}

// The closed check sits here, so asynchronous answers may call this without testing m_closed
// themselves.
void NetworkStatusPageState::showError(const QString &text) const
{
    if (m_closed)
        return;
    m_services->snackBar->show({text, SnackBar::Error});
}

// Announces the attempt, then turns its single result into one message. The name is captured by
// value because the caller's string may be gone when the attempt ends.
void NetworkStatusPageState::follow(ConnectAttempt *attempt, const QString &networkName)
{
    // Messages show the name with its direction controls written out.
    const QString ssid = revealBidiControls(networkName);
    showSnackBar(tr("Connecting to %1...").arg(ssid));
    connect(attempt, &ConnectAttempt::finished, this, [this, ssid](ConnectResult result) {
        if (m_closed)
            return;
        switch (result) {
        case ConnectResult::Connected:
            m_services->snackBar->show({tr("Connected to %1").arg(ssid), SnackBar::Success});
            // Asks for the connection again so that connectedNetwork catches up with the new
            // network without waiting for a scan.
            readConnection();
            return;
        case ConnectResult::WrongPassword: showError(tr("Wrong password for %1").arg(ssid)); return;
        case ConnectResult::OutOfRange: showError(tr("%1 is out of range").arg(ssid)); return;
        case ConnectResult::Refused: showError(tr("The system refused the change")); return;
        case ConnectResult::NoAdapter: showError(tr("There is no Wi-Fi adapter to connect with")); return;
        case ConnectResult::TimedOut: showError(tr("Connecting to %1 took too long").arg(ssid)); return;
        // These two leave the switch and reach the general message below; the other results return
        // with their own.
        case ConnectResult::Failed:
        case ConnectResult::Pending: break;
        }
        showError(tr("Could not connect to %1").arg(ssid));
    });
}

void NetworkStatusPageState::scanForNetworks()
{
    if (m_scanning || m_closed)
        return;
    // Set before the scan starts, so a second call made in the meantime returns at the check
    // above.
    setScanning(true);
    delete m_scan; // the previous scan's later updates end here
    m_scan = m_services->wifi->startScan(this);
    connect(m_scan, &WifiScan::finished, this, &NetworkStatusPageState::finishScan);
    // Updates carry readings of the device, so the list is marked as not simulated and the
    // connection is taken from it. They leave m_scanResult and m_scanning alone, which only
    // finishScan settles.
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
    // The result is stored before showNetworks, because networksChanged also announces scanResult.
    // In the other order, a view would read the new list with the previous scan's result.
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
        // Reached only for samples or a timeout. If the service is not reported missing either,
        // the connection known before the scan is kept.
        setConnection({WifiConnection::Kind::ServiceMissing, std::nullopt});
    }
    setScanning(false);
    // An empty scan still counts as Found and reports 0 networks. The other results give no
    // message here and show only through scanResult.
    if (m_scanResult == ScanResult::Found)
        showSnackBar(tr("Found %n network(s)", nullptr, int(m_networks.size())));
}

void NetworkStatusPageState::showNetworks(const QList<WiFiNetwork> &networks, bool simulated)
{
    m_networks = networks;
    m_simulated = simulated;
    emit networksChanged();
}

// The first entry marked as connected wins. With none, the state is still Known and the network is
// empty, which means the device is on no Wi-Fi network, as opposed to the connection being
// unknown.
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
    // The answer may come after this object is destroyed. The guarded pointer is then null and the
    // answer is dropped before any member is touched.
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
    // Both parts are compared because either can change alone. Going from Known with no network to
    // NetworkManagerMissing leaves the network empty, yet the view must hear of it. Repeated scan
    // updates with the same connection send no signal.
    if (m_connected == connection.network && m_connectionState == state)
        return;
    m_connected = connection.network;
    m_connectionState = state;
    emit connectedNetworkChanged();
}

QVariant NetworkStatusPageState::connectedNetworkVariant() const
{
    // An invalid QVariant is what QML reads as undefined.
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
    // The test is on the service's own state, so refresh and runSpeedTest shut each other out, and
    // so does a measurement started elsewhere on the same service.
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
        // The signal goes first so that the view can end its progress dialog before the result
        // message appears. The figures are read only now, when the measurement is over.
        emit self->speedTestFinished();
        const NetworkStatus status = self->service()->currentStatus();
        self->showSnackBar(speedTestMessage(status.downloadSpeed(), status.latency()));
    });
    return true;
}

void NetworkStatusPageState::close()
{
    // Set before the deletions, so anything that runs because of them already finds the page
    // closed. The flag is never cleared again.
    m_closed = true;
    delete m_scan;
    delete m_profileWatch;
    // m_scan is a QPointer and clears itself on deletion, but this is a plain pointer. Left as it
    // was, a second close() would delete the same object twice.
    m_profileWatch = nullptr;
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

// Picks the least demanding way to connect: a saved profile first, then a new profile for an open
// network, and last a request for the password. The view answers passwordNeeded by calling
// connectWithPassword.
void NetworkStatusPageState::connectToNetwork(const WiFiNetwork &network)
{
    NetworkManagerProfiles *source = profiles();
    // While samples are shown, which includes the time the profiles are still being read, only a
    // message appears and no attempt starts.
    if (network.isConnected() || !source || m_savedSimulated || m_closed) {
        showSnackBar(network.isConnected() ? tr("Already connected")
                                           : tr("Connecting to %1...").arg(revealBidiControls(network.ssid())));
        return;
    }
    // A saved entry without a profile path has nothing the system could start, so it falls through
    // to the steps below.
    if (const auto saved = findSavedNetwork(m_saved, network.ssid()); saved && !saved->profilePath().isEmpty()) {
        follow(source->connectProfile(saved->profilePath()), network.ssid());
        return;
    }
    if (network.security() == kOpenSecurity) {
        connectWithPassword(network.ssid(), QString(), kOpenSecurity, network.isHidden());
        return;
    }
    emit passwordNeeded(network);
}

bool NetworkStatusPageState::connectWithPassword(const QString &ssid, const QString &password, const QString &security,
                                                 bool hidden)
{
    NetworkManagerProfiles *source = profiles();
    // An empty passwordError text means the password is valid for that security type, so any text
    // at all refuses the request.
    if (m_closed || !source || ssid.isEmpty() || !passwordError(password, security).isEmpty())
        return false;
    // Each new profile gets a fresh UUID, written without braces. Unlike in saveNetwork, the name
    // is not trimmed: it must match the network's own name, and spaces are part of an SSID.
    const auto settings = newProfileSettings(ssid, password, security, QStringLiteral("Auto"), true, hidden,
                                             QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!settings) {
        showError(tr("Enterprise networks are added in the system's network settings"));
        return false;
    }
    follow(source->connectNew(*settings, ssid.toUtf8()), ssid);
    return true;
}

void NetworkStatusPageState::copyNetworkInfo(const WiFiNetwork &network) const
{
    if (m_closed)
        return;
    m_services->clipboard->setText(networkDetailsText(network));
    showSnackBar(tr("Network details copied"));
}

void NetworkStatusPageState::connectToSavedNetwork(const SavedWiFiNetwork &network)
{
    NetworkManagerProfiles *source = profiles();
    // The profile path alone decides here. An entry that exists only in the list gets the message
    // and no attempt.
    if (!source || network.profilePath().isEmpty() || m_closed) {
        showSnackBar(tr("Connecting to %1...").arg(revealBidiControls(network.ssid())));
        return;
    }
    follow(source->connectProfile(network.profilePath()), network.ssid());
}

void NetworkStatusPageState::revealPassword(const SavedWiFiNetwork &network)
{
    NetworkManagerProfiles *source = profiles();
    if (m_closed)
        return;
    // In these cases there is nothing to ask the system for, so the password held in the entry is
    // sent at once, through the same signal as the asynchronous answer.
    if (!source || network.profilePath().isEmpty() || network.security() == kOpenSecurity) {
        emit passwordRevealed(network.profilePath(), network.password());
        return;
    }
    // Copied because the entry is only borrowed for this call. The path also goes out with the
    // signals, so the view can match an answer to the entry it asked about.
    const QString path = network.profilePath();
    source->readPassword(this, path, [this, path](const std::optional<QString> &password) {
        if (m_closed)
            return;
        if (password) {
            emit passwordRevealed(path, *password);
            return;
        }
        showError(tr("The system did not share the password"));
        emit passwordRefused(path);
    });
}

void NetworkStatusPageState::copyRevealedPassword(const QString &password) const
{
    if (m_closed)
        return;
    m_services->clipboard->setText(password);
    showSnackBar(tr("Password copied to clipboard"));
}

void NetworkStatusPageState::setAutoConnect(const SavedWiFiNetwork &network, bool autoConnect)
{
    NetworkManagerProfiles *source = profiles();
    if (m_closed || !source || network.profilePath().isEmpty())
        return;
    // The list follows the profile's Updated announcement.
    source->setAutoConnect(this, network.profilePath(), autoConnect, [this](const std::optional<platform::BusError> &error) {
        if (error)
            showError(tr("The system refused the change"));
    });
}

// The password is a separate argument, so one obtained through revealPassword can be used in place
// of the entry's own.
QString NetworkStatusPageState::shareCodeText(const SavedWiFiNetwork &network, const QString &password) const
{
    const auto text = wifiShareCodeText(network.ssid(), password, network.security(), network.isHidden());
    if (!text) {
        showError(tr("A QR code cannot carry this network's sign-in"));
        return QString();
    }
    return *text;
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
    return saveNetwork(ssid, password, security, frequency, autoConnect, false);
}

bool NetworkStatusPageState::saveNetwork(const QString &ssid, const QString &password, const QString &security,
                                         const QString &frequency, bool autoConnect, bool hidden)
{
    // The form rules are checked again here, so a caller that skipped nameError or passwordError
    // cannot add a refused entry. Security and band must also be among the offered choices.
    if (m_closed || !nameError(ssid).isEmpty() || !passwordError(password, security).isEmpty()
        || !securityChoices().contains(security) || !bandChoices().contains(frequency)) {
        return false;
    }
    const QString name = ssid.trimmed();
    // A system profile is created only when the list shown is the system's. While samples are
    // shown, the new entry goes into the list in memory, even if a source exists.
    if (NetworkManagerProfiles *source = profiles(); source && !m_savedSimulated) {
        const auto settings = newProfileSettings(name, password, security, frequency, autoConnect, hidden,
                                                 QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (!settings) {
            showError(tr("Enterprise networks are added in the system's network settings"));
            return false;
        }
        // The list follows the profile's NewConnection announcement.
        source->add(this, *settings, [this, name](const std::optional<platform::BusError> &error) {
            if (error)
                showError(tr("The system refused the change"));
            else
                showSnackBar(tr("Network \"%1\" added successfully").arg(name));
        });
        return true;
    }
    m_saved.append(SavedWiFiNetwork(name, password, security, frequency, QDateTime::currentDateTime(), autoConnect));
    emit savedNetworksChanged();
    showSnackBar(tr("Network \"%1\" added successfully").arg(revealBidiControls(name)));
    return true;
}

bool NetworkStatusPageState::forgetSavedNetwork(int index, const QString &ssid)
{
    // The list may have changed while the user was confirming. If index 2 was chosen and an
    // earlier entry has since been removed, index 2 now holds the next one. Its differing name
    // makes this return false instead of forgetting the wrong network.
    if (m_closed || index < 0 || index >= m_saved.size() || m_saved.at(index).ssid() != ssid)
        return false;
    if (const QString path = m_saved.at(index).profilePath(); !path.isEmpty() && profiles()) {
        profiles()->forget(this, path, [this, path](const std::optional<platform::BusError> &error) {
            if (m_closed)
                return;
            if (error) {
                showError(tr("The system refused the change"));
                return;
            }
            // Removal goes by path, not by the index checked earlier, because positions may have
            // shifted before the answer came.
            profileRemoved(path);
            showSnackBar(tr("Network forgotten"));
        });
        return true;
    }
    // Entries without a system profile live only in this list, so removing them is immediate and
    // needs no answer.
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
