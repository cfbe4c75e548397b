// NetworkService against a real HTTP server on 127.0.0.1, with the
// connectivity monitor, the resolver and the stopwatch played by fakes.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "loopback_http_server.h"
#include "network/network_service.h"
#include "network_fakes.h"
#include "platform/http_client.h"
#include "support/test_support.h"

using namespace ostrel;
using namespace ostrel::network;
using namespace std::chrono_literals;
using platform::ConnectionKind;
using Route = testing::LoopbackHttpServer::Route;

Q_DECLARE_METATYPE(ostrel::platform::HostLookup)

namespace {

// Every measurement takes 250 ms by the fake stopwatch, so 20,000 bytes give
// 20,000 × 8 ÷ 0.25 ÷ 1,000,000 × 2 = 1.28 Mbps.
const QByteArray kLogo(12'000, 'p');
const QByteArray kTrace(8'000, 't');

// One service over fakes, with a record of what it published.
struct Harness
{
    testing::LoopbackHttpServer server;
    testing::FakeConnectivityMonitor *monitor = new testing::FakeConnectivityMonitor;
    testing::FakeHostResolver *resolver = new testing::FakeHostResolver;
    std::unique_ptr<NetworkService> service;
    QList<NetworkStatus> published;
    QList<bool> testingWhenDelivered;
    QStringList diagnostics;

    explicit Harness(platform::ConnectionKinds kinds, std::chrono::milliseconds limit = 10s)
    {
        monitor->reading.kinds = kinds;
        server.route("/logo.png", {200, kLogo});
        server.route("/trace", {200, kTrace});
        NetworkPlatform platform{std::unique_ptr<platform::ConnectivityMonitor>(monitor),
                                 std::unique_ptr<platform::HostResolver>(resolver),
                                 std::make_unique<platform::NetworkHttpClient>(), testing::SteppingClock{}};
        service = std::make_unique<NetworkService>(
            std::move(platform), NetworkEndpoints{"probe.localhost", {server.url("/logo.png"), server.url("/trace")}, limit});
        service->setDiagnosticOutput([this](const QString &line) { diagnostics.append(line); });
        QObject::connect(service.get(), &NetworkService::statusPublished, service.get(), [this](const NetworkStatus &status) {
            published.append(status);
            testingWhenDelivered.append(service->isTestingSpeed());
        });
    }

    bool initializeAndSettle(int values)
    {
        service->initialize();
        return QTest::qWaitFor([&] { return service->isInitializeFinished() && published.size() >= values; });
    }
};

} // namespace

class NetworkServiceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testing::prepareTestProcess(*qGuiApp);
    }

    // A connected first reading: the reading, the same reading again when the
    // test starts (flag set), then the measured status after the flag is cleared.
    void connectedReadingPublishesThreeValuesInOrder()
    {
        Harness h({ConnectionKind::Wifi, ConnectionKind::Vpn});
        QSignalSpy finished(h.service.get(), &NetworkService::initializeFinished);
        QVERIFY(h.initializeAndSettle(3));
        QCOMPARE(finished.count(), 1);

        QCOMPARE(h.published.size(), 3);
        const NetworkStatus reading = h.published[0];
        QVERIFY(reading.isConnected());
        QCOMPARE(reading.connectionType(), "WiFi + VPN");
        QVERIFY(!reading.downloadSpeed() && !reading.latency());
        QCOMPARE(h.published[1], reading);
        QCOMPARE(h.testingWhenDelivered, (QList<bool>{true, true, false}));

        const NetworkStatus measured = h.published[2];
        QCOMPARE(measured, h.service->currentStatus());
        QCOMPARE(measured.connectionType(), "WiFi + VPN");
        QCOMPARE(measured.latency().value_or(-1), 250);
        QCOMPARE(*measured.downloadSpeed(), 1.28);
        QCOMPARE(*measured.uploadSpeed(), 1.28 * 0.15);
        QCOMPARE(measured.formattedDownloadSpeed(), "1.3 Mbps");
        QCOMPARE(measured.formattedUploadSpeed(), "192 Kbps");
        QCOMPARE(measured.formattedLatency(), "250 ms");
        QVERIFY(measured.lastChecked() >= reading.lastChecked());
        QCOMPARE(h.server.requests(), (QStringList{"/logo.png", "/trace"}));
        QCOMPARE(h.resolver->hosts, QStringList{"probe.localhost"});
        QVERIFY2(h.diagnostics.isEmpty(), qPrintable(h.diagnostics.join('\n')));
    }

