// The NetworkManager Wi-Fi source against python3-dbusmock's NetworkManager
// on a private system bus this test starts: what a scan lists, its updates,
// a refused scan request, and how it ends without NetworkManager, without a
// Wi-Fi device, when NetworkManager leaves mid-scan or never answers, and
// with hostile access points. The page state over it shows each ending.
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "network/network_manager_wifi_source.h"
#include "network/network_status_page_state.h"
#include "network/wifi_decoding.h"
#include "network_manager_mock.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using namespace ostrel;
using namespace ostrel::network;
using namespace std::chrono_literals;
using testing::NetworkManagerMock;

namespace {

// Short waits, in the same order as the real ones; each call may take longer
// than the scan's time limit, so a silent bus ends the scan by that limit.
constexpr NetworkManagerWifiSource::Timing kTiming{300ms, 3000ms, 2000ms};
constexpr std::chrono::milliseconds kCallTimeout{4000};
constexpr int kWaitMs = 8000;

// NM80211ApSecurityFlags as access points combine them.
constexpr uint kOpen = 0;
constexpr uint kWpa2Psk = 0x100 | 0x08 | 0x80;
constexpr uint kWpa3Sae = 0x400 | 0x08 | 0x80;
constexpr uint kWpa2Enterprise = 0x200 | 0x08 | 0x80;
constexpr uint kWpa3Enterprise192 = 0x2000 | 0x200 | 0x08 | 0x80;
constexpr uint kWpaPskTkip = 0x100 | 0x04 | 0x40;

QString row(const WiFiNetwork &n)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(n.ssid(), n.bssid())
        .arg(n.signalStrength())
        .arg(n.frequency())
        .arg(n.security())
        .arg(n.isConnected() ? "connected" : "-")
        .arg(n.channel())
        .arg(n.isHidden() ? "hidden" : "-");
}

QStringList rows(const QList<WiFiNetwork> &networks)
{
    QStringList result;
    for (const WiFiNetwork &network : networks)
        result.append(row(network));
    return result;
}

WifiScanOutcome outcomeOf(const QSignalSpy &spy)
{
    return spy.isEmpty() ? WifiScanOutcome{} : spy.constFirst().constFirst().value<WifiScanOutcome>();
}

} // namespace

class NetworkManagerWifiTest : public QObject
{
    Q_OBJECT

    testing::PrivateSystemBus m_systemBus;
    std::unique_ptr<NetworkManagerMock> m_mock;
    std::unique_ptr<NetworkManagerWifiSource> m_source;
    QStringList m_diagnostics;

    QDBusConnection bus() const { return QDBusConnection::systemBus(); }

    void startMock()
    {
        m_mock = std::make_unique<NetworkManagerMock>(m_systemBus.address(), bus());
        QString error;
        QVERIFY2(m_mock->start(&error), qPrintable(error));
    }

    // Starts a scan and waits for its end; nothing when it never ends.
    std::optional<WifiScanOutcome> scan(QObject &owner)
    {
        WifiScan *scan = m_source->startScan(&owner);
        QSignalSpy finished(scan, &WifiScan::finished);
        if (!finished.wait(kWaitMs))
            return std::nullopt;
        return outcomeOf(finished);
    }

    // A screen's scan through `source`, left as the scan's end left it.
    static void scanOnScreen(testing::TestServices &services, NetworkStatusPageState &state,
                             std::unique_ptr<WifiSource> source)
    {
        services.setWifi(std::move(source));
        state.useServices(*services);
        state.scanForNetworks();
        QTRY_VERIFY_WITH_TIMEOUT(!state.isScanning(), kWaitMs);
    }

