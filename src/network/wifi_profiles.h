#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "network/wifi_networks.h"
#include "platform/network_manager_client.h"

// How NetworkManager's saved Wi-Fi profiles become the Saved tab's entries,
// how the add-network form becomes a profile, and how an activation's
// progress reads as an outcome.
namespace ostrel::network {

// A profile's entry: its name, security, band, auto-connect flag and the time
// it was last used (invalid when never), never its password. Nothing for a
// profile that is no Wi-Fi profile or has no name.
std::optional<SavedWiFiNetwork> savedNetworkFromProfile(const platform::ProfileFacts &profile);

// "Open", "WEP", "WPA", "WPA2", "WPA3", "WPA2-Enterprise" or
// "WPA3-Enterprise" from a profile's 802-11-wireless-security setting (an
// empty map: none).
QString profileSecurityText(const QVariantMap &wirelessSecurity);

// The settings of a new Wi-Fi profile with the form's values. `security` is
// one of the form's choices; an unknown one gives nothing.
std::optional<platform::ProfileSettings> newProfileSettings(const QString &ssid, const QString &password,
                                                            const QString &security, const QString &band,
                                                            bool autoConnect, bool hidden, const QString &uuid);

// The settings with connection.autoconnect set to `autoConnect`.
platform::ProfileSettings withAutoConnect(platform::ProfileSettings settings, bool autoConnect);

// The password in the secrets of an 802-11-wireless-security setting (the
// PSK, the WEP key in use, or the LEAP password), or nothing when they hold
// none.
std::optional<QString> passwordFromSecrets(const platform::ProfileSettings &secrets, const QVariantMap &wirelessSecurity);

inline constexpr const char *kWirelessSecuritySetting = "802-11-wireless-security";

// Where an activation stands.
enum class ConnectResult {
    Pending,       // still working
    Connected,     // the device is on the network
    WrongPassword, // the network refused the password (or none was given)
    OutOfRange,    // the network was not found
    Failed,        // any other failure
    Refused,       // NetworkManager refused to start it
    NoAdapter,     // there is no Wi-Fi device to connect with
    TimedOut,      // it did not end within the time limit
};
ConnectResult connectResultOf(const platform::ActivationFacts &facts);

} // namespace ostrel::network
