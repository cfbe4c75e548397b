/*
 * Drives the page state through single samples, long runs and its own timer, and checks the
 * figures, histories and signals it produces. Each test builds its own state and hands it the
 * services before using it further. Most then replace the random source or queue draws, which
 * makes the simulated figures predictable. A sample is taken directly with loadPerformanceData, or
 * by initState, which also starts the periodic sampling; results are read back through the getters
 * and the sampled signal.
 */
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <QTest>
#include <memory>

#include "performance/device_performance_page_state.h"
#include "support/test_support.h"

using ostrel::performance::DevicePerformancePageState;

namespace {

constexpr int kLength = DevicePerformancePageState::kHistoryLength;

// Hands out a fixed list of draws, then `fallback` for ever; counts every draw.
struct ScriptedDraws
{
    QList<double> script;
    double fallback = 0.5;
    // Shared, so that the closure and the test see the same counter, even after the state holding
    // the closure has been destroyed.
    std::shared_ptr<int> count = std::make_shared<int>(0);

    DevicePerformancePageState::RandomSource source() const
    {
        // Every call to source() starts from a fresh copy of the script, but copies of one closure
        // use up the same queue. The captures are const inside the lambda; going through pointers
        // lets it change the queue and the counter.
        auto queue = std::make_shared<QList<double>>(script);
        // The members are captured as copies, so the closure does not depend on this object
        // staying alive.
        return [queue, fallback = fallback, count = count] {
            ++*count;
            return queue->isEmpty() ? fallback : queue->takeFirst();
        };
    }
};

bool allZero(const QList<double> &values)
{
    // An empty list also passes, so callers check the size first.
    return std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; });
}

} // namespace

class PerformanceSamplingTest : public QObject
{
    Q_OBJECT

private slots:
    void startsFromTheInitialValues()
    {
        DevicePerformancePageState state;
        state.useServices(*ostrel::testing::services());
        QCOMPARE(state.cpuUsage(), 0.0);
        QCOMPARE(state.memoryUsed(), 0.0);
        QCOMPARE(state.memoryTotal(), 0.0);
        QCOMPARE(state.memoryUsage(), 0.0);
        QCOMPARE(state.storageUsed(), 0.0);
        QCOMPARE(state.storageTotal(), 0.0);
        QCOMPARE(state.batteryLevel(), 100.0);
        QCOMPARE(state.isCharging(), false);
        QCOMPARE(state.networkType(), QStringLiteral("Unknown"));
        QCOMPARE(state.networkSpeed(), 0.0);
        // The targets start above zero while the figures start at zero, so the first sample is a
        // step from 0 towards them.
        QCOMPARE(state.cpuTarget(), 30.0);
        QCOMPARE(state.memoryTarget(), 4.0);
        QCOMPARE(state.networkTarget(), 75.0);
        for (const auto *history : {&state.cpuHistory(), &state.memoryHistory(), &state.networkHistory()}) {
            QCOMPARE(history->size(), kLength);
            QVERIFY(allZero(*history));
        }
        QVERIFY(!state.isSampling());
        QCOMPARE(state.fadeProgress(), 0.0);
    }

    // One sample from the initial values, with every draw scripted: the draw
    // order, the walks with their shares and jitters, and the clamps after the jitter.
    void firstSampleFollowsTheDraws_data()
    {
        // The rows fix this order: three check draws for the CPU, memory and network targets, four
        // draws for other figures, the charging check, then the network jitter. A target that
        // moves takes its new level from an extra draw straight after its check, so three moves
        // raise the count from 9 to 12. Draws four to seven of the nine are equal within a row, so
        // their order among themselves is not tested.
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<int>("drawCount");
        QTest::addColumn<double>("cpuTarget");
        QTest::addColumn<double>("cpuUsage");
        QTest::addColumn<double>("networkTarget");
        QTest::addColumn<double>("networkSpeed");
        QTest::addColumn<double>("storageUsed");
        QTest::addColumn<double>("batteryLevel");
        QTest::addColumn<bool>("isCharging");

        // Targets stay: cpu 30 x 0.15 = 4.5 plus the jitter; network 75 x 0.12 = 9
        // plus the jitter, clamped up to 10.
        QTest::newRow("lowest jitter, targets stay")
            << QList<double>{0.5, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.5, 0.0}
            << 9 << 30.0 << 3.0 << 75.0 << 10.0 << 78.5 << 99.9 << false;
        // The jitters reach their upper ends: 4.5 + 1.5 = 6 for the CPU and 9 + 2.5 = 11.5 for the
        // network. Storage is 78.5 plus half the draw, so 79.
        QTest::newRow("highest jitter, targets stay")
            << QList<double>{0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 1.0, 0.5, 1.0}
            << 9 << 30.0 << 6.0 << 75.0 << 11.5 << 79.0 << 100.0 << false;
        // Every target moves (each check draw is below its chance, then a new
        // draw picks the level), and the charging state flips.
        QTest::newRow("every target moves, charging flips")
            << QList<double>{0.1, 1.0, 0.05, 0.0, 0.1, 1.0, 0.5, 0.5, 0.5, 0.5, 0.01, 1.0}
            << 12 << 65.0 << 9.75 << 150.0 << 20.5 << 78.75 << 100.0 << true;
        // A check draw at its chance does not move the target.
        QTest::newRow("draws at the chances")
            << QList<double>{0.15, 0.10, 0.20, 0.5, 0.5, 0.5, 0.5, 0.02, 0.5}
            << 9 << 30.0 << 4.5 << 75.0 << 10.0 << 78.75 << 100.0 << false;
    }

