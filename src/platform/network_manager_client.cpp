/*
 * Talks to NetworkManager over D-Bus without blocking. A request goes out through a Link, which
 * pairs the bus with a time limit, and its reply reaches the caller's callback as a value or as a
 * BusError that tells an absent service from a refusal. Readings of several objects are gathered
 * in shared state and answered once, in the order of the paths. The watch methods create objects
 * that turn D-Bus signals into callbacks. Requests and watches belong to the context object the
 * caller passes: when it is destroyed, they end and their callbacks no longer run.
 */
#include "platform/network_manager_client.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <algorithm>
#include <memory>

namespace ostrel::platform {

namespace {

const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kWirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString kAccessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// NetworkManager's own numbers, compared in readDevice with a device's DeviceType and State.
constexpr uint kWifiDeviceType = 2;
constexpr uint kActivatedState = 100;
// More than any machine has; a bus that lists more is not believed further.
constexpr int kMaxDevices = 64;

// The bus and the time limit of each call: what every callback carries, so
// that none needs the client that started it.
struct Link
{
    QDBusConnection bus;
    // The limit of one call, not of a chain: a Wi-Fi device is read with two calls in a row, and
    // each may take this long.
    int timeoutMs;

    void call(QObject *context, const QDBusMessage &message, std::function<void(const QDBusMessage &)> done) const
    {
        // The watcher is a child of the context, so a context that is destroyed takes its open
        // calls with it and `done` never runs for them.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                         [watcher, done = std::move(done)] {
                             // Only marks the watcher for deletion: it lives until control is back
                             // in the event loop, so its reply can still be read on the next line.
                             watcher->deleteLater();
                             done(watcher->reply());
                         });
    }

    void getAll(QObject *context, const QString &path, const QString &interface,
                std::function<void(const QDBusMessage &)> done) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(NetworkManagerClient::kService),
                                                              path, kPropertiesInterface, QStringLiteral("GetAll"));
        // GetAll returns the properties of one interface only. An object with several, such as a
        // Wi-Fi device, has to be asked once for each.
        message << interface;
        call(context, message, std::move(done));
    }
};

// The error a reply carries, if any. Errors that say nobody is there to
// answer make NetworkManager absent; every other error is a refusal.
std::optional<BusError> errorOf(const QDBusMessage &reply)
{
    // Only a proper reply counts as success; whatever else comes back ends as one of the two kinds
    // of error below.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    const QDBusError error(reply);
    // Some errors carry no message; their D-Bus name is then the text.
    const QString text = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    // A call that ran out of time counts as absent too, so a running but slow NetworkManager looks
    // the same as one that is gone.
    case QDBusError::TimedOut:
    case QDBusError::Timeout:
        return BusError{BusError::Kind::Absent, text};
    default: break;
    }
    // A message that is neither reply nor error means nobody answered. NameHasNoOwner is compared
    // by name, as the switch above has no type for it.
    if (reply.type() != QDBusMessage::ErrorMessage || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return BusError{BusError::Kind::Absent, text.isEmpty() ? QStringLiteral("no answer") : text};
    return BusError{BusError::Kind::Failed, text};
}

QVariantMap propertiesOf(const QDBusMessage &reply)
{
    // A reply without arguments gives an invalid variant and from it an empty map, so each
    // property looked up later falls back to its default.
    return qdbus_cast<QVariantMap>(reply.arguments().value(0));
}

QString objectPath(const QVariant &value)
{
    // A missing or different value gives an empty path, not an error.
    return qdbus_cast<QDBusObjectPath>(value).path();
}

QStringList objectPaths(const QVariant &value)
{
    QStringList paths;
    // qdbus_cast takes the list both as a plain value and still packed in a QDBusArgument. A value
    // that holds no such list gives no paths.
    for (const QDBusObjectPath &path : qdbus_cast<QList<QDBusObjectPath>>(value))
        paths.append(path.path());
    return paths;
}

// A number of any unsigned or signed kind, or `otherwise`.
qint64 number(const QVariant &value, qint64 otherwise)
{
    // A missing property is an invalid variant, which fails to convert. That is how a reading
    // without LastScan becomes -1 in readDevice.
    bool ok = false;
    const qint64 result = value.toLongLong(&ok);
    return ok ? result : otherwise;
}

using DeviceDone = std::function<void(std::optional<WifiDeviceFacts>, std::optional<BusError>)>;

