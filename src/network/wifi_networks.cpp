/*
 * Holds the two value types for scanned and saved networks and the pure functions that turn their
 * fields into display text, levels and form messages. The dBm figure goes through signalLevel,
 * whose steps feed the quality word directly and the icon and gauge colour through the level
 * passed in. The form rules return a message, with an empty text meaning the input passes. The
 * choice and band strings double as plain data: the profile code compares against the same
 * spellings.
 */
#include "network/wifi_networks.h"

#include <QCoreApplication>
#include <QStringList>

#include "network/network_status.h"

namespace ostrel::network {

namespace {

// Each bound is the first frequency of its band: bandText gives "5 GHz" for 5000 and "6 GHz" for
// 5925.
constexpr int kFiveGhzFromMhz = 5000;
constexpr int kSixGhzFromMhz = 5925;

// Signal steps in dBm: at or above each one, the level above it.
constexpr int kLevel4Dbm = -50;
constexpr int kLevel3Dbm = -60;
constexpr int kLevel2Dbm = -70;
constexpr int kLevel1Dbm = -80;

constexpr int kMicrosecondDigits = 3;
constexpr int kYearDigits = 4;

const QChar kBullet(0x2022);

} // namespace

WiFiNetwork::WiFiNetwork(QString ssid, QString bssid, int signalStrength, int frequency, QString security,
                         bool isConnected, int channel, bool isHidden)
    : m_ssid(std::move(ssid)), m_bssid(std::move(bssid)), m_signalStrength(signalStrength), m_frequency(frequency),
      m_security(std::move(security)), m_connected(isConnected), m_channel(channel), m_hidden(isHidden)
{
}

SavedWiFiNetwork::SavedWiFiNetwork(QString ssid, QString password, QString security, QString frequency,
                                   QDateTime savedAt, bool autoConnect)
    : m_ssid(std::move(ssid)), m_password(std::move(password)), m_security(std::move(security)),
      m_frequency(std::move(frequency)), m_savedAt(std::move(savedAt)), m_autoConnect(autoConnect)
{
}

SavedWiFiNetwork SavedWiFiNetwork::withProfile(const QString &path, const QByteArray &ssidBytes, bool hidden) const
{
    // Works on a copy, so the original entry stays as it was; the fields not set here, such as the
    // password and the date, carry over.
    SavedWiFiNetwork copy = *this;
    copy.m_profilePath = path;
    copy.m_ssidBytes = ssidBytes;
    copy.m_hidden = hidden;
    return copy;
}

QList<WiFiNetwork> simulatedScanResult()
{
    // The rows follow the constructor's order: name, BSSID, dBm, MHz, security, connected,
    // channel, hidden. Frequency and channel are given separately and must agree, as 5180 and 36
    // do.
    return {
        {"Home_Network_5G", "AA:BB:CC:DD:EE:01", -45, 5180, "WPA3", true, 36, false},
        {"Neighbor_WiFi", "AA:BB:CC:DD:EE:02", -65, 2437, "WPA2", false, 6, false},
        {"Office_WiFi", "AA:BB:CC:DD:EE:03", -72, 2412, "WPA2-Enterprise", false, 1, false},
        {"Guest_Network", "AA:BB:CC:DD:EE:04", -78, 5240, "Open", false, 48, false},
        {"IoT_Devices", "AA:BB:CC:DD:EE:05", -55, 2462, "WPA2", false, 11, false},
        {"Hidden_Network", "AA:BB:CC:DD:EE:06", -82, 5745, "WPA3", false, 149, true},
    };
}

QList<SavedWiFiNetwork> sampleSavedNetworks(const QDateTime &now)
{
    // The caller supplies the clock, so the same `now` gives the same dates. These entries have no
    // profile path.
    return {
        {"Home_Network_5G", "TinGardenBox904?", "WPA3", "5 GHz", now.addDays(-30), true},
        {"Office_WiFi", "BellRoad7315$", "WPA2-Enterprise", "2.4 GHz", now.addDays(-90), true},
        {"CoffeeShop_Guest", "walnut7183", "WPA2", "2.4 GHz", now.addDays(-7), false},
    };
}

std::optional<SavedWiFiNetwork> findSavedNetwork(const QList<SavedWiFiNetwork> &saved, const QString &ssid)
{
    for (const SavedWiFiNetwork &entry : saved) {
        // Returns a copy, so the result stays valid when the list changes later.
        if (entry.ssid() == ssid)
            return entry;
    }
    return std::nullopt;
}

QStringList securityChoices()
{
    // newProfileSettings compares against these exact spellings, so a changed or added text needs
    // the same change there. "WPA2-Enterprise" can be chosen, but yields no profile settings.
    return {kOpenSecurity, "WEP", "WPA", "WPA2", "WPA3", "WPA2-Enterprise"};
}

QStringList bandChoices()
{
    // "Auto" makes newProfileSettings leave the band out of the profile.
    return {"2.4 GHz", "5 GHz", "Auto"};
}

QString bandText(int frequencyMhz)
{
    // Only this text is translated; the band names stay fixed. distinctNetworks also uses the
    // result as part of its grouping key.
    if (frequencyMhz <= 0)
        return QCoreApplication::translate("ostrel::network", "Unknown band");
    if (frequencyMhz < kFiveGhzFromMhz)
        return QStringLiteral("2.4 GHz");
    return frequencyMhz < kSixGhzFromMhz ? QStringLiteral("5 GHz") : QStringLiteral("6 GHz");
}

QString channelText(int channel)
{
    return channel > 0 ? QString::number(channel) : QStringLiteral("--");
}

int signalLevel(int dbm)
{
    // The steps are tested from strongest to weakest, so the first match is the highest level
    // reached. -65 dBm fails -50 and -60 but reaches -70, which gives 2.
    if (dbm >= kLevel4Dbm)
        return 4;
    if (dbm >= kLevel3Dbm)
        return 3;
    if (dbm >= kLevel2Dbm)
        return 2;
    if (dbm >= kLevel1Dbm)
        return 1;
    return 0;
}

QString signalQuality(int dbm)
{
    switch (signalLevel(dbm)) {
    case 4: return QStringLiteral("Excellent");
    case 3: return QStringLiteral("Good");
    case 2: return QStringLiteral("Fair");
    case 1: return QStringLiteral("Weak");
    default: break;
    }
    return QStringLiteral("Very Weak");
}

QString signalIconName(int level)
{
    // Levels 3 and 4 share the full icon, and a level outside 1 to 4 gets the empty one.
    switch (level) {
    case 4:
    case 3: return QStringLiteral("signal_wifi_4_bar");
    case 2: return QStringLiteral("network_wifi_3_bar");
    case 1: return QStringLiteral("network_wifi_2_bar");
    default: break;
    }
    return QStringLiteral("signal_wifi_0_bar");
}

levels::Level signalStrengthLevel(int level)
{
    if (level >= 3)
        return levels::GaugeGood;
    if (level == 2)
        return levels::GaugeWarning;
    return levels::GaugeCritical;
}

QString formatDate(const QDate &date)
{
    // An invalid date gives an empty text, so an entry that has no date shows none.
    if (!date.isValid())
        return QString();
    // Only the year is padded, to four digits; day and month keep their natural width.
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), kYearDigits, 10, QLatin1Char('0'));
}