    // What the source says of the network this device is connected to.
    WifiConnection readConnection(QObject &context, bool *answered)
    {
        auto answer = std::make_shared<std::optional<WifiConnection>>();
        m_source->readConnection(&context, [answer](const WifiConnection &connection) { *answer = connection; });
        *answered = QTest::qWaitFor([answer] { return answer->has_value(); }, kWaitMs);
        return *answered ? **answer : WifiConnection{};
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<WifiScanOutcome>();
        testing::prepareTestProcess(*qGuiApp);
        QString error;
        QVERIFY2(m_systemBus.start(&error), qPrintable(error));
        // Everything in this process that asks for the system bus gets the test's.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_systemBus.address().toUtf8());
        QVERIFY2(bus().isConnected(), qPrintable(bus().lastError().message()));
    }

    void init()
    {
        m_diagnostics.clear();
        m_source = std::make_unique<NetworkManagerWifiSource>(
            platform::NetworkManagerClient(QDBusConnection::systemBus(), kCallTimeout), kTiming);
        m_source->setDiagnosticOutput([this](const QString &line) { m_diagnostics.append(line); });
        testing::services()->snackBar->clear();
    }

    void cleanup()
    {
        m_source.reset();
        if (m_mock)
            QVERIFY2(m_mock->firstError().isEmpty(), qPrintable(m_mock->firstError()));
        m_mock.reset();
        testing::services()->snackBar->clear();
    }

    // Every kind of access point, as the Scan tab lists it.
    void listsTheAccessPoints()
    {
        startMock();
        const QString device = m_mock->addWifiDevice("wlan0", NetworkManagerMock::kActivated);
        const auto add = [&](const char *name, const QString &ssid, const char *bssid, uint mhz, uchar strength, uint security) {
            return m_mock->addAccessPoint(device, name, ssid, bssid, mhz, strength, security);
        };
        const QString home5 = add("home5", "Home", "00:11:22:33:44:01", 5180, 90, kWpa3Sae);
        add("home24", "Home", "00:11:22:33:44:02", 2437, 70, kWpa3Sae);
        add("cafeWeak", "Cafe", "00:11:22:33:44:03", 2412, 40, kOpen);
        add("cafeStrong", "Cafe", "00:11:22:33:44:04", 2462, 60, kOpen);
        add("hidden", "", "00:11:22:33:44:05", 5745, 30, kWpa2Psk);
        const QString latin1 = add("latin1", "x", "00:11:22:33:44:06", 2437, 50, kOpen);
        add("six", "Six", "aa:bb:cc:dd:ee:07", 5975, 100, kWpa3Enterprise192);
        add("corp", "Corp", "00:11:22:33:44:08", 5500, 65, kWpa2Enterprise);
        const QString old = add("old", "Old", "00:11:22:33:44:09", 2422, 20, kWpaPskTkip);
        const QString ap = NetworkManagerMock::kAccessPointInterface;
        m_mock->setProperty(latin1, ap, "Ssid", QByteArray("Caf\xe9"));  // Latin-1, not UTF-8
        m_mock->setProperty(latin1, ap, "Flags", 1u);                    // privacy without WPA: WEP
        m_mock->setProperty(old, ap, "RsnFlags", 0u);                    // WPA only
        m_mock->setProperty(device, NetworkManagerMock::kWirelessInterface, "ActiveAccessPoint",
                            QVariant::fromValue(QDBusObjectPath(home5)));

        QObject owner;
        const auto outcome = scan(owner);
        QVERIFY(outcome);
        QCOMPARE(int(outcome->kind), int(WifiScanOutcome::Kind::Networks));
        QVERIFY(!outcome->simulated);
        QCOMPARE(rows(outcome->networks), QStringList({
            "Home|00:11:22:33:44:01|-46|5180|WPA3|connected|36|-",
            "Six|AA:BB:CC:DD:EE:07|-40|5975|WPA3-Enterprise|-|5|-",
            "Home|00:11:22:33:44:02|-58|2437|WPA3|-|6|-",
            "Corp|00:11:22:33:44:08|-61|5500|WPA2-Enterprise|-|100|-",
            "Cafe|00:11:22:33:44:04|-64|2462|Open|-|11|-",
            "Caf\uFFFD|00:11:22:33:44:06|-70|2437|WEP|-|6|-",
            "|00:11:22:33:44:05|-82|5745|WPA2|-|149|hidden",
            "Old|00:11:22:33:44:09|-88|2422|WPA|-|3|-",
        }));
        QVERIFY2(m_diagnostics.isEmpty(), qPrintable(m_diagnostics.join('\n')));

        // The status card's network: the active access point.
        bool answered = false;
        const WifiConnection connection = readConnection(owner, &answered);
        QVERIFY(answered);
        QCOMPARE(int(connection.kind), int(WifiConnection::Kind::Known));
        QVERIFY(connection.network);
        QCOMPARE(row(*connection.network), "Home|00:11:22:33:44:01|-46|5180|WPA3|connected|36|-");

        // The screen names it after a scan, and forgets it once the device is disconnected.
        testing::TestServices services;
        NetworkStatusPageState state;
        scanOnScreen(services, state, std::move(m_source));
        QVERIFY(state.connectedNetwork());
        QCOMPARE(row(*state.connectedNetwork()), "Home|00:11:22:33:44:01|-46|5180|WPA3|connected|36|-");
        m_mock->setProperty(device, "org.freedesktop.NetworkManager.Device", "State", uint(NetworkManagerMock::kDisconnected));
        state.readConnection();
        QTRY_VERIFY_WITH_TIMEOUT(!state.connectedNetwork(), kWaitMs);
        QCOMPARE(state.connectionState(), NetworkStatusPageState::ConnectionState::Known);
    }