// One device: nothing when it is no Wi-Fi device or vanished; an error only
// when NetworkManager is gone.
void readDevice(const Link &link, QObject *context, const QString &path, DeviceDone done)
{
    // The general properties come first and decide whether the wireless ones are asked for at all.
    // Each way through the two replies calls `done` once, which the countdown in wifiDevices
    // depends on.
    link.getAll(context, path, kDeviceInterface, [link, context, path, done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply)) {
            done(std::nullopt, error->kind == BusError::Kind::Absent ? error : std::nullopt);
            return;
        }
        const QVariantMap device = propertiesOf(reply);
        // A device without a readable type gives 0 here and is passed over like a wired one.
        if (number(device.value(QStringLiteral("DeviceType")), 0) != kWifiDeviceType) {
            done(std::nullopt, std::nullopt);
            return;
        }
        WifiDeviceFacts facts;
        facts.path = path;
        facts.interfaceName = device.value(QStringLiteral("Interface")).toString();
        facts.activated = number(device.value(QStringLiteral("State")), 0) == kActivatedState;
        // `facts` is carried by value into the second callback, which completes its own copy;
        // hence `mutable`.
        link.getAll(context, path, kWirelessInterface, [facts, done](const QDBusMessage &wirelessReply) mutable {
            if (const auto error = errorOf(wirelessReply)) {
                done(std::nullopt, error->kind == BusError::Kind::Absent ? error : std::nullopt);
                return;
            }
            const QVariantMap wireless = propertiesOf(wirelessReply);
            // "/" is how D-Bus names no object. A missing property is brought to the same form, so
            // there is one value to test for.
            facts.activeAccessPoint = objectPath(wireless.value(QStringLiteral("ActiveAccessPoint")));
            if (facts.activeAccessPoint.isEmpty())
                facts.activeAccessPoint = QStringLiteral("/");
            facts.accessPoints = objectPaths(wireless.value(QStringLiteral("AccessPoints")));
            facts.lastScan = number(wireless.value(QStringLiteral("LastScan")), -1);
            done(facts, std::nullopt);
        });
    });
}

// Builds the facts from one GetAll reply. Properties that are missing become empty or 0, so an
// access point with an incomplete reply is still listed.
AccessPointFacts accessPointFrom(const QString &path, const QVariantMap &properties)
{
    AccessPointFacts facts;
    facts.path = path;
    // Kept as bytes: an SSID is up to 32 arbitrary bytes and need not be valid text in any
    // encoding.
    facts.ssid = properties.value(QStringLiteral("Ssid")).toByteArray();
    facts.hwAddress = properties.value(QStringLiteral("HwAddress")).toString();
    facts.strength = int(number(properties.value(QStringLiteral("Strength")), 0));
    // Limited while still 64 bits wide, before it is narrowed to int: 2437 stays as it is, while
    // 4294967295, which no int can hold, becomes 1000000.
    facts.frequency = int(std::clamp<qint64>(number(properties.value(QStringLiteral("Frequency")), 0), 0, 1'000'000));
    facts.flags = uint(number(properties.value(QStringLiteral("Flags")), 0));
    facts.wpaFlags = uint(number(properties.value(QStringLiteral("WpaFlags")), 0));
    facts.rsnFlags = uint(number(properties.value(QStringLiteral("RsnFlags")), 0));
    return facts;
}

// The reading of many objects, a few at a time: one call per path, whose
// reply becomes one result. A path whose object vanished before it was read
// (any error but an absent NetworkManager) is left out.
template<typename T>
struct BatchReads
{
    QStringList paths;
    // One place for each path, at the same index, so the order of the paths survives replies that
    // come in another order. An empty place is an object that could not be read.
    QList<std::optional<T>> results;
    // Index of the first path not yet asked for.
    qsizetype next = 0;
    int inFlight = 0;
    // Set just before `done` is called. Replies that still arrive afterwards are ignored, so
    // `done` runs at most once.
    bool over = false;
    std::function<QDBusMessage(const QString &path)> request;
    std::function<T(const QString &path, const QDBusMessage &reply)> result;
    std::function<void(const BusAnswer<QList<T>> &)> done;
};

