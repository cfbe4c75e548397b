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

constexpr uint kWifiDeviceType = 2;
constexpr uint kActivatedState = 100;
// More than any machine has; a bus that lists more is not believed further.
constexpr int kMaxDevices = 64;

// The bus and the time limit of each call: what every callback carries, so
// that none needs the client that started it.
struct Link
{
    QDBusConnection bus;
    int timeoutMs;

    void call(QObject *context, const QDBusMessage &message, std::function<void(const QDBusMessage &)> done) const
    {
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                         [watcher, done = std::move(done)] {
                             watcher->deleteLater();
                             done(watcher->reply());
                         });
    }

    void getAll(QObject *context, const QString &path, const QString &interface,
                std::function<void(const QDBusMessage &)> done) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(NetworkManagerClient::kService),
                                                              path, kPropertiesInterface, QStringLiteral("GetAll"));
        message << interface;
        call(context, message, std::move(done));
    }
};

// The error a reply carries, if any. Errors that say nobody is there to
// answer make NetworkManager absent; every other error is a refusal.
std::optional<BusError> errorOf(const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    const QDBusError error(reply);
    const QString text = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::TimedOut:
    case QDBusError::Timeout:
        return BusError{BusError::Kind::Absent, text};
    default: break;
    }
    if (reply.type() != QDBusMessage::ErrorMessage || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return BusError{BusError::Kind::Absent, text.isEmpty() ? QStringLiteral("no answer") : text};
    return BusError{BusError::Kind::Failed, text};
}

QVariantMap propertiesOf(const QDBusMessage &reply)
{
    return qdbus_cast<QVariantMap>(reply.arguments().value(0));
}

QString objectPath(const QVariant &value)
{
    return qdbus_cast<QDBusObjectPath>(value).path();
}

QStringList objectPaths(const QVariant &value)
{
    QStringList paths;
    for (const QDBusObjectPath &path : qdbus_cast<QList<QDBusObjectPath>>(value))
        paths.append(path.path());
    return paths;
}

// A number of any unsigned or signed kind, or `otherwise`.
qint64 number(const QVariant &value, qint64 otherwise)
{
    bool ok = false;
    const qint64 result = value.toLongLong(&ok);
    return ok ? result : otherwise;
}

using DeviceDone = std::function<void(std::optional<WifiDeviceFacts>, std::optional<BusError>)>;

// One device: nothing when it is no Wi-Fi device or vanished; an error only
// when NetworkManager is gone.
void readDevice(const Link &link, QObject *context, const QString &path, DeviceDone done)
{
    link.getAll(context, path, kDeviceInterface, [link, context, path, done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply)) {
            done(std::nullopt, error->kind == BusError::Kind::Absent ? error : std::nullopt);
            return;
        }
        const QVariantMap device = propertiesOf(reply);
        if (number(device.value(QStringLiteral("DeviceType")), 0) != kWifiDeviceType) {
            done(std::nullopt, std::nullopt);
            return;
        }
        WifiDeviceFacts facts;
        facts.path = path;
        facts.interfaceName = device.value(QStringLiteral("Interface")).toString();
        facts.activated = number(device.value(QStringLiteral("State")), 0) == kActivatedState;
        link.getAll(context, path, kWirelessInterface, [facts, done](const QDBusMessage &wirelessReply) mutable {
            if (const auto error = errorOf(wirelessReply)) {
                done(std::nullopt, error->kind == BusError::Kind::Absent ? error : std::nullopt);
                return;
            }
            const QVariantMap wireless = propertiesOf(wirelessReply);
            facts.activeAccessPoint = objectPath(wireless.value(QStringLiteral("ActiveAccessPoint")));
            if (facts.activeAccessPoint.isEmpty())
                facts.activeAccessPoint = QStringLiteral("/");
            facts.accessPoints = objectPaths(wireless.value(QStringLiteral("AccessPoints")));
            facts.lastScan = number(wireless.value(QStringLiteral("LastScan")), -1);
            done(facts, std::nullopt);
        });
    });
}

// The reading of many access points, a few at a time.
struct AccessPointReads
{
    QStringList paths;
    QList<std::optional<AccessPointFacts>> results;
    qsizetype next = 0;
    int inFlight = 0;
    bool over = false;
    std::function<void(const BusAnswer<QList<AccessPointFacts>> &)> done;
};

AccessPointFacts accessPointFrom(const QString &path, const QVariantMap &properties)
{
    AccessPointFacts facts;
    facts.path = path;
    facts.ssid = properties.value(QStringLiteral("Ssid")).toByteArray();
    facts.hwAddress = properties.value(QStringLiteral("HwAddress")).toString();
    facts.strength = int(number(properties.value(QStringLiteral("Strength")), 0));
    facts.frequency = int(std::clamp<qint64>(number(properties.value(QStringLiteral("Frequency")), 0), 0, 1'000'000));
    facts.flags = uint(number(properties.value(QStringLiteral("Flags")), 0));
    facts.wpaFlags = uint(number(properties.value(QStringLiteral("WpaFlags")), 0));
    facts.rsnFlags = uint(number(properties.value(QStringLiteral("RsnFlags")), 0));
    return facts;
}

