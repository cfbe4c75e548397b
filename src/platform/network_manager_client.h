#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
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

// A connection profile's settings as NetworkManager hands them over and
// takes them: setting name -> key -> value (D-Bus a{sa{sv}}).
using ProfileSettings = QMap<QString, QVariantMap>;

// One saved connection profile (any kind), undecoded.
struct ProfileFacts
{
    QString path;
    ProfileSettings settings;
};

// How an activation stands, as far as it is known: the device's state and
// the reason it gave for it, and the active connection's state.
struct ActivationFacts
{
    uint deviceState = 0;  // NMDeviceState; 0 unknown
    uint deviceReason = 0; // NMDeviceStateReason of that state
    uint activeState = 0;  // NMActiveConnectionState; 0 unknown
    bool activeGone = false; // the active connection vanished (ended)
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

    // Saved connection profiles (NetworkManager's settings service).
    // No more profiles are read than this; the rest are left out.
    static constexpr int kMaxProfiles = 2000;
    using ErrorDone = std::function<void(const std::optional<BusError> &)>;

    // Every saved profile with its settings (never its secrets), in
    // NetworkManager's order; those that vanish while being read are left out.
    void savedProfiles(QObject *context, std::function<void(const BusAnswer<QList<ProfileFacts>> &)> done) const;
    // One profile's settings (never its secrets).
    void readProfile(QObject *context, const QString &path,
                     std::function<void(const BusAnswer<ProfileSettings> &)> done) const;
    // Calls `added`, `removed` or `updated` with a profile's path as
    // NetworkManager announces it, until `context` is destroyed.
    void watchProfiles(QObject *context, std::function<void(const QString &path)> added,
                       std::function<void(const QString &path)> removed,
                       std::function<void(const QString &path)> updated) const;
    // Saves a new profile; its path.
    void addProfile(QObject *context, const ProfileSettings &settings,
                    std::function<void(const BusAnswer<QString> &)> done) const;
    // Replaces a profile's settings; secrets left out of `settings` are kept.
    void updateProfile(QObject *context, const QString &path, const ProfileSettings &settings, ErrorDone done) const;
    void deleteProfile(QObject *context, const QString &path, ErrorDone done) const;
    // The secrets of one setting of a profile, asked for now; NetworkManager
    // may ask the user to authenticate first (so allow a long time limit).
    void profileSecrets(QObject *context, const QString &path, const QString &setting,
                        std::chrono::milliseconds timeLimit,
                        std::function<void(const BusAnswer<ProfileSettings> &)> done) const;

    // Starts a profile on a device; the path of the active connection.
    void activateProfile(QObject *context, const QString &profilePath, const QString &devicePath,
                         const QString &specificObject, std::function<void(const BusAnswer<QString> &)> done) const;
    // Saves a new profile and starts it; its path, then the active connection's.
    void addAndActivateProfile(QObject *context, const ProfileSettings &settings, const QString &devicePath,
                               const QString &specificObject,
                               std::function<void(const BusAnswer<QStringList> &)> done) const;
    void deactivate(QObject *context, const QString &activePath, ErrorDone done) const;
    // Calls `changed` with how the activation stands: once with its state
    // when first read, then at each change the device or the active
    // connection announces, until `context` is destroyed.
    void watchActivation(QObject *context, const QString &devicePath, const QString &activePath,
                         std::function<void(const ActivationFacts &)> changed) const;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_callTimeout;
};

} // namespace ostrel::platform