// Sends calls until the limit of open ones is reached, and is called again from each reply that
// does not end the batch. With a limit of 4 and ten paths, say, the first run sends paths 0 to 3
// and each reply then makes room for one more. The open callbacks share ownership of `reads` and
// so keep it alive.
template<typename T>
void pumpReads(const Link &link, QObject *context, const std::shared_ptr<BatchReads<T>> &reads)
{
    while (!reads->over && reads->inFlight < NetworkManagerClient::kReadsInFlight && reads->next < reads->paths.size()) {
        // Taken by value for the callback: `next` will have moved on by the time the reply comes.
        const qsizetype index = reads->next++;
        ++reads->inFlight;
        const QString path = reads->paths.at(index);
        link.call(context, reads->request(path), [link, context, reads, index, path](const QDBusMessage &reply) {
            // Counted down before anything else, so that the test for the last reply and the next
            // run both see the true number.
            --reads->inFlight;
            if (reads->over)
                return;
            if (const auto error = errorOf(reply)) {
                // With the service gone the remaining calls would fail as well, so the batch ends
                // here with the error and drops what was already read.
                if (error->kind == BusError::Kind::Absent) {
                    reads->over = true;
                    reads->done({{}, error});
                    return;
                }
            } else {
                reads->results[index] = reads->result(path, reply);
            }
            // No open call is not enough to be finished: with a limit of one it would be true
            // after every reply, so the paths must be used up too.
            if (reads->inFlight == 0 && reads->next >= reads->paths.size()) {
                reads->over = true;
                QList<T> found;
                // Goes by index and skips empty places. Of three paths whose second object
                // vanished, the first and third are returned, in that order.
                for (const auto &result : std::as_const(reads->results)) {
                    if (result)
                        found.append(*result);
                }
                reads->done({found, std::nullopt});
                return;
            }
            pumpReads(link, context, reads);
        });
    }
}

// Starts a batch for at least one path. `done` is called from a reply, so an empty list would
// never be answered; readAccessPoints and savedProfiles both handle that case before they come
// here.
template<typename T>
void readBatch(const Link &link, QObject *context, const QStringList &paths,
               std::function<QDBusMessage(const QString &)> request,
               std::function<T(const QString &, const QDBusMessage &)> result,
               std::function<void(const BusAnswer<QList<T>> &)> done)
{
    auto reads = std::make_shared<BatchReads<T>>();
    reads->paths = paths;
    // Makes all places at once, empty, as replies are stored by index and not appended.
    reads->results.resize(paths.size());
    reads->request = std::move(request);
    reads->result = std::move(result);
    reads->done = std::move(done);
    pumpReads(link, context, reads);
}

// Receives one device's property changes; lives as a child of the context.
class PropertiesReceiver : public QObject
{
    Q_OBJECT
public:
    // Subscribes while it is being built, so the caller only has to create it. The slot is found
    // by its signature as text, which must stay in step with propertiesChanged below.
    PropertiesReceiver(QDBusConnection bus, QString path, std::function<void(qint64)> changed, QObject *parent)
        : QObject(parent), m_bus(std::move(bus)), m_path(std::move(path)), m_changed(std::move(changed))
    {
        m_bus.connect(QString::fromLatin1(NetworkManagerClient::kService), m_path, kPropertiesInterface,
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
    ~PropertiesReceiver() override
    {
        // Takes back the subscription with the same arguments that made it.
        m_bus.disconnect(QString::fromLatin1(NetworkManagerClient::kService), m_path, kPropertiesInterface,
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }

private slots:
    // The signal comes for every interface of the device's path and carries only what changed, so
    // both the interface and the presence of LastScan are checked.
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        const auto lastScan = changed.constFind(QStringLiteral("LastScan"));
        // A value that is not a number is passed on as -1, the same as a missing one in
        // readDevice.
        if (interface == kWirelessInterface && lastScan != changed.constEnd())
            m_changed(number(*lastScan, -1));
    }

private:
    QDBusConnection m_bus;
    QString m_path;
    std::function<void(qint64)> m_changed;
};

const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString kProfileInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");

// Registers the a{sa{sv}} of profile settings with Qt's D-Bus types, once.
void registerProfileTypes()
{
    // A static local is initialised once, even when several threads arrive together. D-Bus can
    // only send a type it knows, so this has to run before a message is given ProfileSettings.
    static const bool registered = [] {
        qDBusRegisterMetaType<ProfileSettings>();
        return true;
    }();
    Q_UNUSED(registered);
}

ProfileSettings profileSettingsOf(const QDBusMessage &reply)
{
    // A reply without arguments gives empty settings.
    return qdbus_cast<ProfileSettings>(reply.arguments().value(0));
}

QDBusMessage managerCall(const QString &path, const QString &interface, const QString &method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(NetworkManagerClient::kService), path, interface, method);
}

QDBusObjectPath objectPathOrRoot(const QString &path)
{
    // An empty string is not a valid D-Bus path and could not be sent; "/" is the usual way to say
    // that none is given.
    return QDBusObjectPath(path.isEmpty() ? QStringLiteral("/") : path);
}

// Receives the settings service's announcements; a child of the context.
class ProfileReceiver : public QObject
{
    Q_OBJECT
public:
    using PathChanged = std::function<void(const QString &)>;