void pumpReads(const Link &link, QObject *context, const std::shared_ptr<AccessPointReads> &reads)
{
    while (!reads->over && reads->inFlight < NetworkManagerClient::kReadsInFlight && reads->next < reads->paths.size()) {
        const qsizetype index = reads->next++;
        ++reads->inFlight;
        const QString path = reads->paths.at(index);
        link.getAll(context, path, kAccessPointInterface, [link, context, reads, index, path](const QDBusMessage &reply) {
            --reads->inFlight;
            if (reads->over)
                return;
            if (const auto error = errorOf(reply)) {
                if (error->kind == BusError::Kind::Absent) {
                    reads->over = true;
                    reads->done({{}, error});
                    return;
                }
                // Gone between listing and reading: left out.
            } else {
                reads->results[index] = accessPointFrom(path, propertiesOf(reply));
            }
            if (reads->inFlight == 0 && reads->next >= reads->paths.size()) {
                reads->over = true;
                QList<AccessPointFacts> found;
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

// Receives one device's property changes; lives as a child of the context.
class PropertiesReceiver : public QObject
{
    Q_OBJECT
public:
    PropertiesReceiver(QDBusConnection bus, QString path, std::function<void(qint64)> changed, QObject *parent)
        : QObject(parent), m_bus(std::move(bus)), m_path(std::move(path)), m_changed(std::move(changed))
    {
        m_bus.connect(QString::fromLatin1(NetworkManagerClient::kService), m_path, kPropertiesInterface,
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
    ~PropertiesReceiver() override
    {
        m_bus.disconnect(QString::fromLatin1(NetworkManagerClient::kService), m_path, kPropertiesInterface,
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        const auto lastScan = changed.constFind(QStringLiteral("LastScan"));
        if (interface == kWirelessInterface && lastScan != changed.constEnd())
            m_changed(number(*lastScan, -1));
    }

private:
    QDBusConnection m_bus;
    QString m_path;
    std::function<void(qint64)> m_changed;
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

bool NetworkManagerClient::isBusConnected(QString *error) const
{
    if (m_bus.isConnected())
        return true;
    if (error)
        *error = m_bus.lastError().message().isEmpty() ? QStringLiteral("no system bus") : m_bus.lastError().message();
    return false;
}

void NetworkManagerClient::wifiDevices(QObject *context,
                                       std::function<void(const BusAnswer<QList<WifiDeviceFacts>> &)> done) const
{
    const Link link{m_bus, int(m_callTimeout.count())};
    const QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), kManagerPath,
                                                                kManagerInterface, QStringLiteral("GetDevices"));
    link.call(context, message, [link, context, done](const QDBusMessage &reply) {
        if (const auto error = errorOf(reply)) {
            done({{}, error});
            return;
        }
        const QStringList paths = objectPaths(reply.arguments().value(0)).mid(0, kMaxDevices);
        if (paths.isEmpty()) {
            done({});
            return;
        }
        struct Gathering
        {
            QList<std::optional<WifiDeviceFacts>> devices;
            qsizetype pending = 0;
            std::optional<BusError> absent;
        };
        auto gathering = std::make_shared<Gathering>();
        gathering->devices.resize(paths.size());
        gathering->pending = paths.size();
        for (qsizetype i = 0; i < paths.size(); ++i) {
            readDevice(link, context, paths.at(i),
                       [gathering, i, done](std::optional<WifiDeviceFacts> device, std::optional<BusError> error) {
                           gathering->devices[i] = std::move(device);
                           if (error && !gathering->absent)
                               gathering->absent = error;
                           if (--gathering->pending > 0)
                               return;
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

void NetworkManagerClient::requestScan(QObject *context, const QString &devicePath,
                                       std::function<void(const std::optional<BusError> &)> done) const
{
    const Link link{m_bus, int(m_callTimeout.count())};
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), devicePath, kWirelessInterface,
                                                          QStringLiteral("RequestScan"));
    message << QVariant::fromValue(QVariantMap());
    link.call(context, message, [done](const QDBusMessage &reply) { done(errorOf(reply)); });
}

void NetworkManagerClient::readAccessPoints(QObject *context, const QStringList &paths,
                                            std::function<void(const BusAnswer<QList<AccessPointFacts>> &)> done) const
{
    if (paths.isEmpty()) {
        // Answer later, as every other call does.
        QMetaObject::invokeMethod(context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    auto reads = std::make_shared<AccessPointReads>();
    reads->paths = paths;
    reads->results.resize(paths.size());
    reads->done = std::move(done);
    pumpReads(Link{m_bus, int(m_callTimeout.count())}, context, reads);
}

void NetworkManagerClient::watchLastScan(QObject *context, const QString &devicePath,
                                         std::function<void(qint64)> changed) const
{
    new PropertiesReceiver(m_bus, devicePath, std::move(changed), context);
}

void NetworkManagerClient::watchDeparture(QObject *context, std::function<void()> left) const
{
    auto *watcher = new QDBusServiceWatcher(QString::fromLatin1(kService), m_bus,
                                            QDBusServiceWatcher::WatchForUnregistration, context);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceUnregistered, context, [left] { left(); });
}

} // namespace ostrel::platform

#include "network_manager_client.moc"