    // A scan that ends after the list was shown updates the screen's list,
    // within the watch only, without a second message.
    void updatesWhenANewerScanEnds()
    {
        startMock();
        const QString device = m_mock->addWifiDevice("wlan0", NetworkManagerMock::kActivated);
        m_mock->addAccessPoint(device, "first", "First", "00:11:22:33:44:01", 2412, 80, kWpa2Psk);
        testing::TestServices services;
        NetworkStatusPageState state;
        scanOnScreen(services, state, std::move(m_source));
        QCOMPARE(state.networks().size(), 1);
        QCOMPARE(services->snackBar->text(), "Found 1 network");

        m_mock->addAccessPoint(device, "second", "Second", "00:11:22:33:44:02", 2437, 60, kWpa2Psk);
        QTest::qWait(200);
        QCOMPARE(state.networks().size(), 1); // a new access point alone is no newer scan
        m_mock->setProperty(device, NetworkManagerMock::kWirelessInterface, "LastScan", qlonglong(2000));
        QTRY_COMPARE_WITH_TIMEOUT(state.networks().size(), 2, kWaitMs);
        QCOMPARE(state.networks().at(1).ssid(), "Second");
        QVERIFY(!state.isScanning());
        QCOMPARE(services->snackBar->pending(), 0);

        // Past the watch, a newer scan changes nothing here.
        QTest::qWait(int(kTiming.watchFor.count()));
        m_mock->addAccessPoint(device, "third", "Third", "00:11:22:33:44:03", 2462, 60, kWpa2Psk);
        m_mock->setProperty(device, NetworkManagerMock::kWirelessInterface, "LastScan", qlonglong(3000));
        QTest::qWait(500);
        QCOMPARE(state.networks().size(), 2);
    }

    // NetworkManager refuses scans that come too often: what it knows is listed.
    void refusedScanRequestStillLists()
    {
        startMock();
        const QString device = m_mock->addWifiDevice("wlan0", NetworkManagerMock::kDisconnected);
        m_mock->addAccessPoint(device, "known", "Known", "00:11:22:33:44:01", 2412, 80, kWpa2Psk);
        m_mock->setMethod(device, NetworkManagerMock::kWirelessInterface, "RequestScan", "a{sv}", "",
                          "raise dbus.exceptions.DBusException('Scanning not allowed immediately following previous scan',"
                          " name='org.freedesktop.NetworkManager.Device.NotAllowed')");
        QObject owner;
        const auto outcome = scan(owner);
        QVERIFY(outcome);
        QCOMPARE(rows(outcome->networks), QStringList({"Known|00:11:22:33:44:01|-52|2412|WPA2|-|1|-"}));
        QVERIFY(!outcome->simulated);
        QCOMPARE(m_diagnostics.size(), 1);
        QVERIFY2(m_diagnostics.constFirst().contains("Scanning not allowed"), qPrintable(m_diagnostics.constFirst()));
    }