    void firstSampleFollowsTheDraws()
    {
        QFETCH(QList<double>, draws);
        DevicePerformancePageState state;
        state.useServices(*ostrel::testing::services());
        // If a sample asks for more draws than scripted, the fallback answers instead of the list
        // running dry, and the draw count then fails the test.
        ScriptedDraws script{draws, 0.5};
        state.setRandomSource(script.source());
        QSignalSpy sampled(&state, &DevicePerformancePageState::sampled);

        state.loadPerformanceData();

        QTEST(*script.count, "drawCount");
        QCOMPARE(sampled.count(), 1);
        QTEST(state.cpuTarget(), "cpuTarget");
        QTEST(state.cpuUsage(), "cpuUsage");
        QTEST(state.networkTarget(), "networkTarget");
        QTEST(state.networkSpeed(), "networkSpeed");
        QTEST(state.storageUsed(), "storageUsed");
        QTEST(state.batteryLevel(), "batteryLevel");
        QTEST(state.isCharging(), "isCharging");
        // The first memory step from 0 stays below the floor and is clamped.
        QCOMPARE(state.memoryUsed(), 2.0);
        QCOMPARE(state.memoryUsage(), 25.0);
        QCOMPARE(state.memoryTotal(), 8.0);
        QCOMPARE(state.storageTotal(), 128.0);
        QCOMPARE(state.networkType(), QStringLiteral("WiFi"));
        QCOMPARE(state.cpuHistory().last(), state.cpuUsage());
        QCOMPARE(state.memoryHistory().last(), 25.0);
        QCOMPARE(state.networkHistory().last(), state.networkSpeed());
    }

    // Long runs of extreme draws push every figure against its bounds.
    void figuresStayWithinTheirRanges_data()
    {
        QTest::addColumn<double>("draw");
        QTest::newRow("all lowest") << 0.0;
        // The largest double below 1. Here no check draw falls below its chance, so the targets
        // keep their initial values; with 0.0 every target moves on every sample, to its lowest
        // level.
        QTest::newRow("all highest") << std::nextafter(1.0, 0.0);
        // A marker and not a draw: a negative value leaves the state's own random source in place.
        QTest::newRow("unpredictable") << -1.0;
    }

    void figuresStayWithinTheirRanges()
    {
        QFETCH(double, draw);
        DevicePerformancePageState state;
        state.useServices(*ostrel::testing::services());
        if (draw >= 0.0)
            state.setRandomSource([draw] { return draw; });
        for (int i = 0; i < 1000; ++i) {
            // A copy by value, since the state's list changes in the next call.
            const QList<double> before = state.cpuHistory();
            state.loadPerformanceData();
            QCOMPARE(state.cpuHistory().size(), kLength);
            QCOMPARE(state.memoryHistory().size(), kLength);
            QCOMPARE(state.networkHistory().size(), kLength);
            // Each sample drops the oldest entry and appends the newest, so all but the last entry
            // must equal the former history without its first.
            QCOMPARE(state.cpuHistory().mid(0, kLength - 1), before.mid(1));
            QCOMPARE(state.cpuHistory().last(), state.cpuUsage());
            QCOMPARE(state.memoryHistory().last(), state.memoryUsage());
            QCOMPARE(state.networkHistory().last(), state.networkSpeed());

            QVERIFY(state.cpuUsage() >= 0.0 && state.cpuUsage() <= 100.0);
            QVERIFY(state.memoryUsed() >= 2.0 && state.memoryUsed() <= 7.5);
            // The bounds follow from those of the used memory out of 8 GB: 2 / 8 is 25% and 7.5 /
            // 8 is 93.75%.
            QVERIFY(state.memoryUsage() >= 25.0 && state.memoryUsage() <= 93.75);
            QVERIFY(state.storageUsed() >= 78.5 && state.storageUsed() <= 79.0); // 78.5 + 0.5 x (1 - ulp) rounds to 79
            QVERIFY(state.batteryLevel() >= 20.0 && state.batteryLevel() <= 100.0);
            QVERIFY(state.networkSpeed() >= 10.0 && state.networkSpeed() <= 200.0);
            QVERIFY(state.cpuTarget() >= 15.0 && state.cpuTarget() < 65.0);
            QVERIFY(state.memoryTarget() >= 3.0 && state.memoryTarget() < 5.5);
            QVERIFY(state.networkTarget() >= 30.0 && state.networkTarget() < 150.0);
        }
        // At draw 0 the first sample costs 0.1 point. At that rate falling from 100 to 20 takes
        // 800 samples, so the loop must not be cut much below its 1000. The exact match shows that
        // the level stops on the floor.
        if (draw == 0.0)
            QCOMPARE(state.batteryLevel(), 20.0);
    }