    // Takes one callback for each kind of change and subscribes at once. The first two signals
    // come from the one settings object, the third from the profiles themselves.
    ProfileReceiver(QDBusConnection bus, PathChanged added, PathChanged removed, PathChanged updated, QObject *parent)
        : QObject(parent), m_bus(std::move(bus)), m_added(std::move(added)), m_removed(std::move(removed)),
          m_updated(std::move(updated))
    {
        const QString service = QString::fromLatin1(NetworkManagerClient::kService);
        m_bus.connect(service, kSettingsPath, kSettingsInterface, QStringLiteral("NewConnection"), this,
                      SLOT(added(QDBusObjectPath)));
        m_bus.connect(service, kSettingsPath, kSettingsInterface, QStringLiteral("ConnectionRemoved"), this,
                      SLOT(removed(QDBusObjectPath)));
        // Any profile's Updated: the message names the profile.
        m_bus.connect(service, QString(), kProfileInterface, QStringLiteral("Updated"), this,
                      SLOT(updated(QDBusMessage)));
    }
    ~ProfileReceiver() override
    {
        // The same three subscriptions as in the constructor, with the same arguments; a signal
        // added there belongs here as well.
        const QString service = QString::fromLatin1(NetworkManagerClient::kService);
        m_bus.disconnect(service, kSettingsPath, kSettingsInterface, QStringLiteral("NewConnection"), this,
                         SLOT(added(QDBusObjectPath)));
        m_bus.disconnect(service, kSettingsPath, kSettingsInterface, QStringLiteral("ConnectionRemoved"), this,
                         SLOT(removed(QDBusObjectPath)));
        m_bus.disconnect(service, QString(), kProfileInterface, QStringLiteral("Updated"), this,
                         SLOT(updated(QDBusMessage)));
    }

private slots:
    // Only the path is passed on, not the settings; readProfile fetches those.
    void added(const QDBusObjectPath &path) { m_added(path.path()); }
    void removed(const QDBusObjectPath &path) { m_removed(path.path()); }
    // Updated carries no arguments, so the slot takes the whole message and reads from it which
    // object sent it.
    void updated(const QDBusMessage &message) { m_updated(message.path()); }

private:
    QDBusConnection m_bus;
    PathChanged m_added;
    PathChanged m_removed;
    PathChanged m_updated;
};

// (state, reason) of a device's StateReason property.
std::pair<uint, uint> stateReasonOf(const QVariant &value)
{
    // Both stay 0 when the value is missing or has another form, and 0 is also what
    // ActivationReceiver treats as not known yet.
    uint state = 0;
    uint reason = 0;
    // A D-Bus structure for which no C++ type is registered arrives still packed in a
    // QDBusArgument.
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        // Must be const: on a const argument beginStructure() and endStructure() read, while the
        // overloads of a non-const one write.
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::StructureType) {
            argument.beginStructure();
            argument >> state >> reason;
            argument.endStructure();
        }
    }
    return {state, reason};
}

// Receives one activation's changes: the device's and the active
// connection's; a child of the context.
class ActivationReceiver : public QObject
{
    Q_OBJECT
public:
    // Subscribes to both objects while it is being built. The caller hands in the first reading
    // afterwards through take(), and from then on both sources feed the same m_facts.
    ActivationReceiver(QDBusConnection bus, QString devicePath, QString activePath,
                       std::function<void(const ActivationFacts &)> changed, QObject *parent)
        : QObject(parent), m_bus(std::move(bus)), m_device(std::move(devicePath)), m_active(std::move(activePath)),
          m_changed(std::move(changed))
    {
        subscribe(true);
    }
    ~ActivationReceiver() override { subscribe(false); }