    // No NetworkManager on the bus: the samples, said once, never "0
    // networks"; and the connection is unknown, not "none".
    void withoutNetworkManager()
    {
        QObject owner;
        const auto outcome = scan(owner);
        QVERIFY(outcome);
        QVERIFY(outcome->simulated);
        QVERIFY(outcome->serviceMissing);
        QCOMPARE(outcome->networks, simulatedScanResult());
        QCOMPARE(m_diagnostics.size(), 1);
        bool answered = false;
        const WifiConnection connection = readConnection(owner, &answered);
        QVERIFY(answered);
        QCOMPARE(int(connection.kind), int(WifiConnection::Kind::ServiceMissing));
        QVERIFY(!connection.network);

        // The screen says so from its first reading, and after a scan.
        testing::TestServices services;
        services.setWifi(std::move(m_source));
        NetworkStatusPageState state;
        state.useServices(*services);
        state.readConnection();
        QTRY_COMPARE_WITH_TIMEOUT(state.connectionState(), NetworkStatusPageState::ConnectionState::NetworkManagerMissing,
                                  kWaitMs);
        state.scanForNetworks();
        QTRY_VERIFY_WITH_TIMEOUT(!state.isScanning(), kWaitMs);
        QCOMPARE(state.networks(), simulatedScanResult());
        QVERIFY(state.networksSimulated());
        QCOMPARE(services->snackBar->text(), "Found 6 networks");
        QVERIFY(!state.connectedNetwork()); // the samples name no connection
        QCOMPARE(state.connectionState(), NetworkStatusPageState::ConnectionState::NetworkManagerMissing);
    }

    // NetworkManager without a Wi-Fi device: the empty state, no count.
    void withoutWifiDevice()
    {
        startMock();
        m_mock->addEthernetDevice("eth0");
        QObject owner;
        const auto outcome = scan(owner);
        QVERIFY(outcome);
        QCOMPARE(int(outcome->kind), int(WifiScanOutcome::Kind::NoAdapter));
        QVERIFY(outcome->networks.isEmpty());

        testing::TestServices services;
        NetworkStatusPageState state;
        scanOnScreen(services, state, std::move(m_source));
        QCOMPARE(state.scanResult(), NetworkStatusPageState::ScanResult::NoAdapter);
        QVERIFY(state.networks().isEmpty());
        QVERIFY(!services->snackBar->isShowing()); // no "Found 0 networks"
    }

    // NetworkManager leaves the bus while the scan waits: the samples, said once.
    void networkManagerLeavesDuringScan()
    {
        startMock();
        const QString device = m_mock->addWifiDevice("wlan0", NetworkManagerMock::kActivated);
        m_mock->addAccessPoint(device, "ap", "Real", "00:11:22:33:44:01", 2412, 80, kWpa2Psk);
        QObject owner;
        WifiScan *scan = m_source->startScan(&owner);
        QSignalSpy finished(scan, &WifiScan::finished);
        QTest::qWait(int(kTiming.listAfter.count()) / 2);
        m_mock->kill();
        QVERIFY(finished.wait(kWaitMs));
        const WifiScanOutcome outcome = outcomeOf(finished);
        QVERIFY(outcome.simulated);
        QVERIFY(outcome.serviceMissing);
        QCOMPARE(outcome.networks, simulatedScanResult());
        QTest::qWait(300);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(m_diagnostics.size(), 1);
    }

