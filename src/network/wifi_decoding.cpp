/*
 * Turns the raw facts NetworkManager reports about access points into a list of networks ready to
 * show. networksFromAccessPoints drives it: each access point passes through wifiNetworkFrom,
 * which calls the small decoders for name, address, signal, security and channel, and
 * distinctNetworks then merges and sorts the results. The decoders share no state, and they answer
 * malformed or unknown input with an ordinary value such as an empty text or 0 instead of an
 * error.
 */
#include "network/wifi_decoding.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace ostrel::network {

namespace {

// NM80211ApFlags
constexpr uint kPrivacy = 0x1;
// NM80211ApSecurityFlags, key management
constexpr uint kKeyPsk = 0x100;
constexpr uint kKey8021x = 0x200;
constexpr uint kKeySae = 0x400;
constexpr uint kKeyOwe = 0x800;
constexpr uint kKeyOweTransition = 0x1000;
constexpr uint kKeySuiteB192 = 0x2000;

// NetworkManager's strength line: 0 % at -100 dBm, 100 % at -40 dBm.
constexpr int kWeakestDbm = -100;
constexpr int kDbmSpan = 60;
constexpr int kMaxStrength = 100;

constexpr QChar kReplacement(0xFFFD);

} // namespace

bool isHiddenSsid(const QByteArray &bytes)
{
    // all_of is true for an empty range, so an SSID without bytes counts as hidden with no check
    // of its own.
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return byte == '\0'; });
}

QString decodeSsid(const QByteArray &bytes)
{
    if (isHiddenSsid(bytes))
        return QString();
    // The decoder turns each byte of an invalid sequence into U+FFFD.
    QString text = QString::fromUtf8(bytes.left(kMaxSsidBytes));
    // Control characters are valid UTF-8 and pass the decoder unchanged, so they are replaced
    // here. distinctNetworks gains from this: a decoded name cannot contain the newline that
    // separates the parts of its keys.
    for (QChar &character : text) {
        if (character.category() == QChar::Other_Control)
            character = kReplacement;
    }
    return text;
}

int dbmFromStrength(int strength)
{
    // Clamping first keeps the sum below non-negative, which adding half the divisor needs to
    // round correctly. For 77: 77 x 60 + 50 = 4670, divided by 100 is 46, so -54 dBm.
    const int bounded = std::clamp(strength, 0, kMaxStrength);
    // 0.6 x strength never ends in a half, so rounding is plain.
    return kWeakestDbm + (bounded * kDbmSpan + kMaxStrength / 2) / kMaxStrength;
}

int channelFromFrequency(int frequencyMhz)
{
    const int f = frequencyMhz;
    // Channel 14 lies off the 5 MHz grid of the other 2.4 GHz channels, so the formula below
    // cannot produce it.
    if (f == 2484)
        return 14;
    // The remainder test rejects frequencies between channels: 2437 gives 30 / 5 = 6, while 2440
    // falls through to 0.
    if (f >= 2412 && f <= 2472 && (f - 2407) % 5 == 0)
        return (f - 2407) / 5;
    if (f > 5000 && f < 5925 && f % 5 == 0)
        return (f - 5000) / 5;
    // This channel lies below the base of the 6 GHz formula, which would turn 5935 into -3.
    if (f == 5935)
        return 2;
    if (f >= 5955 && f <= 7115 && (f - 5950) % 5 == 0)
        return (f - 5950) / 5;
    return 0;
}

