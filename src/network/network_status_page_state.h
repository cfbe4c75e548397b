#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>

#include "core/services.h"
#include "network/network_service.h"
#include "network/network_manager_profiles.h"
#include "network/wifi_networks.h"
#include "network/wifi_source.h"

namespace ostrel::network {

// State of the network status screen: the Wi-Fi scan (through the Wi-Fi
// source of the services: the device's or the simulation), the network this
// device is connected to over Wi-Fi, the saved networks of this visit and the
// two speed-test actions. The view creates it and calls close() when the
// screen leaves the navigation stack; from then on no timer or service answer
// touches the screen or shows a message.
class NetworkStatusPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    // wifiNetwork values, in scan order.
    Q_PROPERTY(QVariantList networks READ networksVariant NOTIFY networksChanged)
    // How the last scan ended.
    Q_PROPERTY(ostrel::network::NetworkStatusPageState::ScanResult scanResult READ scanResult NOTIFY networksChanged)
    // The networks listed are the built-in samples, not a scan of this device.
    Q_PROPERTY(bool networksSimulated READ networksSimulated NOTIFY networksChanged)
    // The network this device is connected to over Wi-Fi (a wifiNetwork), or undefined.
    Q_PROPERTY(QVariant connectedNetwork READ connectedNetworkVariant NOTIFY connectedNetworkChanged)
    // Whether connectedNetwork is known: without NetworkManager it is not,
    // and the device may be on a Wi-Fi network all the same.
    Q_PROPERTY(ostrel::network::NetworkStatusPageState::ConnectionState connectionState READ connectionState NOTIFY connectedNetworkChanged)
    // savedWiFiNetwork values, in list order.
    Q_PROPERTY(QVariantList savedNetworks READ savedNetworksVariant NOTIFY savedNetworksChanged)
    Q_PROPERTY(QStringList securityChoices READ securityChoices CONSTANT)
    Q_PROPERTY(QStringList bandChoices READ bandChoices CONSTANT)
    Q_PROPERTY(QString defaultSecurity READ defaultSecurity CONSTANT)
    Q_PROPERTY(QString defaultBand READ defaultBand CONSTANT)
    // The saved networks are the built-in samples, not the system's profiles.
    Q_PROPERTY(bool savedSimulated READ savedSimulated NOTIFY savedNetworksChanged)
    // The system's profiles are being read.
    Q_PROPERTY(bool savedLoading READ savedLoading NOTIFY savedNetworksChanged)

public:
    enum class ScanResult {
        NotScanned, // no scan has ended yet
        Found,      // `networks` is what the scan found, possibly nothing
        NoAdapter,  // the device has no Wi-Fi adapter
        TimedOut,   // the scan gave up at its time limit
    };
    Q_ENUM(ScanResult)

    enum class ConnectionState {
        Known,                 // connectedNetwork says it (undefined: on no Wi-Fi network)
        NetworkManagerMissing, // NetworkManager is not running: unknown
        Unreadable,            // NetworkManager answered with an error: unknown
    };
    Q_ENUM(ConnectionState)

    explicit NetworkStatusPageState(QObject *parent = nullptr);