    // The first reading; later announcements come on top of it.
    void take(const ActivationFacts &facts)
    {
        // A state other than 0 was announced while the first reading was under way. It is the
        // newer one, so the reading does not replace it.
        if (m_facts.activeState == 0)
            m_facts.activeState = facts.activeState;
        // Once gone, it stays gone.
        m_facts.activeGone = m_facts.activeGone || facts.activeGone;
        // The device's first reading may be left from an earlier attempt: it
        // counts only once this activation has ended.
        constexpr uint kActiveDeactivating = 3;
        // Suppose the reading finds device state 120. With the active connection at 1 it is
        // ignored and deviceState stays 0; with it at 4, or gone, 120 and its reason are taken. A
        // state already announced by a signal is kept in either case.
        if (m_facts.deviceState == 0 && (facts.activeGone || facts.activeState >= kActiveDeactivating)) {
            m_facts.deviceState = facts.deviceState;
            m_facts.deviceReason = facts.deviceReason;
        }
        // Called even when the reading brought nothing new, so the watcher gets a first report in
        // any case.
        m_changed(m_facts);
    }

private slots:
    void deviceProperties(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface != kDeviceInterface)
            return;
        // StateReason is preferred because it holds state and reason together; State alone leaves
        // the reason at 0.
        const auto stateReason = changed.constFind(QStringLiteral("StateReason"));
        if (stateReason != changed.constEnd()) {
            const auto [state, reason] = stateReasonOf(*stateReason);
            deviceState(state, 0, reason);
        } else if (const auto state = changed.constFind(QStringLiteral("State")); state != changed.constEnd()) {
            deviceState(uint(number(*state, 0)), 0, 0);
        }
    }
    // Serves the StateChanged signal, whose second number is the state before, and the property
    // changes above, which pass 0 for it. It is the one place where announced device states are
    // stored.
    void deviceState(uint state, uint, uint reason)
    {
        // The same change can arrive as a signal and as a property change, and the second is
        // dropped. State 120 with reason 0 followed by 120 with reason 7 is passed on, as the
        // reason is new.
        if (state == m_facts.deviceState && reason == m_facts.deviceReason)
            return;
        m_facts.deviceState = state;
        m_facts.deviceReason = reason;
        m_changed(m_facts);
    }
    void activeProperties(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        const auto state = changed.constFind(QStringLiteral("State"));
        // The active connection's object may announce other interfaces on the same path, so the
        // name is checked before State is believed.
        if (interface == kActiveInterface && state != changed.constEnd())
            activeState(uint(number(*state, 0)), 0);
    }
    void activeState(uint state, uint)
    {
        // Drops the second of two announcements of one change, as deviceState does.
        if (state == m_facts.activeState)
            return;
        m_facts.activeState = state;
        m_changed(m_facts);
    }

private:
    // Connects or disconnects the same list of four signals, so the destructor takes back exactly
    // what the constructor asked for.
    void subscribe(bool on)
    {
        const QString service = QString::fromLatin1(NetworkManagerClient::kService);
        const auto hook = [&](const QString &path, const QString &interface, const char *name, const char *slot) {
            if (on)
                m_bus.connect(service, path, interface, QString::fromLatin1(name), this, slot);
            else
                m_bus.disconnect(service, path, interface, QString::fromLatin1(name), this, slot);
        };
        // Each object is heard in two ways, through its property changes and through its own
        // StateChanged signal; the slots drop what they already know.
        hook(m_device, kPropertiesInterface, "PropertiesChanged",
             SLOT(deviceProperties(QString, QVariantMap, QStringList)));
        hook(m_device, kDeviceInterface, "StateChanged", SLOT(deviceState(uint, uint, uint)));
        hook(m_active, kPropertiesInterface, "PropertiesChanged",
             SLOT(activeProperties(QString, QVariantMap, QStringList)));
        hook(m_active, kActiveInterface, "StateChanged", SLOT(activeState(uint, uint)));
    }

    QDBusConnection m_bus;
    QString m_device;
    QString m_active;
    std::function<void(const ActivationFacts &)> m_changed;
    // What is known so far, put together from the first reading and the announcements. A state of
    // 0 means not known yet.
    ActivationFacts m_facts;
};

} // namespace

NetworkManagerClient::NetworkManagerClient(QDBusConnection bus, std::chrono::milliseconds callTimeout)
    : m_bus(std::move(bus)), m_callTimeout(callTimeout)
{
}

NetworkManagerClient NetworkManagerClient::system()
{
    return NetworkManagerClient(QDBusConnection::systemBus());
}

// Speaks of the connection to the bus only. NetworkManager may still be missing on a connected
// bus, which shows as an Absent error from the first call.
bool NetworkManagerClient::isBusConnected(QString *error) const
{
    if (m_bus.isConnected())
        return true;
    if (error)
        *error = m_bus.lastError().message().isEmpty() ? QStringLiteral("no system bus") : m_bus.lastError().message();
    return false;
}

