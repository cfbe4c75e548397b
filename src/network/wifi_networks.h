#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "style/levels.h"

namespace ostrel::network {

// One entry of a Wi-Fi scan. A hidden network keeps its real name in `ssid`;
// only the display replaces it.
class WiFiNetwork
{
    Q_GADGET
    QML_VALUE_TYPE(wifiNetwork)
    QML_UNCREATABLE("Wi-Fi networks come from NetworkStatusPageState")
    Q_PROPERTY(QString ssid READ ssid CONSTANT)
    Q_PROPERTY(QString bssid READ bssid CONSTANT)
    Q_PROPERTY(int signalStrength READ signalStrength CONSTANT)
    Q_PROPERTY(int frequency READ frequency CONSTANT)
    Q_PROPERTY(QString security READ security CONSTANT)
    Q_PROPERTY(bool isConnected READ isConnected CONSTANT)
    Q_PROPERTY(int channel READ channel CONSTANT)
    Q_PROPERTY(bool isHidden READ isHidden CONSTANT)

public:
    WiFiNetwork() = default;
    WiFiNetwork(QString ssid, QString bssid, int signalStrength, int frequency, QString security,
                bool isConnected, int channel, bool isHidden);

    QString ssid() const { return m_ssid; }
    QString bssid() const { return m_bssid; }
    int signalStrength() const { return m_signalStrength; } // dBm
    int frequency() const { return m_frequency; }           // MHz
    QString security() const { return m_security; }
    bool isConnected() const { return m_connected; }
    int channel() const { return m_channel; }
    bool isHidden() const { return m_hidden; }

    bool operator==(const WiFiNetwork &other) const = default;

private:
    QString m_ssid;
    QString m_bssid;
    int m_signalStrength = 0;
    int m_frequency = 0;
    QString m_security;
    bool m_connected = false;
    int m_channel = 0;
    bool m_hidden = false;
};

// A network whose credentials this screen keeps (in memory only).
class SavedWiFiNetwork
{
    Q_GADGET
    QML_VALUE_TYPE(savedWiFiNetwork)
    QML_UNCREATABLE("Saved networks come from NetworkStatusPageState")
    Q_PROPERTY(QString ssid READ ssid CONSTANT)
    Q_PROPERTY(QString password READ password CONSTANT)
    Q_PROPERTY(QString security READ security CONSTANT)
    Q_PROPERTY(QString frequency READ frequency CONSTANT)
    Q_PROPERTY(QDateTime savedAt READ savedAt CONSTANT)
    Q_PROPERTY(bool autoConnect READ autoConnect CONSTANT)
    // The system's profile behind the entry (a NetworkManager object path);
    // empty for the samples and the entries of this visit.
    Q_PROPERTY(QString profilePath READ profilePath CONSTANT)
    Q_PROPERTY(bool isHidden READ isHidden CONSTANT)

public:
    SavedWiFiNetwork() = default;
    SavedWiFiNetwork(QString ssid, QString password, QString security, QString frequency, QDateTime savedAt,
                     bool autoConnect);

    QString ssid() const { return m_ssid; }
    QString password() const { return m_password; }
    QString security() const { return m_security; }
    QString frequency() const { return m_frequency; } // band text: "2.4 GHz", "5 GHz" or "Auto"
    QDateTime savedAt() const { return m_savedAt; }
    bool autoConnect() const { return m_autoConnect; }
    QString profilePath() const { return m_profilePath; }
    bool isHidden() const { return m_hidden; }
    // The name's bytes as the profile holds them (any encoding); empty when
    // the entry has no profile.
    QByteArray ssidBytes() const { return m_ssidBytes; }
    // This entry as the system's profile at `path`.
    SavedWiFiNetwork withProfile(const QString &path, const QByteArray &ssidBytes, bool hidden) const;

    bool operator==(const SavedWiFiNetwork &other) const = default;

private:
    QString m_ssid;
    QString m_password;
    QString m_security;
    QString m_frequency;
    QDateTime m_savedAt;
    bool m_autoConnect = false;
    QString m_profilePath;
    QByteArray m_ssidBytes;
    bool m_hidden = false;
};

// The simulated scan: the same six networks every time, in this order.
QList<WiFiNetwork> simulatedScanResult();
// The sample saved networks, dated relative to `now`.
QList<SavedWiFiNetwork> sampleSavedNetworks(const QDateTime &now);
// The first saved entry named exactly `ssid` (case and spaces count).
std::optional<SavedWiFiNetwork> findSavedNetwork(const QList<SavedWiFiNetwork> &saved, const QString &ssid);

// The choices of the add-network form, in order, and its starting values.
QStringList securityChoices();
QStringList bandChoices();
inline const QString kDefaultSecurity = QStringLiteral("WPA2");
inline const QString kDefaultBand = QStringLiteral("2.4 GHz");
inline const QString kOpenSecurity = QStringLiteral("Open");

// "2.4 GHz" below 5000 MHz, "5 GHz" from there, "6 GHz" from 5925 MHz (the
// 6 GHz channel plan); "Unknown band" for no frequency (0 or less).
QString bandText(int frequencyMhz);
// The channel number, or "--" for 0 (a frequency in no channel plan).
QString channelText(int channel);
// Signal bars from 4 (-50 dBm or stronger) down to 0 (below -80 dBm).
int signalLevel(int dbm);
// "Excellent", "Good", "Fair", "Weak" or "Very Weak", on the same steps.
QString signalQuality(int dbm);
// The Material icon drawn for a signal level.
QString signalIconName(int level);
// The gauge level a signal level is drawn at: good from 3 bars, warning at 2,
// critical below.
levels::Level signalStrengthLevel(int level);

// "{day}/{month}/{year}" without leading zeros: 5/3/2025.
QString formatDate(const QDate &date);
// "Last Checked: 2025-03-01 14:05:09.120", with three more digits when
// `microseconds` (the part below the millisecond, 0 to 999) is not zero.
QString lastCheckedText(const QDateTime &checked, int microseconds = 0);
// "Speed: 0.6 Mbps | Latency: 23 ms"; "--" for an absent figure.
QString speedTestMessage(std::optional<double> downloadMbps, std::optional<int> latencyMs);
// The four lines "Copy Info" puts on the clipboard (the stored name, hidden or not).
QString networkDetailsText(const WiFiNetwork &network);
// One bullet per character of `password`.
QString maskedPassword(const QString &password);

// Add-network form rules: the first failing rule's message, or an empty text.
// Names are compared after trimming, case-sensitively; lengths are counted as
// the text field counts them (UTF-16 units).
QString networkNameError(const QString &name, const QList<SavedWiFiNetwork> &saved);
QString networkPasswordError(const QString &password, const QString &security);
inline constexpr int kMinPasswordLength = 8;

} // namespace ostrel::network