    // Opening takes one sample before anything is drawn; a Refresh right after
    // adds a second one between ticks.
    void refreshRightAfterOpeningLeavesTwoSamples()
    {
        DevicePerformancePageState state;
        state.useServices(*ostrel::testing::services());
        state.initState();
        QVERIFY(state.isSampling());
        const double firstCpu = state.cpuUsage();
        const double firstNetwork = state.networkSpeed();
        QCOMPARE(state.memoryUsed(), 2.0);
        // The event loop does not run between initState and this call, so no timer tick can slip
        // in and exactly two entries are filled.
        state.loadPerformanceData();

        for (const auto *history : {&state.cpuHistory(), &state.memoryHistory(), &state.networkHistory()}) {
            QCOMPARE(history->size(), kLength);
            QVERIFY(allZero(history->mid(0, kLength - 2)));
            // Holds for real random draws too: the lowest CPU target, 15, gives 15 x 0.15 - 1.5 =
            // 0.75 on the first sample.
            QVERIFY(history->at(kLength - 2) > 0.0);
            QVERIFY(history->at(kLength - 1) > 0.0);
        }
        QCOMPARE(state.cpuHistory().at(kLength - 2), firstCpu);
        QCOMPARE(state.memoryHistory().at(kLength - 2), 25.0);
        QCOMPARE(state.networkHistory().at(kLength - 2), firstNetwork);
        QCOMPARE(state.cpuHistory().last(), state.cpuUsage());
        QVERIFY(state.isSampling());
    }

    void initStateRunsOnce()
    {
        DevicePerformancePageState state;
        state.useServices(*ostrel::testing::services());
        QSignalSpy sampled(&state, &DevicePerformancePageState::sampled);
        state.initState();
        state.initState();
        QCOMPARE(sampled.count(), 1);
    }

    void timerSamplesAndFadeCompletes()
    {
        DevicePerformancePageState state;
        state.useServices(*ostrel::testing::services());
        QSignalSpy sampled(&state, &DevicePerformancePageState::sampled);
        state.initState();
        QCOMPARE(sampled.count(), 1);
        // One sample from opening plus two ticks. The macro runs the event loop while it waits,
        // which the timer needs.
        QTRY_COMPARE_WITH_TIMEOUT(sampled.count(), 3, 5000);
        QTRY_COMPARE(state.fadeProgress(), 1.0);
    }

    // Once the state is gone no tick runs: its random source is never asked again.
    void nothingRunsAfterTheStateIsDestroyed()
    {
        ScriptedDraws script;
        // Held by pointer so that the state can be destroyed in the middle of the test.
        auto state = std::make_unique<DevicePerformancePageState>();
        state->useServices(*ostrel::testing::services());
        state->setRandomSource(script.source());
        state->initState();
        // The fallback of 0.5 is above every chance, so each sample takes exactly nine draws and
        // 18 means two samples.
        QTRY_VERIFY_WITH_TIMEOUT(*script.count >= 18, 5000); // at least one tick after the first sample
        state.reset();
        const int drawsAtClose = *script.count;
        // Longer than two intervals, so a timer that survived the state would have fired and
        // raised the count.
        QTest::qWait(int(2 * DevicePerformancePageState::kSampleInterval.count()) + 100);
        QCOMPARE(*script.count, drawsAtClose);
    }

    void queuedDrawsComeFirst()
    {
        DevicePerformancePageState state;
        state.useServices(*ostrel::testing::services());
        state.setRandomSource([] { return 0.5; });
        // The eighth draw is the charging check, and 0.0 is below its chance of 0.02, so charging
        // turns on. The ninth draw and the whole second sample come from the source, whose 0.5
        // causes no further flip.
        state.queueDraws({0.9, 0.9, 0.9, 0.5, 0.5, 0.5, 0.5, 0.0});
        state.loadPerformanceData();
        QVERIFY(state.isCharging());
        state.loadPerformanceData();
        QVERIFY(state.isCharging());
    }
};

QTEST_MAIN(PerformanceSamplingTest)
#include "tst_performance_sampling.moc"
