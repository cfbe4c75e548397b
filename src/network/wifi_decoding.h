#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include "network/wifi_networks.h"
#include "platform/network_manager_client.h"

// How NetworkManager's access-point facts become the Scan tab's entries.
namespace ostrel::network {

// The longest SSID 802.11 allows, in bytes; longer ones are cut.
inline constexpr int kMaxSsidBytes = 32;

// The SSID's bytes as text: UTF-8, each invalid byte and each control
// character shown as U+FFFD. Empty for a hidden network (no bytes, or only
// zero bytes, which is how some access points hide their name).
QString decodeSsid(const QByteArray &bytes);
bool isHiddenSsid(const QByteArray &bytes);

// NetworkManager's signal strength (0-100) as dBm. NetworkManager makes the
// percentage from dBm with a straight line from -100 dBm (0 %) to -40 dBm
// (100 %); this is that line backwards: dBm = -100 + 0.6 x strength, rounded.
// Values beyond 100 count as 100, below 0 as 0.
int dbmFromStrength(int strength);

// The channel of a centre frequency in the 2.4, 5 and 6 GHz channel plans;
// 0 for a frequency in none of them.
int channelFromFrequency(int frequencyMhz);

// "Open", "WEP", "WPA", "WPA2", "WPA3", "WPA-Enterprise", "WPA2-Enterprise" or
// "WPA3-Enterprise" from the access point's flags, its strongest offer first;
// 802.1X key management (in the WPA or RSN flags) is an Enterprise network.
// Enhanced Open (OWE) needs no password and counts as "Open".
QString securityText(uint flags, uint wpaFlags, uint rsnFlags);

// Six colon-separated hexadecimal pairs in capitals, or "" for anything else.
QString normalizedBssid(const QString &hwAddress);

// One access point as a Scan tab entry.
WiFiNetwork wifiNetworkFrom(const platform::AccessPointFacts &accessPoint, bool connected);

// The entries of many access points: one per name and band (hidden networks,
// which have no name, one per BSSID). The entry of a group is the connected
// access point when it is in the group, else the strongest. Ordered: the
// connected entry first, then the strongest, then by name and BSSID.
QList<WiFiNetwork> distinctNetworks(const QList<WiFiNetwork> &networks);

// All of it: the access points read, marked connected when their path is in
// `activePaths`, as distinct entries.
QList<WiFiNetwork> networksFromAccessPoints(const QList<platform::AccessPointFacts> &accessPoints,
                                            const QSet<QString> &activePaths);

} // namespace ostrel::network