    bool isScanning() const { return m_scanning; }
    const QList<WiFiNetwork> &networks() const { return m_networks; }
    ScanResult scanResult() const { return m_scanResult; }
    bool networksSimulated() const { return m_simulated; }
    const std::optional<WiFiNetwork> &connectedNetwork() const { return m_connected; }
    ConnectionState connectionState() const { return m_connectionState; }
    const QList<SavedWiFiNetwork> &savedNetworks() const { return m_saved; }
    bool isClosed() const { return m_closed; }
    bool savedSimulated() const { return m_savedSimulated; }
    bool savedLoading() const { return m_savedLoading; }

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }
    // The service whose figures the screen shows.
    NetworkService *service() const { return m_services->network; }

    // Places the sample saved networks, replacing the list (done at set-up);
    // when the Wi-Fi source offers the system's profiles, lists those instead
    // once they are read (the samples stay when they cannot be) and follows
    // their changes while the screen is open.
    Q_INVOKABLE void loadSavedNetworks();
    // Asks the Wi-Fi source for a scan; when it ends, lists what it found
    // and says how many. Does nothing while a scan runs.
    Q_INVOKABLE void scanForNetworks();
    // Asks the Wi-Fi source which network this device is connected to.
    Q_INVOKABLE void readConnection();
    // Measures again (no new connectivity reading) and says so. Does nothing
    // while the service is measuring.
    Q_INVOKABLE void refresh();
    // Starts a speed test and answers true: the view shows its progress
    // dialog until speedTestFinished. False (and nothing happens) while the
    // service is measuring already.
    Q_INVOKABLE bool runSpeedTest();
    // The screen has left the navigation stack: pending flows end silently.
    Q_INVOKABLE void close();

    // Messages of this screen: floating, 16 from the edges, radius 10.
    Q_INVOKABLE void showSnackBar(const QString &text) const;

    // The saved entry named exactly `ssid`, or undefined.
    Q_INVOKABLE QVariant savedNetworkFor(const QString &ssid) const;
    // The Scan tab's sheet actions.
    // With the system's profiles: a network with a saved profile starts it, an
    // open one connects at once, any other asks for its password first
    // (passwordNeeded). With the samples it only says so.
    Q_INVOKABLE void connectToNetwork(const ostrel::network::WiFiNetwork &network);
    // Connects to a network without a profile with the password the user
    // gave; false (nothing done) when the form's password rules refuse it.
    Q_INVOKABLE bool connectWithPassword(const QString &ssid, const QString &password, const QString &security,
                                         bool hidden);
    Q_INVOKABLE void copyNetworkInfo(const ostrel::network::WiFiNetwork &network) const;
    // The saved-network sheet's actions.
    Q_INVOKABLE void connectToSavedNetwork(const ostrel::network::SavedWiFiNetwork &network);
    // Asks the system for a profile's password now: passwordRevealed, or a
    // message when the system does not share it (passwordRefused).
    Q_INVOKABLE void revealPassword(const ostrel::network::SavedWiFiNetwork &network);
    // Puts a password the user had shown on the clipboard.
    Q_INVOKABLE void copyRevealedPassword(const QString &password) const;
    // Turns a profile's auto-connect on or off.
    Q_INVOKABLE void setAutoConnect(const ostrel::network::SavedWiFiNetwork &network, bool autoConnect);
    // The text of the network's QR code with `password`, or "" (and a
    // message) when a code cannot carry its sign-in.
    Q_INVOKABLE QString shareCodeText(const ostrel::network::SavedWiFiNetwork &network, const QString &password) const;
    Q_INVOKABLE void copyPassword(const ostrel::network::SavedWiFiNetwork &network) const;
    Q_INVOKABLE void shareQrCode() const;

    // Add-network form rules against the list as it is now ("" when valid).
    Q_INVOKABLE QString nameError(const QString &name) const;
    Q_INVOKABLE QString passwordError(const QString &password, const QString &security) const;
    // Appends a network (name trimmed, password as typed) and confirms.
    // Refuses (false, nothing added) what the form rules refuse.
    Q_INVOKABLE bool addNetwork(const QString &ssid, const QString &password, const QString &security,
                                const QString &frequency, bool autoConnect);
    // The same for a network that may be hidden; with the system's profiles
    // it saves a profile (true: asked; the answer comes as a message).
    Q_INVOKABLE bool saveNetwork(const QString &ssid, const QString &password, const QString &security,
                                 const QString &frequency, bool autoConnect, bool hidden);
    // Removes the entry at `index` once the user confirmed, provided it is
    // still the entry named `ssid`; false when nothing was removed.
    Q_INVOKABLE bool forgetSavedNetwork(int index, const QString &ssid);

signals:
    void isScanningChanged();
    void networksChanged();
    void savedNetworksChanged();
    void connectedNetworkChanged();
    // The speed test started by runSpeedTest is over (the screen still open).
    void speedTestFinished();
    // A network without a profile needs its password before connecting.
    void passwordNeeded(const ostrel::network::WiFiNetwork &network);
    void passwordRevealed(const QString &profilePath, const QString &password);
    void passwordRefused(const QString &profilePath);

private:
    QVariantList networksVariant() const;
    QVariantList savedNetworksVariant() const;
    static QStringList securityChoices() { return network::securityChoices(); }
    static QStringList bandChoices() { return network::bandChoices(); }
    static QString defaultSecurity() { return kDefaultSecurity; }
    static QString defaultBand() { return kDefaultBand; }
    QVariant connectedNetworkVariant() const;
    void finishScan(const WifiScanOutcome &outcome);
    void showNetworks(const QList<WiFiNetwork> &networks, bool simulated);
    // The connected entry of a scan of the device becomes the connected network.
    void takeConnectionFrom(const QList<WiFiNetwork> &networks);
    void setConnection(const WifiConnection &connection);
    void setScanning(bool scanning);
    NetworkManagerProfiles *profiles() const;
    void showSystemList(const QList<SavedWiFiNetwork> &entries);
    void profileChanged(const QString &path, const std::optional<SavedWiFiNetwork> &entry);
    void profileRemoved(const QString &path);
    void follow(ConnectAttempt *attempt, const QString &ssid);
    void showError(const QString &text) const;

    ServiceAccess m_services{this};
    QPointer<WifiScan> m_scan;
    bool m_scanning = false;
    bool m_closed = false;
    QList<WiFiNetwork> m_networks;
    ScanResult m_scanResult = ScanResult::NotScanned;
    bool m_simulated = false;
    std::optional<WiFiNetwork> m_connected;
    ConnectionState m_connectionState = ConnectionState::Known;
    QList<SavedWiFiNetwork> m_saved;
    bool m_savedSimulated = true;
    bool m_savedLoading = false;
    QObject *m_profileWatch = nullptr; // the context of the profile list's reading and watch
};

} // namespace ostrel::network
