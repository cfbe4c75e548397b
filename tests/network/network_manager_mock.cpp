/*
 * Runs a private D-Bus system bus and, on it, python-dbusmock's NetworkManager template, so that
 * tests can script a network without touching the machine's own. The bus has to be started first;
 * its address goes to the mock's process, and the test's own connection to the same bus carries
 * the calls that add devices, access points and profiles. Those calls block until answered and do
 * not report failure directly: the first error is kept in m_firstError, and later ones do not
 * replace it.
 */
#include "network_manager_mock.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

namespace ostrel::testing {

namespace {

// Applies separately to the wait for the daemon's address and to the wait for the mock's name.
constexpr int kStartLimitMs = 15000;
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
// The template's own methods live on its main object.
const QString kMainObject = QStringLiteral("/org/freedesktop");

} // namespace

// Waits after the kill so that the daemon is gone before its QProcess and the temporary folder are
// destroyed.
PrivateSystemBus::~PrivateSystemBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

// Returns true only once the daemon has printed the address that clients need. On failure *error
// says why, so error must not be null.
bool PrivateSystemBus::start(QString *error)
{
    if (!m_folder.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // An abstract socket: no file, and no limit from the folder's path length.
    const QString socket = QStringLiteral("ostrel-test-bus-%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate());
    const QString config = m_folder.filePath(QStringLiteral("system-bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write ") + config;
        return false;
    }
    // The policy lets any client own any name and call any other, which the mock needs to take
    // NetworkManager's name and the test needs to reach it. The %1 is filled with the socket name
    // made above.
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:abstract=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)").arg(socket).toUtf8());
    // Closing writes out the buffered text, so the daemon started below reads a complete file.
    file.close();
    m_daemon.setProgram(QStringLiteral(OSTREL_DBUS_DAEMON));
    // Without forking the daemon stays this QProcess's child, so the destructor's kill() reaches
    // it. The printed address is what start() reads back from its output.
    m_daemon.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    m_daemon.start();
    if (!m_daemon.waitForStarted()) {
        *error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartLimitMs);
    // Waits in slices of 100 ms, and ends early when a line is there or the daemon has exited, so
    // a bad configuration does not use up the whole limit.
    while (!m_daemon.canReadLine() && !deadline.hasExpired() && m_daemon.state() == QProcess::Running)
        m_daemon.waitForReadyRead(100);
    // If no line came this is empty, and the daemon's error output goes into the message instead.
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) {
        *error = QStringLiteral("dbus-daemon gave no address: ") + QString::fromUtf8(m_daemon.readAllStandardError());
        return false;
    }
    return true;
}

// Starts nothing yet. The connection has to be one to the bus at busAddress, or start() would look
// for the name on the wrong bus.
NetworkManagerMock::NetworkManagerMock(QString busAddress, QDBusConnection bus)
    : m_busAddress(std::move(busAddress)), m_bus(std::move(bus))
{
}

NetworkManagerMock::~NetworkManagerMock()
{
    kill();
}

// Returns true once NetworkManager's name is taken on the bus. A false return can leave the
// process running, until kill() or the destructor ends it.
bool NetworkManagerMock::start(QString *error)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With --system the mock connects to the system bus, and this variable makes that the private
    // one.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_busAddress);
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(QStringLiteral(OSTREL_DBUSMOCK_PYTHON));
    m_process.setArguments({QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                            QStringLiteral("--template"), QStringLiteral("networkmanager")});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Discarded because nothing here reads it; errors still show up in the test's own output.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start();
    if (!m_process.waitForStarted()) {
        *error = QStringLiteral("dbusmock did not start: ") + m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartLimitMs);
    // A running process is not yet a ready one: Python has to load the template and claim the name
    // first. Calls made before that would fail, so the bus is asked every 50 ms until the name
    // appears or the process exits.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (m_bus.interface()->isServiceRegistered(kService))
            return true;
        QThread::msleep(50);
    }
    *error = QStringLiteral("dbusmock did not take NetworkManager's name (is python3-dbusmock installed?)");
    return false;
}

void NetworkManagerMock::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

// For dbusmock's control methods, which it offers on each mocked object beside the object's own
// interfaces.
QVariant NetworkManagerMock::callMock(const QString &path, const QString &method, const QVariantList &arguments)
{
    return call(path, kMockInterface, method, arguments);
}

// Adds the device under the name given, which serves as both object name and interface name, then
// the two wireless properties the tests rely on. Returns the device's object path, which the other
// methods take.
QString NetworkManagerMock::addWifiDevice(const QString &name, int state)
{
    const QString path = callMock(kMainObject, QStringLiteral("AddWiFiDevice"), {name, name, state}).toString();
    // The path "/" is D-Bus's usual way to say "no object", so the device starts without an active
    // access point. AddProperty takes its value as a variant, hence the QDBusVariant around it.
    callMock(path, QStringLiteral("AddProperty"),
             {QString::fromLatin1(kWirelessInterface), QStringLiteral("ActiveAccessPoint"),
              QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))))});
    // The explicit qlonglong makes this a 64-bit integer on the bus; a plain 1000 would go out as
    // a 32-bit one.
    callMock(path, QStringLiteral("AddProperty"),
             {QString::fromLatin1(kWirelessInterface), QStringLiteral("LastScan"),
              QVariant::fromValue(QDBusVariant(QVariant::fromValue(qlonglong(1000))))});
    return path;
}

QString NetworkManagerMock::addEthernetDevice(const QString &name)
{
    return callMock(kMainObject, QStringLiteral("AddEthernetDevice"), {name, name, kActivated}).toString();
}