    void downloadEndpoints_data()
    {
        QTest::addColumn<Route>("logo");
        QTest::addColumn<Route>("trace");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("upload");

        QTest::newRow("both answer") << Route{200, kLogo} << Route{200, kTrace} << "1.3 Mbps" << "192 Kbps";
        // 12,000 bytes alone: 0.768 Mbps, upload 0.1152.
        QTest::newRow("second 404") << Route{200, kLogo} << Route{404, kTrace} << "768 Kbps" << "115 Kbps";
        // A body that keeps coming, a byte at a time, past the limit.
        QTest::newRow("first trickles past the limit")
            << Route{200, kLogo, Route::Trickle, 20ms} << Route{200, kTrace} << "512 Kbps" << "77 Kbps";
        QTest::newRow("first stalls past the limit")
            << Route{200, kLogo, Route::Stall} << Route{200, kTrace} << "512 Kbps" << "77 Kbps";
        QTest::newRow("both fail") << Route{500, kLogo} << Route{404, kTrace} << "--" << "--";
        QTest::newRow("empty bodies") << Route{200, {}} << Route{200, {}} << "--" << "--";
    }

    // Failed, limited and non-200 endpoints are skipped silently; the latency
    // is still measured.
    void downloadEndpoints()
    {
        QFETCH(Route, logo);
        QFETCH(Route, trace);
        Harness h({ConnectionKind::Ethernet}, 400ms);
        h.server.route("/logo.png", logo);
        h.server.route("/trace", trace);
        QVERIFY(h.initializeAndSettle(3));

        const NetworkStatus measured = h.service->currentStatus();
        QTEST(measured.formattedDownloadSpeed(), "download");
        QTEST(measured.formattedUploadSpeed(), "upload");
        QCOMPARE(measured.formattedLatency(), "250 ms");
        QCOMPARE(h.server.requests(), (QStringList{"/logo.png", "/trace"}));
        QVERIFY2(h.diagnostics.isEmpty(), qPrintable(h.diagnostics.join('\n')));
    }

    void latencyWithoutAnswer_data()
    {
        QTest::addColumn<platform::HostLookup>("answer");
        QTest::addColumn<QStringList>("diagnostics");
        QTest::newRow("resolver error") << platform::HostLookup{{}, "Host not found"}
                                        << QStringList{"Latency test failed: Host not found"};
        QTest::newRow("no address") << platform::HostLookup{} << QStringList{};
        QTest::newRow("null address") << platform::HostLookup{{QHostAddress()}, {}} << QStringList{};
    }

    void latencyWithoutAnswer()
    {
        QFETCH(platform::HostLookup, answer);
        Harness h({ConnectionKind::Wifi});
        h.resolver->answer = answer;
        QVERIFY(h.initializeAndSettle(3));
        QCOMPARE(h.service->currentStatus().formattedLatency(), "--");
        QCOMPARE(h.service->currentStatus().formattedDownloadSpeed(), "1.3 Mbps");
        QTEST(h.diagnostics, "diagnostics");
    }

    // A change that arrives while a test runs is published at once; the test
    // then reports with the new link facts and nothing is measured twice.
    void changeDuringSpeedTest()
    {
        Harness h({ConnectionKind::Wifi});
        h.resolver->held = true;
        h.service->initialize();
        QTRY_COMPARE(h.resolver->hosts.size(), 1);
        QVERIFY(h.service->isTestingSpeed());
        // Nothing listens to changes before the first reading is done.
        QCOMPARE(h.monitor->subscribers(), 0);
        h.resolver->release();
        QTRY_VERIFY(h.service->isInitializeFinished());
        QTRY_COMPARE(h.published.size(), 3);

        h.service->testNetworkSpeed(NetworkService::Done());
        QTRY_COMPARE(h.resolver->hosts.size(), 2);
        h.monitor->change({ConnectionKind::Ethernet, ConnectionKind::Vpn, ConnectionKind::Ethernet});
        QTRY_COMPARE(h.published.size(), 5);
        QCOMPARE(h.published[4].connectionType(), "Ethernet + VPN + Ethernet");
        QVERIFY(h.service->isTestingSpeed());

        h.resolver->release();
        QTRY_COMPARE(h.published.size(), 6);
        QCOMPARE(h.published[5].connectionType(), "Ethernet + VPN + Ethernet");
        QCOMPARE(h.published[5].formattedLatency(), "250 ms");
        QCOMPARE(h.resolver->hosts.size(), 2);
        QVERIFY(!h.service->isTestingSpeed());
    }