QString securityText(uint flags, uint wpaFlags, uint rsnFlags)
{
    // The order of the tests decides the answer when an access point offers several methods. RSN
    // flags of 0x500 (PSK and SAE) give "WPA3", because SAE is tested before PSK.
    if (rsnFlags & kKeySuiteB192)
        return QStringLiteral("WPA3-Enterprise");
    if ((rsnFlags | wpaFlags) & kKey8021x)
        return rsnFlags & kKey8021x ? QStringLiteral("WPA2-Enterprise") : QStringLiteral("WPA-Enterprise");
    if (rsnFlags & kKeySae)
        return QStringLiteral("WPA3");
    if (rsnFlags & kKeyPsk)
        return QStringLiteral("WPA2");
    if (wpaFlags & kKeyPsk)
        return QStringLiteral("WPA");
    if (rsnFlags & (kKeyOwe | kKeyOweTransition))
        return kOpenSecurity;
    // Flags are set but no key management known here is among them; the kind of flags alone then
    // names the generation.
    if (rsnFlags != 0)
        return QStringLiteral("WPA2");
    if (wpaFlags != 0)
        return QStringLiteral("WPA");
    if (flags & kPrivacy)
        return QStringLiteral("WEP");
    return kOpenSecurity;
}

QString normalizedBssid(const QString &hwAddress)
{
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return mac.match(hwAddress).hasMatch() ? hwAddress.toUpper() : QString();
}

WiFiNetwork wifiNetworkFrom(const platform::AccessPointFacts &accessPoint, bool connected)
{
    return WiFiNetwork(decodeSsid(accessPoint.ssid), normalizedBssid(accessPoint.hwAddress),
                       dbmFromStrength(accessPoint.strength), accessPoint.frequency,
                       securityText(accessPoint.flags, accessPoint.wpaFlags, accessPoint.rsnFlags), connected,
                       channelFromFrequency(accessPoint.frequency), isHiddenSsid(accessPoint.ssid));
}

QList<WiFiNetwork> distinctNetworks(const QList<WiFiNetwork> &networks)
{
    // The band is part of a named key, so one name on 2.4 and 5 GHz stays two entries. The
    // prefixes keep a hidden network's key from ever equalling a named one's.
    const auto keyOf = [](const WiFiNetwork &network) {
        return network.isHidden() ? QStringLiteral("hidden\n") + network.bssid()
                                  : QStringLiteral("named\n") + network.ssid() + u'\n' + bandText(network.frequency());
    };
    // The better of two entries of one group.
    const auto better = [](const WiFiNetwork &a, const WiFiNetwork &b) {
        if (a.isConnected() != b.isConnected())
            return a.isConnected();
        if (a.signalStrength() != b.signalStrength())
            return a.signalStrength() > b.signalStrength();
        // The BSSID settles full ties, so the choice does not depend on the order of the input.
        return a.bssid() < b.bssid();
    };
    // Maps a key to its entry's index in `distinct`. The indexes hold because the loop only
    // appends or replaces in place; sorting must wait until it ends.
    QHash<QString, qsizetype> groups;
    QList<WiFiNetwork> distinct;
    for (const WiFiNetwork &network : networks) {
        const QString key = keyOf(network);
        const auto found = groups.constFind(key);
        if (found == groups.constEnd()) {
            groups.insert(key, distinct.size());
            distinct.append(network);
        } else if (better(network, distinct.at(*found))) {
            distinct[*found] = network;
        }
    }
    std::sort(distinct.begin(), distinct.end(), [&better](const WiFiNetwork &a, const WiFiNetwork &b) {
        // `better` is used only when connection or signal differ. On a tie it would go straight to
        // the BSSID and skip the name.
        if (a.isConnected() != b.isConnected() || a.signalStrength() != b.signalStrength())
            return better(a, b);
        const int byName = a.ssid().compare(b.ssid(), Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.bssid() < b.bssid();
    });
    return distinct;
}

QList<WiFiNetwork> networksFromAccessPoints(const QList<platform::AccessPointFacts> &accessPoints,
                                            const QSet<QString> &activePaths)
{
    QList<WiFiNetwork> networks;
    networks.reserve(accessPoints.size());
    for (const platform::AccessPointFacts &accessPoint : accessPoints)
        networks.append(wifiNetworkFrom(accessPoint, activePaths.contains(accessPoint.path)));
    return distinctNetworks(networks);
}

} // namespace ostrel::network