// Lists all devices, reads each of them and answers once with the Wi-Fi ones. Having none is an
// empty list, not an error.
void NetworkManagerClient::wifiDevices(QObject *context,
                                       std::function<void(const BusAnswer<QList<WifiDeviceFacts>> &)> done) const
{
    const Link link{m_bus, int(m_callTimeout.count())};
    const QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), kManagerPath,
                                                                kManagerInterface, QStringLiteral("GetDevices"));
    // The callbacks capture the link and not the client, so the client may be destroyed while
    // calls are open.
    link.call(context, message, [link, context, done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply)) {
            done({{}, error});
            return;
        }
        const QStringList paths = objectPaths(reply.arguments().value(0)).mid(0, kMaxDevices);
        // Answered here because the countdown below only answers from a device's reply, and with
        // no devices there would be none.
        if (paths.isEmpty()) {
            done({});
            return;
        }
        // Shared by the callbacks of all devices and released with the last of them.
        struct Gathering
        {
            QList<std::optional<WifiDeviceFacts>> devices;
            qsizetype pending = 0;
            std::optional<BusError> absent;
        };
        auto gathering = std::make_shared<Gathering>();
        gathering->devices.resize(paths.size());
        // Set to the full number before any device is asked, so no early reply can bring it to 0.
        gathering->pending = paths.size();
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // All devices are asked at once, without the limit that readBatch keeps; kMaxDevices
            // bounds their number.
            readDevice(link, context, paths.at(i),
                       [gathering, i, done](std::optional<WifiDeviceFacts> device, std::optional<BusError> error) {
                           gathering->devices[i] = std::move(device);
                           // The first such error is kept, but the answer still waits for the
                           // other devices, so that `done` runs once.
                           if (error && !gathering->absent)
                               gathering->absent = error;
                           // With a wired, a Wi-Fi and a vanished device the count goes 3, 2, 1,
                           // 0, and only the third reply goes on, to a list of one.
                           if (--gathering->pending > 0)
                               return;
                           // One device that found the service gone makes the whole answer an
                           // error, whatever the others returned.
                           if (gathering->absent) {
                               done({{}, gathering->absent});
                               return;
                           }
                           QList<WifiDeviceFacts> found;
                           for (const auto &entry : std::as_const(gathering->devices)) {
                               if (entry)
                                   found.append(*entry);
                           }
                           done({found, std::nullopt});
                       });
        }
    });
}

// `done` tells whether NetworkManager took the request, not that the scan has ended; a finished
// scan shows as a new LastScan, which watchLastScan reports.
void NetworkManagerClient::requestScan(QObject *context, const QString &devicePath,
                                       std::function<void(const std::optional<BusError> &)> done) const
{
    const Link link{m_bus, int(m_callTimeout.count())};
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), devicePath, kWirelessInterface,
                                                          QStringLiteral("RequestScan"));
    // RequestScan expects a map of options, so an empty one must be sent even when there are none.
    message << QVariant::fromValue(QVariantMap());
    link.call(context, message, [done](const QDBusMessage &reply) { done(errorOf(reply)); });
}

void NetworkManagerClient::readAccessPoints(QObject *context, const QStringList &paths,
                                            std::function<void(const BusAnswer<QList<AccessPointFacts>> &)> done) const
{
    // readBatch would never call `done` for an empty list.
    if (paths.isEmpty()) {
        // Answer later, as every other call does.
        QMetaObject::invokeMethod(context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    // Access points vanish often between being listed and being read, and readBatch leaves those
    // out, so the answer may be shorter than `paths`.
    readBatch<AccessPointFacts>(
        Link{m_bus, int(m_callTimeout.count())}, context, paths,
        [](const QString &path) {
            QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), path,
                                                                  kPropertiesInterface, QStringLiteral("GetAll"));
            message << kAccessPointInterface;
            return message;
        },
        [](const QString &path, const QDBusMessage &reply) { return accessPointFrom(path, propertiesOf(reply)); },
        std::move(done));
}

void NetworkManagerClient::watchLastScan(QObject *context, const QString &devicePath,
                                         std::function<void(qint64)> changed) const
{
    // Not leaked: the context owns the receiver. Destroying the context is also the way to stop
    // the watch.
    new PropertiesReceiver(m_bus, devicePath, std::move(changed), context);
}

void NetworkManagerClient::watchDeparture(QObject *context, std::function<void()> left) const
{
    // Watches the service's name on the bus, so it reports a crash as well as an orderly stop. If
    // the service is not running when the watch starts, nothing is reported.
    auto *watcher = new QDBusServiceWatcher(QString::fromLatin1(kService), m_bus,
                                            QDBusServiceWatcher::WatchForUnregistration, context);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceUnregistered, context, [left] { left(); });
}