QString lastCheckedText(const QDateTime &checked, int microseconds)
{
    const QDateTime local = checked.toLocalTime();
    QString time = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The digits follow the milliseconds directly, so they must be zero-padded: .120 with 45
    // microseconds reads .120045, where an unpadded 45 would shift the places. The remainder keeps
    // the part to three digits.
    if (microseconds > 0)
        time += QStringLiteral("%1").arg(microseconds % 1000, kMicrosecondDigits, 10, QLatin1Char('0'));
    return QCoreApplication::translate("ostrel::network", "Last Checked: %1").arg(time);
}

QString speedTestMessage(std::optional<double> downloadMbps, std::optional<int> latencyMs)
{
    // A measured zero still prints as a number; only an absent value becomes "--".
    const QString rate = downloadMbps ? formatFixed(*downloadMbps, 1) : QStringLiteral("--");
    const QString delay = latencyMs ? QString::number(*latencyMs) : QStringLiteral("--");
    return QCoreApplication::translate("ostrel::network", "Speed: %1 Mbps | Latency: %2 ms").arg(rate, delay);
}

QString networkDetailsText(const WiFiNetwork &network)
{
    // All four values go into one arg call on purpose. Chained calls would search the inserted
    // text again, so a network named "%2" would have its name replaced by the BSSID.
    return QStringLiteral("SSID: %1\nBSSID: %2\nSecurity: %3\nChannel: %4")
        .arg(network.ssid(), network.bssid(), network.security(), channelText(network.channel()));
}

QString maskedPassword(const QString &password)
{
    // One bullet per character as a reader counts them: a surrogate pair is one.
    return QString(password.toUcs4().size(), kBullet);
}

QString networkNameError(const QString &name, const QList<SavedWiFiNetwork> &saved)
{
    // The trimmed name is used for both checks, so a name of spaces alone counts as empty. It is
    // not handed back; the caller still holds the untrimmed text.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QCoreApplication::translate("ostrel::network", "Please enter network name");
    if (findSavedNetwork(saved, trimmed))
        return QCoreApplication::translate("ostrel::network", "Network already exists");
    return QString();
}

QString networkPasswordError(const QString &password, const QString &security)
{
    if (security != kOpenSecurity && password.isEmpty())
        return QCoreApplication::translate("ostrel::network", "Password required for secured networks");
    // The check for a non-empty password lets an open network pass without one; for other networks
    // the rule above has already caught the empty case.
    if (!password.isEmpty() && password.size() < kMinPasswordLength)
        return QCoreApplication::translate("ostrel::network", "Password must be at least 8 characters");
    return QString();
}

} // namespace ostrel::network
