/*
 * Runs a mock notification server as a child process on a private bus, asks it which calls it
 * received and makes it send signals. start() has to succeed first, because the other methods use
 * the connection it opens without checking for it. Their requests all go through callMock(), which
 * blocks for the reply and turns an error into an invalid QVariant. The destructor ends the server
 * and then closes the connection, and the bus goes last.
 */
#include "notification_daemon_mock.h"

#include <QDBusArgument>
#include <QDebug>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace ostrel::testing {

namespace {
constexpr int kStartLimitMs = 15000;
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
} // namespace

NotificationDaemonMock::~NotificationDaemonMock()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        // Waits for the killed process to end, as a QProcess must not be destroyed while its
        // process runs.
        m_server.waitForFinished();
    }
    if (m_connection)
        QDBusConnection::disconnectFromBus(m_connection->name());
}

// `error` must not be null. After a failure the parts already started stay until the destructor
// runs. Without the server the bus is left with no owner for the notification name.
bool NotificationDaemonMock::start(const QString &connectionName, bool withServer, QString *error)
{
    if (!m_bus.start(error))
        return false;
    m_connection = QDBusConnection::connectToBus(m_bus.address(), connectionName);
    if (!m_connection->isConnected()) {
        *error = QStringLiteral("cannot connect to the test's bus: ") + m_connection->lastError().message();
        return false;
    }
    if (!withServer)
        return true;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Sends the child to the private bus instead of the desktop session's, where a real server may
    // own the name.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.start(QStringLiteral(OSTREL_DBUSMOCK_PYTHON),
                   {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                    QStringLiteral("notification_daemon")});
    if (!m_server.waitForStarted()) {
        *error = QStringLiteral("dbusmock did not start: ") + m_server.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartLimitMs);
    // Also ends when the process dies, for instance because the Python module is missing, so such
    // a failure shows within about 50 ms and not after 15 seconds.
    while (!deadline.hasExpired() && m_server.state() == QProcess::Running) {
        if (m_connection->interface()->isServiceRegistered(kService))
            return true;
        QThread::msleep(50);
    }
    *error = QStringLiteral("dbusmock did not take the notification server's name (is python3-dbusmock installed?)");
    return false;
}

QVariant NotificationDaemonMock::callMock(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kMockInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_connection->call(message);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning().noquote() << method << reply.errorMessage();
        return {};
    }
    // A method that returns nothing gives `true`, so callers can tell success from an error by
    // isValid() alone.
    return reply.arguments().value(0, QVariant(true));
}

QList<QVariantList> NotificationDaemonMock::notifyCalls()
{
    QList<QVariantList> calls;
    const QVariant reply = callMock(QStringLiteral("GetMethodCalls"), {QStringLiteral("Notify")});
    // A failed call gives an invalid QVariant and ends here, so an empty list can mean no calls or
    // no answer.
    if (!reply.canConvert<QDBusArgument>())
        return calls;
    // a(tav): each call's time and arguments.
    const QDBusArgument list = reply.value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        list.beginStructure();
        quint64 time = 0;
        // The time is not used, but it has to be read to move on to the arguments behind it.
        list >> time;
        QVariantList arguments;
        list.beginArray();
        while (!list.atEnd()) {
            // Each argument arrives wrapped in a D-Bus variant; the list gets the value inside.
            QDBusVariant argument;
            list >> argument;
            arguments.append(argument.variant());
        }
        list.endArray();
        list.endStructure();
        calls.append(arguments);
    }
    list.endArray();
    return calls;
}

void NotificationDaemonMock::clearCalls()
{
    callMock(QStringLiteral("ClearCalls"), {});
}

bool NotificationDaemonMock::invokeAction(uint id, const QString &key)
{
    // The signature "us" requires an unsigned id and then a string, which is what the list holds.
    return callMock(QStringLiteral("EmitSignal"),
                    {QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                     QVariantList{id, key}})
        .isValid();
}

} // namespace ostrel::testing