// Lists the profiles and then reads each one's settings through readBatch. A profile that refuses
// to be read is left out, while an absent service fails the whole answer.
void NetworkManagerClient::savedProfiles(QObject *context,
                                         std::function<void(const BusAnswer<QList<ProfileFacts>> &)> done) const
{
    registerProfileTypes();
    const Link link{m_bus, int(m_callTimeout.count())};
    link.call(context, managerCall(kSettingsPath, kSettingsInterface, QStringLiteral("ListConnections")),
              [link, context, done](const QDBusMessage &reply) {
                  if (const auto error = errorOf(reply)) {
                      done({{}, error});
                      return;
                  }
                  // Profiles beyond the limit are silently left out, and the limit is applied
                  // before any of them is read.
                  const QStringList paths = objectPaths(reply.arguments().value(0)).mid(0, kMaxProfiles);
                  // Having no profiles is a valid answer, and readBatch needs at least one path.
                  if (paths.isEmpty()) {
                      done({});
                      return;
                  }
                  readBatch<ProfileFacts>(
                      link, context, paths,
                      [](const QString &profilePath) {
                          // GetSettings leaves out passwords and other secrets; profileSecrets
                          // asks for those.
                          return managerCall(profilePath, kProfileInterface, QStringLiteral("GetSettings"));
                      },
                      [](const QString &profilePath, const QDBusMessage &settingsReply) {
                          return ProfileFacts{profilePath, profileSettingsOf(settingsReply)};
                      },
                      done);
              });
}

// Unlike savedProfiles, it reports every error, a vanished profile included, as there are no
// others to answer with.
void NetworkManagerClient::readProfile(QObject *context, const QString &path,
                                       std::function<void(const BusAnswer<ProfileSettings> &)> done) const
{
    registerProfileTypes();
    Link{m_bus, int(m_callTimeout.count())}.call(
        context, managerCall(path, kProfileInterface, QStringLiteral("GetSettings")), [done](const QDBusMessage &reply) {
            if (const auto error = errorOf(reply))
                done({{}, error});
            else
                done({profileSettingsOf(reply), std::nullopt});
        });
}

void NetworkManagerClient::watchProfiles(QObject *context, std::function<void(const QString &)> added,
                                         std::function<void(const QString &)> removed,
                                         std::function<void(const QString &)> updated) const
{
    // Owned by the context and ended with it, like the receiver in watchLastScan.
    new ProfileReceiver(m_bus, std::move(added), std::move(removed), std::move(updated), context);
}

// Answers with the path of the new profile, which readProfile, updateProfile and activateProfile
// take. The profile is only stored, not connected.
void NetworkManagerClient::addProfile(QObject *context, const ProfileSettings &settings,
                                      std::function<void(const BusAnswer<QString> &)> done) const
{
    registerProfileTypes();
    QDBusMessage message = managerCall(kSettingsPath, kSettingsInterface, QStringLiteral("AddConnection"));
    // Wrapped in a variant because the message has no operator for this type of its own; the
    // registration above lets it be written as nested maps.
    message << QVariant::fromValue(settings);
    Link{m_bus, int(m_callTimeout.count())}.call(context, message, [done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply))
            done({{}, error});
        else
            done({objectPath(reply.arguments().value(0)), std::nullopt});
    });
}

// Update replaces the whole profile, so `settings` must hold all that is to be kept, not only what
// changed.
void NetworkManagerClient::updateProfile(QObject *context, const QString &path, const ProfileSettings &settings,
                                         ErrorDone done) const
{
    registerProfileTypes();
    QDBusMessage message = managerCall(path, kProfileInterface, QStringLiteral("Update"));
    message << QVariant::fromValue(settings);
    Link{m_bus, int(m_callTimeout.count())}.call(context, message,
                                                 [done](const QDBusMessage &reply) { done(errorOf(reply)); });
}

// No settings are sent or returned, so the profile types need no registration here.
void NetworkManagerClient::deleteProfile(QObject *context, const QString &path, ErrorDone done) const
{
    Link{m_bus, int(m_callTimeout.count())}.call(context, managerCall(path, kProfileInterface, QStringLiteral("Delete")),
                                                 [done](const QDBusMessage &reply) { done(errorOf(reply)); });
}

// Takes its own time limit, as NetworkManager may have to wait for a secret agent or for the
// user's permission. When the limit passes, the error is of kind Absent although the service may
// be running.
void NetworkManagerClient::profileSecrets(QObject *context, const QString &path, const QString &setting,
                                          std::chrono::milliseconds timeLimit,
                                          std::function<void(const BusAnswer<ProfileSettings> &)> done) const
{
    registerProfileTypes();
    QDBusMessage message = managerCall(path, kProfileInterface, QStringLiteral("GetSecrets"));
    // The name of the one group of settings whose secrets are wanted. The reply has the same
    // nested form as a whole profile.
    message << setting;
    // Message and reply stay in this process's memory only; nothing here logs them.
    Link{m_bus, int(timeLimit.count())}.call(context, message, [done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply))
            done({{}, error});
        else
            done({profileSettingsOf(reply), std::nullopt});
    });
}

