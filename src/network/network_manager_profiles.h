#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

#include "network/wifi_networks.h"
#include "network/wifi_profiles.h"
#include "platform/network_manager_client.h"

namespace ostrel::network {

// One attempt to connect. It belongs to the profiles service, not to the
// screen that asked: it finishes its own clean-up (a profile it created for
// an attempt that failed is deleted again) even after that screen closed.
class ConnectAttempt : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Once, with the outcome (never Pending).
    void finished(ostrel::network::ConnectResult result);
};

// The system's saved Wi-Fi profiles through NetworkManager's settings
// service: listed with their settings (never their secrets), followed while
// a screen watches, and changed only on the user's explicit action. Every
// call answers later, through its callback, unless `context` is destroyed
// first.
class NetworkManagerProfiles : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kConnectTimeLimit{30000};
    // Showing a password may wait for the user to authenticate.
    static constexpr std::chrono::milliseconds kSecretsTimeLimit{120000};

    using ErrorDone = platform::NetworkManagerClient::ErrorDone;

    explicit NetworkManagerProfiles(platform::NetworkManagerClient client, QObject *parent = nullptr);

    // How long a connection may take before it is given up (tests shorten it).
    void setConnectTimeLimit(std::chrono::milliseconds limit) { m_connectLimit = limit; }

    // The Wi-Fi profiles, in NetworkManager's order; profiles of other kinds
    // and without a name are left out.
    void list(QObject *context, std::function<void(const platform::BusAnswer<QList<SavedWiFiNetwork>> &)> done) const;
    // Calls `changed` with a profile's path and its entry (nothing when it is
    // no Wi-Fi profile) when one is added or updated, and `removed` when one
    // is deleted, until `context` is destroyed.
    void watch(QObject *context, std::function<void(const QString &path, const std::optional<SavedWiFiNetwork> &)> changed,
               std::function<void(const QString &path)> removed) const;

    void forget(QObject *context, const QString &path, ErrorDone done) const;
    // Saves a new profile with these settings.
    void add(QObject *context, const platform::ProfileSettings &settings, ErrorDone done) const;
    // Sets the profile's auto-connect flag, keeping the rest of its settings.
    void setAutoConnect(QObject *context, const QString &path, bool autoConnect, ErrorDone done) const;
    // The profile's password, asked for now; nothing when the system does not
    // share it. Held only by the caller, never logged or written.
    void readPassword(QObject *context, const QString &path, std::function<void(const std::optional<QString> &)> done) const;

    // Starts the saved profile at `path` on the first Wi-Fi device.
    ConnectAttempt *connectProfile(const QString &path);
    // Saves a profile with `settings` and starts it on the first Wi-Fi device,
    // at the access point named `ssidBytes` when the device sees one. When
    // the attempt fails, the profile is deleted again.
    ConnectAttempt *connectNew(const platform::ProfileSettings &settings, const QByteArray &ssidBytes);

private:
    platform::NetworkManagerClient m_client;
    std::chrono::milliseconds m_connectLimit = kConnectTimeLimit;
};

} // namespace ostrel::network
