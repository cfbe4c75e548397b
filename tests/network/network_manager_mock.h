#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QVariantMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace ostrel::testing {

// A D-Bus daemon of the test's own, configured as a system bus, listening on
// a socket in a temporary folder. Never the machine's bus.
class PrivateSystemBus
{
public:
    PrivateSystemBus() = default;
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus &) = delete;
    PrivateSystemBus &operator=(const PrivateSystemBus &) = delete;

    // Starts the daemon; false with `error` set when it could not.
    bool start(QString *error);
    QString address() const { return m_address; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

// NetworkManager played by python3-dbusmock's template on a bus, driven
// through the mock's own D-Bus interface.
class NetworkManagerMock
{
public:
    static constexpr const char *kWirelessInterface = "org.freedesktop.NetworkManager.Device.Wireless";
    static constexpr const char *kAccessPointInterface = "org.freedesktop.NetworkManager.AccessPoint";
    static constexpr int kActivated = 100;
    static constexpr int kDisconnected = 30;

    // Talks to the mock over `bus` (the test's own connection to that bus).
    NetworkManagerMock(QString busAddress, QDBusConnection bus);
    ~NetworkManagerMock();
    NetworkManagerMock(const NetworkManagerMock &) = delete;
    NetworkManagerMock &operator=(const NetworkManagerMock &) = delete;

    // Starts the mock and waits until it owns NetworkManager's name.
    bool start(QString *error);
    // Ends it at once (SIGKILL): it leaves the bus without a word.
    void kill();

    // A Wi-Fi device as NetworkManager 1.12 and later describes it (with
    // ActiveAccessPoint and LastScan); its object path.
    QString addWifiDevice(const QString &name, int state);
    QString addEthernetDevice(const QString &name);
    // An access point whose WpaFlags and RsnFlags are `security` and whose
    // privacy flag is set unless `security` is 0; its object path.
    QString addAccessPoint(const QString &device, const QString &name, const QString &ssid, const QString &bssid,
                           uint frequency, uchar strength, uint security);
    // Sets a property and announces the change (PropertiesChanged).
    void setProperty(const QString &path, const QString &interface, const QString &name, const QVariant &value);
    // Replaces (or adds) a method of an object by Python code.
    void setMethod(const QString &path, const QString &interface, const QString &name, const QString &inSignature,
                   const QString &outSignature, const QString &code);

    // Saved profiles, through NetworkManager's own settings interface, as
    // another program (nmcli, the desktop's settings) changes them.
    using Settings = QMap<QString, QVariantMap>;
    QString addProfile(const Settings &settings);
    QStringList profilePaths();
    Settings profileSettings(const QString &path);
    void updateProfile(const QString &path, const Settings &settings);
    void deleteProfile(const QString &path);
    // How often `method` of the object at `path` was called.
    int callCount(const QString &path, const QString &method);
    // Sets the device's State and StateReason (announced as NetworkManager does).
    void setDeviceState(const QString &device, uint state, uint reason);

    // Empty when every call to the mock succeeded, else the first error.
    QString firstError() const { return m_firstError; }

private:
    QVariant callMock(const QString &path, const QString &method, const QVariantList &arguments);
    QVariant call(const QString &path, const QString &interface, const QString &method, const QVariantList &arguments);

    QString m_busAddress;
    QDBusConnection m_bus;
    QProcess m_process;
    QString m_firstError;
};

} // namespace ostrel::testing