// Answers with the path of the active connection, a different object from the profile;
// watchActivation and deactivate need that one. The answer comes when the activation has begun,
// not when the network is up.
void NetworkManagerClient::activateProfile(QObject *context, const QString &profilePath, const QString &devicePath,
                                           const QString &specificObject,
                                           std::function<void(const BusAnswer<QString> &)> done) const
{
    QDBusMessage message = managerCall(kManagerPath, kManagerInterface, QStringLiteral("ActivateConnection"));
    // The order is fixed by the D-Bus method: profile, device, specific object. Empty paths go out
    // as "/".
    message << QVariant::fromValue(objectPathOrRoot(profilePath)) << QVariant::fromValue(objectPathOrRoot(devicePath))
            << QVariant::fromValue(objectPathOrRoot(specificObject));
    Link{m_bus, int(m_callTimeout.count())}.call(context, message, [done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply))
            done({{}, error});
        else
            done({objectPath(reply.arguments().value(0)), std::nullopt});
    });
}

// Stores a new profile and starts it in one call, so there is no moment at which it is saved but
// not yet being activated by this request.
void NetworkManagerClient::addAndActivateProfile(QObject *context, const ProfileSettings &settings,
                                                 const QString &devicePath, const QString &specificObject,
                                                 std::function<void(const BusAnswer<QStringList> &)> done) const
{
    registerProfileTypes();
    QDBusMessage message = managerCall(kManagerPath, kManagerInterface, QStringLiteral("AddAndActivateConnection"));
    message << QVariant::fromValue(settings) << QVariant::fromValue(objectPathOrRoot(devicePath))
            << QVariant::fromValue(objectPathOrRoot(specificObject));
    Link{m_bus, int(m_callTimeout.count())}.call(context, message, [done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply)) {
            done({{}, error});
            return;
        }
        // Two paths, first the new profile and then its active connection. The list has two
        // entries even if the reply holds fewer; a missing one is an empty string.
        done({{objectPath(reply.arguments().value(0)), objectPath(reply.arguments().value(1))}, std::nullopt});
    });
}

// `activePath` is the active connection from one of the two activation calls, not the profile,
// which stays stored.
void NetworkManagerClient::deactivate(QObject *context, const QString &activePath, ErrorDone done) const
{
    QDBusMessage message = managerCall(kManagerPath, kManagerInterface, QStringLiteral("DeactivateConnection"));
    message << QVariant::fromValue(objectPathOrRoot(activePath));
    Link{m_bus, int(m_callTimeout.count())}.call(context, message,
                                                 [done](const QDBusMessage &reply) { done(errorOf(reply)); });
}

void NetworkManagerClient::watchActivation(QObject *context, const QString &devicePath, const QString &activePath,
                                           std::function<void(const ActivationFacts &)> changed) const
{
    // Listening starts before the first reading, so no change falls between.
    auto *receiver = new ActivationReceiver(m_bus, devicePath, activePath, std::move(changed), context);
    const Link link{m_bus, int(m_callTimeout.count())};
    // The receiver and not `context` is the context of both readings, so a reply can never reach a
    // receiver that has been destroyed.
    link.getAll(receiver, activePath, kActiveInterface, [link, receiver, devicePath](const QDBusMessage &activeReply) {
        ActivationFacts facts;
        // NetworkManager removes the object of an active connection that has ended, so after a
        // quick failure there may be nothing left to read. An error of either kind is taken as
        // that.
        if (errorOf(activeReply))
            facts.activeGone = true;
        else
            facts.activeState = uint(number(propertiesOf(activeReply).value(QStringLiteral("State")), 0));
        // Asked even when the active connection is gone, because the device's state and reason
        // then tell how the attempt ended.
        link.getAll(receiver, devicePath, kDeviceInterface, [receiver, facts](const QDBusMessage &deviceReply) mutable {
            // If the device cannot be read, its state and reason stay 0 and the rest is still
            // handed over.
            if (!errorOf(deviceReply)) {
                const QVariantMap device = propertiesOf(deviceReply);
                facts.deviceState = uint(number(device.value(QStringLiteral("State")), 0));
                facts.deviceReason = stateReasonOf(device.value(QStringLiteral("StateReason"))).second;
            }
            // Runs after both replies, so the receiver gets one joint reading. Announcements that
            // arrived in the meantime are already in it, and take() lets them win.
            receiver->take(facts);
        });
    });
}

} // namespace ostrel::platform

#include "network_manager_client.moc"
