// The network screen's state over a service whose downloads come from a
// loopback server: the simulated scan, the speed-test actions, adding and
// forgetting saved networks, and a screen closed while a flow waits.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "loopback_http_server.h"
#include "network/network_status_page_state.h"
#include "network_fakes.h"
#include "platform/clipboard.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using namespace ostrel;
using namespace ostrel::network;
using platform::ConnectionKind;

namespace {

// Each test drives a fresh NetworkStatusPageState through its public actions and reads the outcome
// from its lists, its signals, and the shared snack bar and clipboard. Scans run on the
// application clock, which tests advance by hand, while speed tests need the real event loop,
// because their downloads travel over loopback HTTP. Tests that measure first call startService,
// which builds a NetworkService on fakes and hands it to the state. The snack bar, clipboard and
// clock belong to the whole process, so init and cleanup put the snack bar and clock back around
// every test.
QStringList savedNames(const NetworkStatusPageState &state)
{
    QStringList names;
    for (const SavedWiFiNetwork &entry : state.savedNetworks())
        names.append(entry.ssid());
    return names;
}

} // namespace

class NetworkStatusPageStateTest : public QObject
{
    Q_OBJECT

    testing::LoopbackHttpServer m_server;
    // Declared before m_state, so that even without cleanup the state is destroyed before the
    // service it uses.
    std::unique_ptr<NetworkService> m_service;
    Services m_services; // the process's, with the network service above
    // This and the resolver below are only borrowed: startService passes ownership on to the
    // platform bundle. They are valid only while the service from the latest startService call
    // lives.
    testing::FakeConnectivityMonitor *m_monitor = nullptr;
    testing::FakeHostResolver *m_resolver = nullptr;
    std::unique_ptr<NetworkStatusPageState> m_state;

