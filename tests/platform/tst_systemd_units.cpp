// The systemd question (is a unit active?) against python3-dbusmock's systemd
// template on a private system bus that the test starts.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QtTest>

#include "network_manager_mock.h"
#include "platform/systemd_units.h"

using ostrel::platform::SystemdUnits;
using Activity = SystemdUnits::Activity;

namespace {

const QString kSystemd = QStringLiteral("org.freedesktop.systemd1");
const QString kUnit = QStringLiteral("clamav-freshclam.service");

} // namespace

// The slots share one bus, one mock process and one connection, set up in initTestCase(). Only
// noSystemdOnTheBus() brings a bus of its own.
class TestSystemdUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void activity();
    void noSystemdOnTheBus();

private:
    Activity ask(const QDBusConnection &bus, const QString &unit);
    bool callMock(const QString &interface, const QString &method, const QVariantList &arguments);

    // Declared first and so destroyed last: the bus outlasts the mock process and the connection
    // that use it.
    ostrel::testing::PrivateSystemBus m_bus;
    QProcess m_mock;
    std::optional<QDBusConnection> m_connection;
};

// Turns the callback into a return value by running the event loop until the answer comes. With no
// answer in 10 seconds the test is marked as failed and Unknown is returned.
Activity TestSystemdUnits::ask(const QDBusConnection &bus, const QString &unit)
{
    std::optional<Activity> answer;
    QObject context;
    // The `SystemdUnits` object is a temporary that is gone after this statement, so an answer
    // arriving during the wait below cannot depend on it.
    SystemdUnits(bus).unitActivity(unit, &context, [&answer](Activity activity) { answer = activity; });
    // On failure the macro executes a plain `return;`, which does not compile in a function that
    // returns a value. The lambda gives it a void function to leave.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000); }();
    return answer.value_or(Activity::Unknown);
}

bool TestSystemdUnits::callMock(const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(kSystemd, QStringLiteral("/org/freedesktop/systemd1"), interface, method);
    message.setArguments(arguments);
    // Blocks until the reply is there, so a unit's change is done on the mock's side before the
    // next question is asked.
    const QDBusMessage reply = m_connection->call(message);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning().noquote() << method << reply.errorMessage();
    return reply.type() == QDBusMessage::ReplyMessage;
}

void TestSystemdUnits::initTestCase()
{
    QString error;
    QVERIFY2(m_bus.start(&error), qPrintable(error));
    m_connection = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("systemd-test"));
    QVERIFY(m_connection->isConnected());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The --system option makes dbusmock use the address in this variable. Without it the mock
    // would turn to the machine's own system bus.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    m_mock.setProcessEnvironment(environment);
    m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_mock.setStandardOutputFile(QProcess::nullDevice());
    m_mock.start(QStringLiteral(OSTREL_DBUSMOCK_PYTHON),
                 {"-m", "dbusmock", "--system", "--template", "systemd"});
    QVERIFY(m_mock.waitForStarted());
    // A started process does not yet own its bus name. Calls made before it does would fail, so
    // the name is polled for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_connection->interface()->isServiceRegistered(kSystemd), 15000);
}

void TestSystemdUnits::cleanupTestCase()
{
    m_mock.kill();
    m_mock.waitForFinished();
    // Empty when the private bus did not start and initTestCase() ended early.
    if (m_connection)
        QDBusConnection::disconnectFromBus(m_connection->name());
}

void TestSystemdUnits::activity()
{
    QVERIFY(callMock(QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMockUnit"), {kUnit}));
    // The steps build on each other: the added unit is inactive at first, active after StartUnit
    // and inactive again after StopUnit.
    QCOMPARE(ask(*m_connection, kUnit), Activity::Inactive);
    QVERIFY(callMock(QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("StartUnit"),
                     {kUnit, QStringLiteral("replace")}));
    QCOMPARE(ask(*m_connection, kUnit), Activity::Active);
    QVERIFY(callMock(QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("StopUnit"),
                     {kUnit, QStringLiteral("replace")}));
    QCOMPARE(ask(*m_connection, kUnit), Activity::Inactive);
    // A unit the mock does not know is never taken for a running one.
    QVERIFY(ask(*m_connection, QStringLiteral("no-such.service")) != Activity::Active);
}

void TestSystemdUnits::noSystemdOnTheBus()
{
    ostrel::testing::PrivateSystemBus empty;
    QString error;
    QVERIFY2(empty.start(&error), qPrintable(error));
    const QDBusConnection bus = QDBusConnection::connectToBus(empty.address(), QStringLiteral("empty-bus"));
    // The bus works but nobody owns systemd's name. That must give Unknown and not Inactive, since
    // nothing was learned about the unit.
    QCOMPARE(ask(bus, kUnit), Activity::Unknown);
    QDBusConnection::disconnectFromBus(QStringLiteral("empty-bus"));
    // No bus at all.
    QCOMPARE(ask(QDBusConnection(QStringLiteral("never-connected")), kUnit), Activity::Unknown);
}

QTEST_GUILESS_MAIN(TestSystemdUnits)
#include "tst_systemd_units.moc"