    // A NetworkManager that stops answering: the scan ends at its time limit,
    // and the connection known from before stands.
    void silentBusEndsByTimeLimit()
    {
        startMock();
        const QString device = m_mock->addWifiDevice("wlan0", NetworkManagerMock::kActivated);
        const QString ap = m_mock->addAccessPoint(device, "ap", "Home", "00:11:22:33:44:01", 2412, 80, kWpa2Psk);
        m_mock->setProperty(device, NetworkManagerMock::kWirelessInterface, "ActiveAccessPoint",
                            QVariant::fromValue(QDBusObjectPath(ap)));
        testing::TestServices services;
        NetworkStatusPageState state;
        scanOnScreen(services, state, std::move(m_source));
        QVERIFY(state.connectedNetwork());

        m_mock->setMethod("/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager", "GetDevices", "", "ao",
                          "time.sleep(30)");
        services->snackBar->clear();
        state.scanForNetworks();
        QTRY_VERIFY_WITH_TIMEOUT(!state.isScanning(), kWaitMs);
        QCOMPARE(state.scanResult(), NetworkStatusPageState::ScanResult::TimedOut);
        QVERIFY(state.networks().isEmpty());
        QVERIFY(!services->snackBar->isShowing());
        QVERIFY(state.connectedNetwork());
    }

    // Hostile or odd access points each get a clear entry or none.
    void hostileAccessPoints()
    {
        startMock();
        const QString device = m_mock->addWifiDevice("wlan0", NetworkManagerMock::kActivated);
        const QString ap = NetworkManagerMock::kAccessPointInterface;
        const QString ffs = m_mock->addAccessPoint(device, "ffs", "x", "00:11:22:33:44:01", 2412, 50, kOpen);
        m_mock->setProperty(ffs, ap, "Ssid", QByteArray(32, '\xff'));
        const QString loud = m_mock->addAccessPoint(device, "loud", "Loud", "00:11:22:33:44:02", 2412, 255, kOpen);
        const QString nowhere = m_mock->addAccessPoint(device, "nowhere", "Nowhere", "not a mac", 0, 50, kOpen);
        QList<QDBusObjectPath> listed{QDBusObjectPath(ffs), QDBusObjectPath(loud), QDBusObjectPath(nowhere)};
        for (int i = 0; i < 500; ++i) {
            const QString bssid = QStringLiteral("02:00:00:00:%1:%2").arg(i / 256, 2, 16, QChar('0')).arg(i % 256, 2, 16, QChar('0'));
            listed.append(QDBusObjectPath(m_mock->addAccessPoint(device, QStringLiteral("many%1").arg(i),
                                                                 QStringLiteral("Net %1").arg(i), bssid, 2437,
                                                                 uchar(i % 101), kWpa2Psk)));
        }
        // Listed by the device, gone before it is read.
        listed.append(QDBusObjectPath("/org/freedesktop/NetworkManager/AccessPoint/gone"));
        m_mock->setProperty(device, NetworkManagerMock::kWirelessInterface, "AccessPoints", QVariant::fromValue(listed));

        QObject owner;
        const auto outcome = scan(owner);
        QVERIFY(outcome);
        QCOMPARE(int(outcome->kind), int(WifiScanOutcome::Kind::Networks));
        QCOMPARE(outcome->networks.size(), 503);
        const auto find = [&](const QString &bssid) {
            for (const WiFiNetwork &n : outcome->networks) {
                if (n.bssid() == bssid)
                    return row(n);
            }
            return QString();
        };
        QCOMPARE(find("00:11:22:33:44:01"), QString(32, QChar(0xFFFD)) + "|00:11:22:33:44:01|-70|2412|Open|-|1|-");
        QCOMPARE(find("00:11:22:33:44:02"), "Loud|00:11:22:33:44:02|-40|2412|Open|-|1|-");
        QCOMPARE(find(""), "Nowhere||-70|0|Open|-|0|-");
        QCOMPARE(bandText(0), "Unknown band");
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    NetworkManagerWifiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_network_manager_wifi.moc"
