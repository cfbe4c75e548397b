// The start-up wait: the window waits for the network service's first reading,
// but never longer than the limit; a reading that comes later is published
// like any other.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "app/startup.h"
#include "network/network_service.h"
#include "network/network_fakes.h"
#include "support/test_support.h"

using namespace ostrel;
using namespace std::chrono_literals;

namespace {

// Every download answers 200 with 1,000 bytes on the next turn of the event loop.
class InstantHttp : public platform::HttpClient
{
public:
    void get(const QUrl &, std::chrono::milliseconds, Done done) override
    {
        // Answering later, not inside get(), keeps the caller from being re-entered. With this
        // object as the timer's context, the answer is dropped if the client is destroyed first.
        QTimer::singleShot(0, this, [done] { done({200, 1000, {}}); });
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::prepareTestProcess(*qGuiApp);
    }

    void waitForFirstReading_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("resolverAnswers");
        // Whether the wait ends with a reading before the limit, or runs into the limit without
        // one.
        QTest::addColumn<bool>("readingBeforeWindow");

        QTest::newRow("working network") << true << true << true;
        // Without a connection the first reading is complete without a lookup: the resolver is
        // held in this row too, yet the wait must end early.
        QTest::newRow("no network") << false << false << true;
        QTest::newRow("resolver never answers") << true << false << false;
    }
    void waitForFirstReading()
    {
        QFETCH(bool, connected);
        QFETCH(bool, resolverAnswers);
        QFETCH(bool, readingBeforeWindow);

        // Plain pointers are kept because the unique_ptrs below take ownership, while the test
        // still has to steer the resolver later. They are valid only as long as their owner lives.
        auto *monitor = new testing::FakeConnectivityMonitor;
        auto *resolver = new testing::FakeHostResolver;
        if (connected)
            monitor->reading.kinds = {platform::ConnectionKind::Ethernet};
        // Set before the service exists, so that even its first lookup is held.
        resolver->held = !resolverAnswers;
        network::NetworkPlatform platform{std::unique_ptr<platform::ConnectivityMonitor>(monitor),
                                          std::unique_ptr<platform::HostResolver>(resolver),
                                          std::make_unique<InstantHttp>(), testing::SteppingClock{}};
        network::NetworkService service(std::move(platform),
                                        {"probe.localhost", {QUrl("http://127.0.0.1:9/a")}, 1s});
        service.setDiagnosticOutput([](const QString &) {});
        QList<network::NetworkStatus> published;
        connect(&service, &network::NetworkService::statusPublished, this,
                [&](const network::NetworkStatus &status) { published.append(status); });

        constexpr auto limit = 300ms;
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(awaitNetworkService(service, limit), readingBeforeWindow);
        QCOMPARE(service.isInitializeFinished(), readingBeforeWindow);
        if (readingBeforeWindow) {
            QVERIFY(waited.elapsed() < limit.count());
            // SteppingClock moves on 250 ms at each reading, so a measurement from one reading to
            // the next is exactly 250 whatever the real time. The -1 stands for a missing latency.
            if (connected)
                QCOMPARE(service.currentStatus().latency().value_or(-1), 250);
            return;
        }
        QVERIFY(waited.elapsed() >= limit.count());
        QVERIFY(!service.currentStatus().latency());

        // The late answer: the measurement ends and is published as any reading is.
        resolver->release();
        // The QTRY macros run the event loop, which InstantHttp needs to deliver its answer.
        QTRY_VERIFY(service.isInitializeFinished());
        // The emptiness check comes first because constLast() needs a list with an element.
        QTRY_VERIFY(!published.isEmpty() && published.constLast().latency().has_value());
        // Still 250, although more than 300 ms have really passed: only the stepping clock counts.
        QCOMPARE(service.currentStatus().latency().value_or(-1), 250);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