QString NetworkManagerMock::addAccessPoint(const QString &device, const QString &name, const QString &ssid,
                                           const QString &bssid, uint frequency, uchar strength, uint security)
{
    constexpr uint kInfrastructure = 2;
    constexpr uint kRate = 54000;
    // D-Bus arguments are typed: fromValue() keeps strength a single byte, where a plain uchar in
    // the list would be promoted to int.
    return callMock(kMainObject, QStringLiteral("AddAccessPoint"),
                    {device, name, ssid, bssid, kInfrastructure, frequency, kRate, QVariant::fromValue(strength), security})
        .toString();
}

// Goes through the standard Properties interface, whose Set takes interface, name and a variant.
// The value's C++ type decides the D-Bus type, so a uint property needs a uint here.
void NetworkManagerMock::setProperty(const QString &path, const QString &interface, const QString &name,
                                     const QVariant &value)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Set"));
    message.setArguments({interface, name, QVariant::fromValue(QDBusVariant(value))});
    const QDBusMessage reply = m_bus.call(message);
    if (reply.type() != QDBusMessage::ReplyMessage && m_firstError.isEmpty())
        m_firstError = QStringLiteral("Set %1: %2").arg(name, reply.errorMessage());
}

// Adds or scripts a method on a mocked object. The code is Python that the mock runs when the
// method is called, with the call's arguments in args; the signatures are D-Bus type strings such
// as "uu" for two unsigned integers.
void NetworkManagerMock::setMethod(const QString &path, const QString &interface, const QString &name,
                                   const QString &inSignature, const QString &outSignature, const QString &code)
{
    callMock(path, QStringLiteral("AddMethod"), {interface, name, inSignature, outSignature, code});
}

// Sends one blocking call and returns the reply's first value. A failed call and a reply without
// values both give an invalid QVariant, so only m_firstError tells them apart.
QVariant NetworkManagerMock::call(const QString &path, const QString &interface, const QString &method,
                                  const QVariantList &arguments)
{
    // QtDBus can marshal the nested settings map only once its type is registered. Registering it
    // again does no harm.
    qDBusRegisterMetaType<Settings>();
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Later failures are often only a result of the first, so the first is the one kept.
        if (m_firstError.isEmpty())
            m_firstError = method + QStringLiteral(": ") + reply.errorMessage();
        return {};
    }
    return reply.arguments().value(0);
}

// Returns the new profile's object path, or an empty one if the call failed.
QString NetworkManagerMock::addProfile(const Settings &settings)
{
    qDBusRegisterMetaType<Settings>();
    return qdbus_cast<QDBusObjectPath>(call(QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
                                            QStringLiteral("org.freedesktop.NetworkManager.Settings"),
                                            QStringLiteral("AddConnection"), {QVariant::fromValue(settings)}))
        .path();
}

QStringList NetworkManagerMock::profilePaths()
{
    QStringList paths;
    const QVariant listed = call(QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
                                 QStringLiteral("org.freedesktop.NetworkManager.Settings"),
                                 QStringLiteral("ListConnections"), {});
    // The list arrives as a raw QDBusArgument, which qdbus_cast unpacks; a failed call gives an
    // empty list.
    for (const QDBusObjectPath &path : qdbus_cast<QList<QDBusObjectPath>>(listed))
        paths.append(path.path());
    return paths;
}

// The result is a copy: to change a profile, edit it and pass it to updateProfile().
NetworkManagerMock::Settings NetworkManagerMock::profileSettings(const QString &path)
{
    return qdbus_cast<Settings>(call(path, QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection"),
                                     QStringLiteral("GetSettings"), {}));
}

void NetworkManagerMock::updateProfile(const QString &path, const Settings &settings)
{
    call(path, QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection"), QStringLiteral("Update"),
         {QVariant::fromValue(settings)});
}

void NetworkManagerMock::deleteProfile(const QString &path)
{
    call(path, QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection"), QStringLiteral("Delete"), {});
}

// Counts the calls that the mock has logged for this method on this object. The reply is an array
// of structures, each a time and the call's arguments, which has to be walked to be counted.
int NetworkManagerMock::callCount(const QString &path, const QString &method)
{
    const QDBusArgument calls = callMock(path, QStringLiteral("GetMethodCalls"), {method}).value<QDBusArgument>();
    int count = 0;
    calls.beginArray();
    while (!calls.atEnd()) {
        qulonglong time = 0;
        QVariantList arguments;
        calls.beginStructure();
        // Both fields are read although neither is used, in the order and types the mock sends: an
        // unsigned 64-bit time, then the list of arguments.
        calls >> time >> arguments;
        calls.endStructure();
        ++count;
    }
    calls.endArray();
    return count;
}

// Changes a device's state and its reason by a single call to the mock, through a helper method on
// a test-only interface that is installed first. For state 120 and reason 7 it sets StateReason to
// (120, 7) and then State to 120. The reason goes first, so that a client told of the new State
// finds the matching reason already in place.
void NetworkManagerMock::setDeviceState(const QString &device, uint state, uint reason)
{
    const QString interface = QStringLiteral("org.ostrel.Test");
    setMethod(device, interface, QStringLiteral("SetState"), QStringLiteral("uu"), QString(),
              QStringLiteral("self.Set('org.freedesktop.NetworkManager.Device', 'StateReason', "
                             "dbus.Struct((dbus.UInt32(args[0]), dbus.UInt32(args[1])), signature='uu')); "
                             "self.Set('org.freedesktop.NetworkManager.Device', 'State', dbus.UInt32(args[0]))"));
    // Both values are uint, which matches the "uu" signature given above.
    call(device, interface, QStringLiteral("SetState"), {state, reason});
}

} // namespace ostrel::testing
