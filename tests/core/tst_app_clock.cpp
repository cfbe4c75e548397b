#include <QCoreApplication>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

#include "core/app_clock.h"

using namespace std::chrono_literals;
using ostrel::AppClock;
using ostrel::ClockTimer;

class TestAppClock : public QObject
{
    Q_OBJECT

private slots:
    // Waits fire in the order of their due time (the order they started in
    // on a tie), each seeing now() at its own due time; those started by a
    // wait that fired fall due within the same advance.
    void manualTimeFiresWaitsInDueOrder()
    {
        AppClock clock(nullptr);
        clock.setManual(true);
        const auto start = clock.now();
        QObject context;
        QStringList fired;
        const auto record = [&](const char *name) {
            return [&fired, &clock, start, name] {
                fired << QStringLiteral("%1@%2").arg(QLatin1String(name)).arg((clock.now() - start).count());
            };
        };
        clock.singleShot(300ms, &context, record("c"));
        clock.singleShot(100ms, &context, record("a"));
        clock.singleShot(100ms, &context, record("b"));
        clock.singleShot(150ms, &context, [&] { clock.singleShot(50ms, &context, record("chained")); });
        clock.singleShot(301ms, &context, record("late"));

        clock.advance(99);
        QVERIFY(fired.isEmpty());
        clock.advance(201);
        QCOMPARE(fired, (QStringList{"a@100", "b@100", "chained@200", "c@300"}));
        QCOMPARE(clock.now() - start, 300ms);
        clock.advance(1);
        QCOMPARE(fired.last(), QStringLiteral("late@301"));
    }

    // A repeating timer fires once per interval; one stopped, restarted or
    // deleted by another's timeout keeps to that.
    void repeatingTimersAndChanges()
    {
        AppClock clock(nullptr);
        clock.setManual(true);
        ClockTimer every(nullptr);
        every.setClock(&clock);
        every.setInterval(500ms);
        QSignalSpy ticks(&every, &ClockTimer::timeout);
        every.start();
        clock.advance(2499);
        QCOMPARE(ticks.size(), 4);
        QVERIFY(every.isActive());

        auto *doomed = new ClockTimer;
        doomed->setClock(&clock);
        doomed->setSingleShot(true);
        QSignalSpy doomedFired(doomed, &ClockTimer::timeout);
        doomed->start(200ms);
        ClockTimer restarted;
        restarted.setClock(&clock);
        restarted.setSingleShot(true);
        QSignalSpy restartedFired(&restarted, &ClockTimer::timeout);
        restarted.start(100ms);
        // At 2500 the repeating timer deletes one timer and pushes another back.
        connect(&every, &ClockTimer::timeout, doomed, [&] {
            delete doomed;
            restarted.start(1000ms);
        });
        clock.advance(1);
        QCOMPARE(ticks.size(), 5);
        clock.advance(999);
        QCOMPARE(restartedFired.size(), 0);
        clock.advance(1);
        QCOMPARE(restartedFired.size(), 1);
        QVERIFY(!restarted.isActive());
        every.stop();
        clock.advance(10000);
        QCOMPARE(ticks.size(), 7);
    }

    // A wait whose context is gone never runs; a zero-interval repeating
    // timer cannot stall an advance.
    void goneContextAndZeroInterval()
    {
        AppClock clock(nullptr);
        clock.setManual(true);
        bool ran = false;
        {
            QObject context;
            clock.singleShot(10ms, &context, [&ran] { ran = true; });
        }
        ClockTimer spin;
        spin.setClock(&clock);
        QSignalSpy spun(&spin, &ClockTimer::timeout);
        spin.start(0ms);
        clock.advance(20);
        QVERIFY(!ran);
        QCOMPARE(spun.size(), 21);
    }

    // QML's waits: a function runs once at its due time, unless its context
    // is gone; a function that throws, or an action that is no function, says
    // so in one line and stops nothing else.
    void scriptWaits()
    {
        AppClock clock(nullptr);
        clock.setManual(true);
        QJSEngine engine;
        engine.globalObject().setProperty(QStringLiteral("calls"), 0);
        const QJSValue count = engine.evaluate(QStringLiteral("(function () { calls += 1 })"));
        const QJSValue thrower = engine.evaluate(QStringLiteral("(function () { throw new Error('bad wait') })"));
        const auto calls = [&engine] { return engine.globalObject().property(QStringLiteral("calls")).toInt(); };
        QObject context;
        clock.singleShot(100, &context, count);
        {
            QObject gone;
            clock.singleShot(50, &gone, count);
        }
        clock.singleShot(10, &context, thrower);
        QTest::ignoreMessage(QtWarningMsg, "AppClock.singleShot: the action is not a function");
        clock.singleShot(10, &context, QJSValue(3));
        QTest::ignoreMessage(QtWarningMsg, "AppClock.singleShot: Error: bad wait");
        clock.advance(99);
        QCOMPARE(calls(), 0);
        clock.advance(1);
        QCOMPARE(calls(), 1);
        clock.advance(1000);
        QCOMPARE(calls(), 1);
    }

    // Switching between real and manual time keeps what each wait has left,
    // and time never runs backwards; advance() does nothing on real time.
    void switchingKeepsWhatIsLeft()
    {
        AppClock clock(nullptr);
        ClockTimer timer;
        timer.setClock(&clock);
        timer.setSingleShot(true);
        // A coarse timer may report up to 5 % more time left than it was
        // given; a precise one reports what is really left.
        timer.setTimerType(Qt::PreciseTimer);
        QSignalSpy fired(&timer, &ClockTimer::timeout);
        timer.start(60000ms);
        clock.advance(120000);
        QVERIFY(fired.isEmpty());

        clock.setManual(true);
        const auto frozen = clock.now();
        QTest::qWait(20);
        QCOMPARE(clock.now(), frozen);
        // Real time passed before the switch (a little); the rest is left.
        clock.advance(59000);
        QVERIFY(fired.isEmpty());
        clock.advance(1000);
        QCOMPARE(fired.size(), 1);

        timer.start(60000ms);
        clock.advance(59990);
        clock.setManual(false);
        QVERIFY(clock.now() >= frozen + 119990ms);
        // 10 ms of real time are left.
        QTRY_COMPARE_WITH_TIMEOUT(fired.size(), 2, 2000);
    }

    // On real time a wait runs on Qt's timers, after its delay and not before.
    void realTimeWaits()
    {
        AppClock clock(nullptr);
        QObject context;
        const auto start = clock.now();
        std::chrono::milliseconds ranAt{-1};
        clock.singleShot(50ms, &context, [&] { ranAt = clock.now() - start; });
        QTRY_VERIFY_WITH_TIMEOUT(ranAt.count() >= 0, 2000);
        QVERIFY2(ranAt >= 49ms, qPrintable(QString::number(ranAt.count())));
    }
};

QTEST_GUILESS_MAIN(TestAppClock)
#include "tst_app_clock.moc"