    // A disconnection keeps the figures; a speed test then does nothing and
    // its callback still runs, later than the call.
    void disconnectionKeepsFiguresAndSkipsTests()
    {
        Harness h({ConnectionKind::Wifi});
        QVERIFY(h.initializeAndSettle(3));
        const NetworkStatus measured = h.service->currentStatus();

        h.monitor->change({ConnectionKind::Wifi, ConnectionKind::None});
        QTRY_COMPARE(h.published.size(), 4);
        const NetworkStatus offline = h.published[3];
        QVERIFY(!offline.isConnected());
        QCOMPARE(offline.connectionType(), "No Connection");
        QCOMPARE(offline.downloadSpeed(), measured.downloadSpeed());
        QCOMPARE(offline.uploadSpeed(), measured.uploadSpeed());
        QCOMPARE(offline.latency(), measured.latency());
        QVERIFY(offline.lastChecked() >= measured.lastChecked());

        bool called = false;
        h.service->testNetworkSpeed([&] { called = true; });
        QVERIFY(!called);
        QVERIFY(!h.service->isTestingSpeed());
        QTRY_VERIFY(called);
        QTest::qWait(50);
        QCOMPARE(h.published.size(), 4);
        QCOMPARE(h.resolver->hosts.size(), 1);
    }

    // A second test while one runs returns at once, without waiting or publishing.
    void secondTestWhileTesting()
    {
        Harness h({ConnectionKind::Wifi});
        QVERIFY(h.initializeAndSettle(3));
        h.resolver->held = true;
        bool firstDone = false;
        bool secondDone = false;
        h.service->testNetworkSpeed([&] { firstDone = true; });
        h.service->testNetworkSpeed([&] { secondDone = true; });
        QTRY_VERIFY(secondDone);
        QVERIFY(!firstDone);
        QCOMPARE(h.published.size(), 4); // the repeated reading of the first test only
        h.resolver->release();
        QTRY_VERIFY(firstDone);
        QTRY_COMPARE(h.published.size(), 5);
        QCOMPARE(h.resolver->hosts.size(), 2);
    }

    void initializeTwiceChecksAndSubscribesOnce()
    {
        Harness h({});
        h.service->initialize();
        h.service->initialize();
        QVERIFY(h.service->isInitializeFinished());
        QCOMPARE(h.monitor->queries, 1);
        QCOMPARE(h.monitor->subscribers(), 1);
        QTRY_COMPARE(h.published.size(), 1);
        QCOMPARE(h.published[0].connectionType(), "No Connection");
        QVERIFY(!h.published[0].isConnected());
        QCOMPARE(h.resolver->hosts.size(), 0);
    }

    // Connected, a refresh measures twice: once in the reading, once after.
    void refreshMeasuresTwiceWhenConnected()
    {
        Harness h({ConnectionKind::Ethernet});
        QVERIFY(h.initializeAndSettle(3));
        bool done = false;
        h.service->refresh([&] { done = true; });
        QTRY_VERIFY(done);
        QTRY_COMPARE(h.published.size(), 8);
        QCOMPARE(h.monitor->queries, 2);
        QCOMPARE(h.resolver->hosts.size(), 3);
        // reading, repeat, first result, repeat, second result: the second
        // test has already started when the first result arrives.
        QCOMPARE(h.published[4], h.published[3]);
        QCOMPARE(h.published[6], h.published[5]);
        QVERIFY(h.published[5].latency() && h.published[7].latency());
        QCOMPARE(h.testingWhenDelivered.mid(3), (QList<bool>{true, true, true, true, false}));
    }

    // A failed query leaves the status as it was and still lets start-up go on.
    void connectivityQueryFailure()
    {
        Harness h({ConnectionKind::Wifi});
        h.monitor->reading.error = "no interfaces";
        const NetworkStatus before = h.service->currentStatus();
        h.service->initialize();
        QVERIFY(h.service->isInitializeFinished());
        QCOMPARE(h.diagnostics, QStringList{"Error checking connectivity: no interfaces"});
        QCOMPARE(h.service->currentStatus(), before);
        QCOMPARE(before.connectionType(), "Unknown");
        QTest::qWait(20);
        QVERIFY(h.published.isEmpty());
    }
};

QTEST_MAIN(NetworkServiceTest)
#include "tst_network_service.moc"
