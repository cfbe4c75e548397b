#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace ostrel::platform {

// One access point as NetworkManager describes it, undecoded.
struct AccessPointFacts
{
    QString path;
    QByteArray ssid;     // raw bytes, any encoding, possibly empty
    QString hwAddress;   // the BSSID
    int strength = 0;    // NetworkManager's 0-100 (a byte on the bus, so up to 255)
    int frequency = 0;   // MHz
    uint flags = 0;      // NM80211ApFlags
    uint wpaFlags = 0;   // NM80211ApSecurityFlags of the WPA element
    uint rsnFlags = 0;   // NM80211ApSecurityFlags of the RSN (WPA2/WPA3) element
};

// One Wi-Fi device (DeviceType 2) with what a scan needs of it.
struct WifiDeviceFacts
{
    QString path;
    QString interfaceName;
    bool activated = false;        // State 100: connected
    QString activeAccessPoint;     // "/" when none
    QStringList accessPoints;      // the access points it knows now
    qint64 lastScan = -1;          // CLOCK_BOOTTIME ms of the last finished scan; -1 never or unknown
};

// Why a call brought nothing.
struct BusError
{
    enum class Kind {
        Absent, // NetworkManager is not on the bus (or left it), or there is no bus
        Failed, // it answered with an error (refused, object gone, bad reply)
    };
    Kind kind = Kind::Failed;
    QString text;
};

template<typename T>
struct BusAnswer
{
    T value{};
    std::optional<BusError> error;
};

// NetworkManager's Wi-Fi facts over D-Bus: the only place that talks to it.
// Every call is asynchronous and answers once, later, through its callback,
// unless `context` is destroyed first (then never). Nothing waits on the bus.
class NetworkManagerClient
{
public:
    static constexpr const char *kService = "org.freedesktop.NetworkManager";
    // How long one call may take before it fails with an Absent error.
    static constexpr std::chrono::milliseconds kDefaultCallTimeout{10000};
    // At most this many property reads wait for answers at once: the system
    // bus refuses a connection more than 128 pending replies.
    static constexpr int kReadsInFlight = 32;

    explicit NetworkManagerClient(QDBusConnection bus, std::chrono::milliseconds callTimeout = kDefaultCallTimeout);

    // The system bus, as the process finds it.
    static NetworkManagerClient system();

    // False (with the bus's error text) when no bus could be reached at all.
    bool isBusConnected(QString *error = nullptr) const;

    // The Wi-Fi devices, in NetworkManager's order; devices that vanish
    // while being read are left out.
    void wifiDevices(QObject *context, std::function<void(const BusAnswer<QList<WifiDeviceFacts>> &)> done) const;

    // Asks the device to scan. NetworkManager refuses requests that come too
    // often (a Failed error).
    void requestScan(QObject *context, const QString &devicePath,
                     std::function<void(const std::optional<BusError> &)> done) const;

    // Reads the access points at `paths`, in that order; those that vanished
    // before being read are left out.
    void readAccessPoints(QObject *context, const QStringList &paths,
                          std::function<void(const BusAnswer<QList<AccessPointFacts>> &)> done) const;

    // Calls `changed` with each new LastScan the device announces, until
    // `context` is destroyed.
    void watchLastScan(QObject *context, const QString &devicePath, std::function<void(qint64 lastScan)> changed) const;

    // Calls `left` when NetworkManager leaves the bus, until `context` is destroyed.
    void watchDeparture(QObject *context, std::function<void()> left) const;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_callTimeout;
};

} // namespace ostrel::platform
