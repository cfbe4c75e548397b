/*
 * Translates between NetworkManager's profile settings and this program's saved entries, in both
 * directions, and reads the outcome of an activation. Settings are a map of maps, keyed first by
 * setting name and then by property. savedNetworkFromProfile reads a profile and leaves the
 * password empty; passwordFromSecrets finds it in a separately supplied secrets map.
 * newProfileSettings writes the properties that profileSecurityText reads back, so the two must
 * change together.
 */
#include "network/wifi_profiles.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cctype>

#include "network/wifi_decoding.h"

namespace ostrel::network {

namespace {

const QString kConnection = QStringLiteral("connection");
const QString kWireless = QStringLiteral("802-11-wireless");
const QString kWirelessSecurity = QString::fromLatin1(kWirelessSecuritySetting);

// NetworkManager's numbers that matter here.
constexpr uint kActiveActivated = 2;
constexpr uint kActiveDeactivated = 4;
constexpr uint kDeviceFailed = 120;
constexpr uint kReasonNoSecrets = 7;
constexpr uint kReasonSupplicantDisconnect = 8;
constexpr uint kReasonSsidNotFound = 53;

// WEP keys given as keys (hexadecimal or ASCII of these lengths); anything
// else is a passphrase.
constexpr uint kWepKeyIsKey = 1;
constexpr uint kWepKeyIsPassphrase = 2;

bool isWepKey(const QString &key)
{
    static const QList<qsizetype> asciiLengths{5, 13};
    static const QList<qsizetype> hexLengths{10, 26};
    // These lengths are accepted on size alone, whatever the characters are.
    if (asciiLengths.contains(key.size()))
        return true;
    // A key of 10 or 26 characters must be hexadecimal throughout: "12345abcde" is a key, while
    // "12345abcdz" is treated as a passphrase.
    if (!hexLengths.contains(key.size()))
        return false;
    for (const QChar c : key) {
        // isxdigit is undefined for negative values, hence the cast. A character outside Latin-1
        // converts to 0 and so fails the test.
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return false;
    }
    return true;
}

} // namespace

QString profileSecurityText(const QVariantMap &wirelessSecurity)
{
    // A profile without a security setting arrives here as an empty map, which is also how
    // newProfileSettings writes an open network.
    if (wirelessSecurity.isEmpty())
        return QStringLiteral("Open");
    const QString keyManagement = wirelessSecurity.value(QStringLiteral("key-mgmt")).toString();
    const QStringList protocols = wirelessSecurity.value(QStringLiteral("proto")).toStringList();
    // True only when the list is exactly "wpa". A missing list, or one that also allows RSN, reads
    // as WPA2 below.
    const bool wpaOnly = protocols == QStringList{QStringLiteral("wpa")};
    // Within a security setting, "none" means static WEP keys rather than an open network, which
    // has no such setting at all.
    if (keyManagement == QLatin1String("none") || keyManagement == QLatin1String("ieee8021x"))
        return QStringLiteral("WEP");
    if (keyManagement == QLatin1String("wpa-psk"))
        return wpaOnly ? QStringLiteral("WPA") : QStringLiteral("WPA2");
    if (keyManagement == QLatin1String("sae"))
        return QStringLiteral("WPA3");
    if (keyManagement == QLatin1String("owe"))
        return QStringLiteral("Open");
    if (keyManagement == QLatin1String("wpa-eap"))
        return QStringLiteral("WPA2-Enterprise");
    if (keyManagement == QLatin1String("wpa-eap-suite-b-192"))
        return QStringLiteral("WPA3-Enterprise");
    // A missing key management falls back to WPA2; an unknown one is shown under its own name in
    // capitals.
    return keyManagement.isEmpty() ? QStringLiteral("WPA2") : keyManagement.toUpper();
}

std::optional<SavedWiFiNetwork> savedNetworkFromProfile(const platform::ProfileFacts &profile)
{
    // Having the wireless setting is what makes a profile a Wi-Fi profile here; the connection's
    // type is not consulted.
    const auto wireless = profile.settings.constFind(kWireless);
    if (wireless == profile.settings.constEnd())
        return std::nullopt;
    const QByteArray ssidBytes = wireless->value(QStringLiteral("ssid")).toByteArray();
    const QString ssid = decodeSsid(ssidBytes);
    // Besides a missing name, this drops names made only of zero bytes, which decodeSsid also
    // turns into an empty text.
    if (ssid.isEmpty())
        return std::nullopt;
    const QVariantMap connection = profile.settings.value(kConnection);
    const QString band = wireless->value(QStringLiteral("band")).toString();
    const QString bandText = band == QLatin1String("a")    ? QStringLiteral("5 GHz")
                             : band == QLatin1String("bg") ? QStringLiteral("2.4 GHz")
                                                           : QStringLiteral("Auto");
    // Seconds since the epoch of the last successful activation; 0 never.
    const qint64 lastUsed = connection.value(QStringLiteral("timestamp")).toLongLong();
    // Zero must not be converted, or a profile that was never used would show a date in 1970.
    const QDateTime savedAt = lastUsed > 0 ? QDateTime::fromSecsSinceEpoch(lastUsed) : QDateTime();
    // NetworkManager treats a missing autoconnect as true, so a plain toBool, which gives false
    // for an absent value, would misreport such profiles.
    const QVariant autoConnect = connection.value(QStringLiteral("autoconnect"));
    const SavedWiFiNetwork entry(ssid, QString(), profileSecurityText(profile.settings.value(kWirelessSecurity)),
                                 bandText, savedAt, autoConnect.isValid() ? autoConnect.toBool() : true);
    // The raw bytes are kept beside the decoded name, because decoding loses information: invalid
    // bytes all become the same character. They are cut to the same length that decodeSsid uses.
    return entry.withProfile(profile.path, ssidBytes.left(kMaxSsidBytes),
                             wireless->value(QStringLiteral("hidden")).toBool());
}

std::optional<platform::ProfileSettings> newProfileSettings(const QString &ssid, const QString &password,
                                                            const QString &security, const QString &band,
                                                            bool autoConnect, bool hidden, const QString &uuid)
{
    platform::ProfileSettings settings;
    settings[kConnection] = QVariantMap{
        {QStringLiteral("id"), ssid},
        {QStringLiteral("uuid"), uuid},
        {QStringLiteral("type"), kWireless},
        {QStringLiteral("autoconnect"), autoConnect},
    };
    // NetworkManager takes the SSID as bytes, not as text, hence toUtf8.
    QVariantMap wireless{
        {QStringLiteral("ssid"), ssid.toUtf8()},
        {QStringLiteral("mode"), QStringLiteral("infrastructure")},
    };
    if (hidden)
        wireless.insert(QStringLiteral("hidden"), true);
    // With any other choice, such as "Auto", the property stays out and the profile is not tied to
    // a band.
    if (band == QLatin1String("5 GHz"))
        wireless.insert(QStringLiteral("band"), QStringLiteral("a"));
    else if (band == QLatin1String("2.4 GHz"))
        wireless.insert(QStringLiteral("band"), QStringLiteral("bg"));
    settings[kWireless] = wireless;
    // Returning before a security setting is added is what marks the network as open.
    if (security == QLatin1String("Open"))
        return settings;
    QVariantMap secured;
    if (security == QLatin1String("WEP")) {
        secured.insert(QStringLiteral("key-mgmt"), QStringLiteral("none"));
        secured.insert(QStringLiteral("wep-key0"), password);
        // The index names the key in use and must match wep-key0 above. It is unsigned, like the
        // key type below, because NetworkManager expects that type for these properties.
        secured.insert(QStringLiteral("wep-tx-keyidx"), 0u);
        secured.insert(QStringLiteral("wep-key-type"), isWepKey(password) ? kWepKeyIsKey : kWepKeyIsPassphrase);
    } else if (security == QLatin1String("WPA") || security == QLatin1String("WPA2")) {
        secured.insert(QStringLiteral("key-mgmt"), QStringLiteral("wpa-psk"));
        // The protocol list is what tells WPA from WPA2, as both use wpa-psk. profileSecurityText
        // relies on it to read the choice back.
        if (security == QLatin1String("WPA"))
            secured.insert(QStringLiteral("proto"), QStringList{QStringLiteral("wpa")});
        secured.insert(QStringLiteral("psk"), password);
    } else if (security == QLatin1String("WPA3")) {
        secured.insert(QStringLiteral("key-mgmt"), QStringLiteral("sae"));
        // SAE passwords are stored in the same psk property as WPA2 ones.
        secured.insert(QStringLiteral("psk"), password);
    } else {
        return std::nullopt; // enterprise sign-in needs more than a password
    }
    settings[kWirelessSecurity] = secured;
    return settings;
}

platform::ProfileSettings withAutoConnect(platform::ProfileSettings settings, bool autoConnect)
{
    // operator[] creates the connection setting when it is missing, and insert replaces an earlier
    // value. `settings` was taken by value, so the caller's map is unchanged.
    settings[kConnection].insert(QStringLiteral("autoconnect"), autoConnect);
    return settings;
}

std::optional<QString> passwordFromSecrets(const platform::ProfileSettings &secrets, const QVariantMap &wirelessSecurity)
{
    const QVariantMap given = secrets.value(kWirelessSecurity);
    QStringList keys{QStringLiteral("psk")};
    // The index comes from the profile's own setting, not from the secrets. A missing one converts
    // to 0, which selects wep-key0.
    const uint index = wirelessSecurity.value(QStringLiteral("wep-tx-keyidx")).toUInt();
    // NetworkManager has four WEP slots, 0 to 3, so a larger index is held at 3: 2 selects
    // wep-key2, and 7 selects wep-key3.
    keys << QStringLiteral("wep-key%1").arg(std::min(index, 3u)) << QStringLiteral("leap-password");
    for (const QString &key : std::as_const(keys)) {
        const QString value = given.value(key).toString();
        // An empty secret counts as absent, so the search moves on to the next property.
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

ConnectResult connectResultOf(const platform::ActivationFacts &facts)
{
    if (facts.activeState == kActiveActivated)
        return ConnectResult::Connected;
    // Still pending unless one of three signs shows the attempt has ended: the active connection
    // is gone, it is deactivated, or the device has failed. The reason is read only after that.
    if (!facts.activeGone && facts.activeState != kActiveDeactivated && facts.deviceState != kDeviceFailed)
        return ConnectResult::Pending;
    // The reason only sorts failures. Refused, NoAdapter and TimedOut do not come from this
    // function.
    switch (facts.deviceReason) {
    case kReasonNoSecrets:
    case kReasonSupplicantDisconnect: return ConnectResult::WrongPassword;
    case kReasonSsidNotFound: return ConnectResult::OutOfRange;
    default: break;
    }
    return ConnectResult::Failed;
}

} // namespace ostrel::network