    // A service reading `kinds`, its first check done.
    void startService(const platform::ConnectionKinds &kinds)
    {
        m_monitor = new testing::FakeConnectivityMonitor;
        m_resolver = new testing::FakeHostResolver;
        // Set before initialize, so that the first check already sees these kinds.
        m_monitor->reading.kinds = kinds;
        // The stepping clock makes measured times repeatable, which the exact speed and latency
        // text in speedTest depends on.
        NetworkPlatform platform{std::unique_ptr<platform::ConnectivityMonitor>(m_monitor),
                                 std::unique_ptr<platform::HostResolver>(m_resolver),
                                 std::make_unique<platform::NetworkHttpClient>(), testing::SteppingClock{}};
        m_service = std::make_unique<NetworkService>(
            std::move(platform), NetworkEndpoints{"probe.localhost", {m_server.url("/a"), m_server.url("/b")},
                                                  std::chrono::seconds(2)});
        m_service->setDiagnosticOutput([](const QString &) {});
        // The spy is attached before initialize so that no emission is missed. The flag is checked
        // first below because wait() only sees signals that come after it is called.
        QSignalSpy finished(m_service.get(), &NetworkService::initializeFinished);
        m_service->initialize();
        QVERIFY(m_service->isInitializeFinished() || finished.wait());
        // A copy is changed, not the shared set, so other tests keep the process's own network
        // service.
        m_services = *testing::services();
        m_services.network = m_service.get();
        m_state->useServices(m_services);
    }

private slots:
    void initTestCase()
    {
        testing::prepareTestProcess(*qGuiApp);
        // The two bodies add up to the 20,000 bytes behind the figure in speedTest; changing
        // either size changes the expected message.
        m_server.route("/a", {200, QByteArray(12'000, 'a')});
        m_server.route("/b", {200, QByteArray(8'000, 'b')});
    }

    // The simulated scan's time, on the clock moved by hand.
    static AppClock &clock() { return *ostrel::testing::services()->clock; }

    // Runs before every test and every data row. The state starts with the process's services;
    // tests that measure replace them through startService.
    void init()
    {
        clock().setManual(true);
        ostrel::testing::services()->snackBar->clear();
        m_state = std::make_unique<NetworkStatusPageState>();
        m_state->useServices(*ostrel::testing::services());
    }

    void cleanup()
    {
        // The state goes first because it may still refer to the service.
        m_state.reset();
        m_service.reset();
        ostrel::testing::services()->snackBar->clear();
        clock().setManual(false);
    }

    // By the end of init the three sample networks are already loaded. Their order matters, as
    // forget and copies address them by index.
    void setUpState()
    {
        QVERIFY(!m_state->isScanning());
        QVERIFY(m_state->networks().isEmpty());
        QCOMPARE(savedNames(*m_state), QStringList({"Home_Network_5G", "Office_WiFi", "CoffeeShop_Guest"}));
        // A second set-up replaces the list rather than adding to it.
        m_state->loadSavedNetworks();
        QCOMPARE(m_state->savedNetworks().size(), 3);
    }

    // A scan pressed twice in a row runs once, for the scan's whole time:
    // one list, one message.
    void scan()
    {
        m_state->scanForNetworks();
        QVERIFY(m_state->isScanning());
        // The second press comes halfway through. If it restarted the scan, the result would
        // arrive half a duration late and the checks after the last millisecond would fail.
        clock().advance(SimulatedWifiSource::kScanDuration / 2);
        m_state->scanForNetworks();
        clock().advance(SimulatedWifiSource::kScanDuration / 2 - std::chrono::milliseconds(1));
        QVERIFY(m_state->isScanning());
        QVERIFY(m_state->networks().isEmpty());
        clock().advance(1);
        QVERIFY(!m_state->isScanning());
        QCOMPARE(m_state->networks(), simulatedScanResult());
        QCOMPARE(ostrel::testing::services()->snackBar->text(), "Found 6 networks");
        QCOMPARE(ostrel::testing::services()->snackBar->cornerRadius(), 10.0);
        QCOMPARE(ostrel::testing::services()->snackBar->pending(), 0); // one message, not two
        // Another full duration passes so that a second scan queued by the repeated press would
        // show itself.
        clock().advance(SimulatedWifiSource::kScanDuration);
        QCOMPARE(ostrel::testing::services()->snackBar->pending(), 0);
    }

    void scanOfAClosedScreen()
    {
        QSignalSpy networks(m_state.get(), &NetworkStatusPageState::networksChanged);
        m_state->scanForNetworks();
        // Closing comes while the scan is pending. Advancing past its end must then neither change
        // the list nor show a message.
        m_state->close();
        clock().advance(SimulatedWifiSource::kScanDuration * 2);
        QCOMPARE(networks.size(), 0);
        QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
        // Destroyed while scanning: nothing runs afterwards.
        auto other = std::make_unique<NetworkStatusPageState>();
        other->useServices(*ostrel::testing::services());
        other->scanForNetworks();
        // Here the object itself is gone when the clock passes the end of the scan, so a callback
        // left behind would touch freed memory.
        other.reset();
        clock().advance(SimulatedWifiSource::kScanDuration * 2);
        QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
    }

    // Pressed again while measuring, neither action starts anything.
    void speedTest()
    {
        startService({ConnectionKind::Wifi});
        // Holding the look-up keeps the measurement unfinished, so the second press and the
        // refresh surely arrive while it runs.
        m_resolver->held = true;
        QSignalSpy finished(m_state.get(), &NetworkStatusPageState::speedTestFinished);
        QVERIFY(m_state->runSpeedTest());
        QVERIFY(m_service->isTestingSpeed());
        QVERIFY(!m_state->runSpeedTest());
        m_state->refresh();
        m_resolver->release();
        QVERIFY(finished.wait());
        // One completion for two presses. The speed in the message comes from 160,000 bits in 0.25
        // s, which is 0.64 Mbps, doubled 1.28 and shown as 1.3.
        QCOMPARE(finished.size(), 1);
        // 20,000 bytes in 250 ms, times two; the look-up took 250 ms.
        QCOMPARE(ostrel::testing::services()->snackBar->text(), "Speed: 1.3 Mbps | Latency: 250 ms");
        // Real time is given here for a second result to arrive, since a single check right after
        // the first would miss it.
        QTest::qWait(100);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(ostrel::testing::services()->snackBar->pending(), 0);
    }

    void refresh()
    {
        startService({ConnectionKind::Wifi});
        m_state->refresh();
        // The message appears only after the refresh has run through the event loop, so the check
        // is repeated until it matches.
        QTRY_COMPARE(ostrel::testing::services()->snackBar->text(), "Network status refreshed");
    }

    // Disconnected: nothing is measured, the message reports what is held.
    void speedTestDisconnected()
    {
        startService({});
        QSignalSpy finished(m_state.get(), &NetworkStatusPageState::speedTestFinished);
        // The action still starts and finishes while disconnected. Its signal has to come later
        // from the event loop, because the wait below would not see one emitted during this call.
        QVERIFY(m_state->runSpeedTest());
        QVERIFY(finished.wait());
        QCOMPARE(ostrel::testing::services()->snackBar->text(), "Speed: -- Mbps | Latency: -- ms");
        QVERIFY(m_resolver->hosts.isEmpty());
    }

    void speedTestOfAClosedScreen()
    {
        startService({ConnectionKind::Wifi});
        m_resolver->held = true;
        QSignalSpy finished(m_state.get(), &NetworkStatusPageState::speedTestFinished);
        QVERIFY(m_state->runSpeedTest());
        m_state->refresh(); // ignored: the service measures already
        // Closing does not stop the service: it completes its measurement once the look-up is
        // released, but the state must no longer signal or show anything.
        m_state->close();
        QSignalSpy published(m_service.get(), &NetworkService::statusPublished);
        m_resolver->release();
        QTRY_VERIFY(!m_service->isTestingSpeed());
        QTest::qWait(100);
        QCOMPARE(finished.size(), 0);
        QVERIFY(!ostrel::testing::services()->snackBar->isShowing());

        // Destroyed while measuring: the answer finds no screen.
        m_state = std::make_unique<NetworkStatusPageState>();
        m_state->useServices(m_services);
        // Accepted again because the service finished the earlier measurement; the wait above for
        // isTestingSpeed to clear is what makes this certain.
        QVERIFY(m_state->runSpeedTest());
        m_state.reset();
        m_resolver->release();
        QTRY_VERIFY(!m_service->isTestingSpeed());
        QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
    }

    // The name is trimmed before it is checked and stored, while the password keeps its spaces.
    // Saved names are compared with case, so "office_wifi" may stand beside "Office_WiFi", but "
    // Office_WiFi" trims to a duplicate. A five-character password is refused even for an open
    // network, where an empty one is accepted.
    void addNetwork_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("security");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << "  Library " << " pass word " << "WPA2" << true << "Library";
        QTest::newRow("other case") << "office_wifi" << "" << "Open" << true << "office_wifi";
        QTest::newRow("markup") << "<b>x</b>" << "<b>x</b>" << "WPA3" << true << "<b>x</b>";
        QTest::newRow("saved name") << " Office_WiFi" << "abcdefgh" << "WPA2" << false << "";
        QTest::newRow("spaces only") << "   " << "abcdefgh" << "WPA2" << false << "";
        QTest::newRow("short password") << "Library" << "abcde" << "Open" << false << "";
        QTest::newRow("unknown security") << "Library" << "abcdefgh" << "WPA9" << false << "";
    }
    void addNetwork()
    {
        QFETCH(QString, ssid);
        QFETCH(QString, password);
        QFETCH(QString, security);
        QFETCH(bool, added);
        QFETCH(QString, stored);
        QCOMPARE(m_state->addNetwork(ssid, password, security, "5 GHz", false), added);
        // A refusal leaves no trace: the three samples remain and no message appears.
        if (!added) {
            QCOMPARE(m_state->savedNetworks().size(), 3);
            QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
            return;
        }
        QCOMPARE(m_state->savedNetworks().size(), 4);
        // New entries go to the end of the list.
        const SavedWiFiNetwork last = m_state->savedNetworks().last();
        QCOMPARE(last.ssid(), stored);
        QCOMPARE(last.password(), password);
        QCOMPARE(last.security(), security);
        QCOMPARE(last.frequency(), "5 GHz");
        QCOMPARE(last.autoConnect(), false);
        QCOMPARE(ostrel::testing::services()->snackBar->text(), QString("Network \"%1\" added successfully").arg(stored));
    }

    // An entry is removed only if the index is in range and the name at that index matches. The
    // first three calls fail on a wrong name, an index one past the end and a negative index, so
    // an outdated row cannot remove its neighbour.
    void forget()
    {
        // Not the entry named: nothing happens.
        QVERIFY(!m_state->forgetSavedNetwork(1, "Home_Network_5G"));
        QVERIFY(!m_state->forgetSavedNetwork(3, "CoffeeShop_Guest"));
        QVERIFY(!m_state->forgetSavedNetwork(-1, "Home_Network_5G"));
        QCOMPARE(m_state->savedNetworks().size(), 3);
        // The second of three.
        QVERIFY(m_state->forgetSavedNetwork(1, "Office_WiFi"));
        QCOMPARE(savedNames(*m_state), QStringList({"Home_Network_5G", "CoffeeShop_Guest"}));
        QCOMPARE(ostrel::testing::services()->snackBar->text(), "Network forgotten");
        QVERIFY(!m_state->savedNetworkFor("Office_WiFi").isValid());
        // The last, then the only one.
        QVERIFY(m_state->forgetSavedNetwork(1, "CoffeeShop_Guest"));
        QVERIFY(m_state->forgetSavedNetwork(0, "Home_Network_5G"));
        QVERIFY(m_state->savedNetworks().isEmpty());
        // A closed screen changes nothing.
        m_state->loadSavedNetworks();
        m_state->close();
        QVERIFY(!m_state->forgetSavedNetwork(0, "Home_Network_5G"));
        QCOMPARE(m_state->savedNetworks().size(), 3);
    }

    void copies()
    {
        // Index 5 is the last of the six simulated networks.
        m_state->copyNetworkInfo(simulatedScanResult().at(5));
        QCOMPARE(ostrel::testing::services()->clipboard->text(),
                 "SSID: Hidden_Network\nBSSID: AA:BB:CC:DD:EE:06\nSecurity: WPA3\nChannel: 149");
        QCOMPARE(ostrel::testing::services()->snackBar->text(), "Network details copied");
        // The password is copied bare, without the labels that the network details carry.
        m_state->copyPassword(m_state->savedNetworks().at(2));
        QCOMPARE(ostrel::testing::services()->clipboard->text(), "walnut7183");
    }

    // A name that holds direction controls: messages show them written out;
    // the clipboard gets the name itself.
    void namesShownAsTheyAre()
    {
        // U+202E is the right-to-left override: a display that obeys it draws the rest reversed,
        // so this name would look like "FreeWiFi". Written out in a message, the character becomes
        // visible.
        const QString name = QStringLiteral("Free\u202EiFiW");
        const WiFiNetwork network(name, "AA:BB:CC:DD:EE:07", -50, 2412, "Open", false, 1, false);
        m_state->connectToNetwork(network);
        QCOMPARE(ostrel::testing::services()->snackBar->text(), "Connecting to Free<U+202E>iFiW...");
        m_state->copyNetworkInfo(network);
        QVERIFY(ostrel::testing::services()->clipboard->text().startsWith("SSID: " + name + "\n"));
        QVERIFY(m_state->addNetwork(name, "password1", "WPA2", "2.4 GHz", true));
        QCOMPARE(m_state->savedNetworks().last().ssid(), name);
        // Clears the earlier messages, since the first connect already showed the same text and
        // could make the next check pass by itself.
        ostrel::testing::services()->snackBar->clear();
        m_state->connectToSavedNetwork(m_state->savedNetworks().last());
        QCOMPARE(ostrel::testing::services()->snackBar->text(), "Connecting to Free<U+202E>iFiW...");
    }

    // The simulation stands in for a NetworkManager that cannot be reached
    // (no system bus): the connection is unknown, not none, and scans say
    // why the samples show. Under --demo it is none.
    void simulationWithoutNetworkManager_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("state");
        QTest::newRow("no system bus") << true << int(NetworkStatusPageState::ConnectionState::NetworkManagerMissing);
        QTest::newRow("--demo") << false << int(NetworkStatusPageState::ConnectionState::Known);
    }

    void simulationWithoutNetworkManager()
    {
        QFETCH(bool, missing);
        // A separate set of services keeps the replaced Wi-Fi source and the manual clock away
        // from the shared ones. The state below is declared later and so is destroyed before them.
        testing::TestServices services;
        auto source = std::make_unique<SimulatedWifiSource>();
        source->setNetworkManagerMissing(missing);
        services.setWifi(std::move(source));
        services->clock->setManual(true);
        NetworkStatusPageState state;
        state.useServices(*services);
        QSignalSpy changed(&state, &NetworkStatusPageState::connectedNetworkChanged);
        state.readConnection();
        // The missing case must announce its change of state. The other row does not count on a
        // signal and just lets the event loop run briefly.
        if (missing)
            QVERIFY(changed.wait());
        else
            QTest::qWait(20);
        QTEST(int(state.connectionState()), "state");
        QVERIFY(!state.connectedNetwork());
        state.scanForNetworks();
        services->clock->advance(SimulatedWifiSource::kScanDuration);
        // A finished scan marks its networks as simulated in both rows, and it must not alter the
        // connection state read earlier.
        QVERIFY(state.networksSimulated());
        QTEST(int(state.connectionState()), "state");
    }
};

// Creates the application object, which initTestCase takes from qGuiApp and which the waits and
// loopback downloads need for their events.
QTEST_MAIN(NetworkStatusPageStateTest)
#include "tst_network_status_page_state.moc"
