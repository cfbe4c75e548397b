/*
 * Drives the snack bar of the shared test services through its queue, its colours and its action.
 * Tests queue messages with show(), move the shared clock by hand where time matters and read the
 * bar's state after each step. Bar, theme and clock outlive a single test, so init() and cleanup()
 * reset them around each test and data row. main() prepares the process before the tests run,
 * since they depend on those services.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "style/app_theme.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using namespace std::chrono_literals;
using ostrel::SnackBar;

class TestSnackBar : public QObject
{
    Q_OBJECT

    static ostrel::AppClock *clock() { return ostrel::testing::services()->clock; }

private slots:
    // Messages come and go only as the test moves the clock.
    void init()
    {
        // Some tests end with a message still showing, and without this the next test's message
        // would queue behind it.
        ostrel::testing::services()->snackBar->clear();
        clock()->setManual(true);
    }
    // A row that fails midway must not leave the next one in the dark mode.
    void cleanup()
    {
        ostrel::testing::services()->theme->setThemeMode(ostrel::AppTheme::Light);
        clock()->setManual(false);
    }

    void showsMessagesOneAtATimeInOrder()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show({QStringLiteral("first"), SnackBar::Error, 60ms, SnackBar::Floating});
        bar->show({QStringLiteral("second"), SnackBar::Info, 60ms, SnackBar::Fixed});

        QVERIFY(bar->isShowing());
        QCOMPARE(bar->text(), QStringLiteral("first"));
        QCOMPARE(bar->kind(), SnackBar::Error);
        // The message on show is not counted, so two queued messages give 1 here.
        QCOMPARE(bar->pending(), 1);

        // The first leaves after its duration, the second follows after the gap.
        clock()->advance(59ms);
        QVERIFY(bar->isShowing());
        clock()->advance(1ms);
        QVERIFY(!bar->isShowing());
        // The gap is checked from both sides: 1 ms short of it nothing shows, and the last
        // millisecond brings the second message.
        clock()->advance(SnackBar::kGap - 1ms);
        QVERIFY(!bar->isShowing());
        clock()->advance(1ms);
        QVERIFY(bar->isShowing());
        QCOMPARE(bar->text(), QStringLiteral("second"));
        QCOMPARE(bar->kind(), SnackBar::Info);
        QCOMPARE(bar->behavior(), SnackBar::Fixed);
        // The second message's 60 ms run from when it appeared, not from its show() call, which by
        // now lies 60 ms plus the gap back.
        clock()->advance(60ms);
        QVERIFY(!bar->isShowing());
        QCOMPARE(bar->pending(), 0);
    }

    // A message's kind alone picks its colour, in the current mode, and its
    // text takes that colour's on-colour.
    void kindPicksTheColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<SnackBar::Kind>("kind");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");

        const ostrel::ColorScheme light = ostrel::ColorScheme::light();
        const ostrel::ColorScheme dark = ostrel::ColorScheme::dark();
        QTest::newRow("light error") << false << SnackBar::Error << light.error() << light.onError();
        QTest::newRow("dark error") << true << SnackBar::Error << dark.error() << dark.onError();
        QTest::newRow("light success") << false << SnackBar::Success << light.primary() << light.onPrimary();
        QTest::newRow("dark success") << true << SnackBar::Success << dark.primary() << dark.onPrimary();
        QTest::newRow("light info") << false << SnackBar::Info << light.inverseSurface() << light.onInverseSurface();
        QTest::newRow("dark info") << true << SnackBar::Info << dark.inverseSurface() << dark.onInverseSurface();
        // Unlike the kinds above, this one expects the same fixed pair of colours in both modes.
        QTest::newRow("light brand success") << false << SnackBar::BrandSuccess << QColor(0xFF059669) << QColor(Qt::black);
        QTest::newRow("dark brand success") << true << SnackBar::BrandSuccess << QColor(0xFF059669) << QColor(Qt::black);
    }

    void kindPicksTheColours()
    {
        QFETCH(bool, dark);
        QFETCH(SnackBar::Kind, kind);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);

        auto *theme = ostrel::testing::services()->theme;
        theme->setThemeMode(dark ? ostrel::AppTheme::Dark : ostrel::AppTheme::Light);
        // Polls in real time until the scheme has reached the row's mode, so that the colours
        // compared below belong to that mode and not to the one before.
        QTRY_COMPARE_WITH_TIMEOUT(theme->scheme().surface(),
                                  dark ? ostrel::ColorScheme::dark().surface() : ostrel::ColorScheme::light().surface(), 2000);
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show({QStringLiteral("message"), kind});
        QCOMPARE(bar->background(), background);
        QCOMPARE(bar->foreground(), foreground);
        QCOMPARE(bar->cornerRadius(), 10.0);
        theme->setThemeMode(ostrel::AppTheme::Light);
    }

    // A message shown before the mode changes takes the new mode's colours.
    void colourFollowsTheMode()
    {
        auto *theme = ostrel::testing::services()->theme;
        auto *bar = ostrel::testing::services()->snackBar;
        // The test before may have set the light mode back without waiting for it, so the starting
        // point is awaited here.
        QTRY_COMPARE_WITH_TIMEOUT(theme->scheme().surface(), ostrel::ColorScheme::light().surface(), 2000);
        bar->show({QStringLiteral("message"), SnackBar::Error});
        QCOMPARE(bar->background(), ostrel::ColorScheme::light().error());
        // The spy starts after show(), so only changes that come with the new mode are counted.
        QSignalSpy changed(bar, &SnackBar::colorsChanged);
        theme->setThemeMode(ostrel::AppTheme::Dark);
        // This wait runs in real time while the manual clock stands still, so the message does not
        // run out during it.
        QTRY_COMPARE_WITH_TIMEOUT(bar->background(), ostrel::ColorScheme::dark().error(), 2000);
        QVERIFY(!changed.isEmpty());
        theme->setThemeMode(ostrel::AppTheme::Light);
        QTRY_COMPARE_WITH_TIMEOUT(bar->background(), ostrel::ColorScheme::light().error(), 2000);
    }

    void defaultDurationIsFourSeconds()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show(QStringLiteral("default"));
        // The time is written out rather than taken from kDefaultDuration, so a change of the
        // default makes this test fail.
        clock()->advance(3999ms);
        QVERIFY(bar->isShowing());
        clock()->advance(1ms);
        QVERIFY(!bar->isShowing());
    }

    void dismissMovesOnToTheNext()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show(QStringLiteral("a"), SnackBar::Info, 10000);
        bar->show(QStringLiteral("b"), SnackBar::Info, 10000);
        bar->dismiss();
        // The clock has not moved since show(), so only dismiss() can have ended the message. The
        // next one still waits for the gap, as it does after a message that ran out.
        QVERIFY(!bar->isShowing());
        clock()->advance(SnackBar::kGap);
        QCOMPARE(bar->text(), QStringLiteral("b"));
        QVERIFY(bar->isShowing());
    }

    // An action is offered while its message shows, stays longer, and
    // pressing it tells its id once and moves on.
    void actionIsOfferedAndTold()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        QSignalSpy told(bar, &SnackBar::actionTriggered);
        // The duration is left unset, so the longer stay checked below comes from the action and
        // not from a time chosen here.
        SnackBar::Message message{QStringLiteral("moved"), SnackBar::Success};
        message.actionText = QStringLiteral("View");
        message.actionId = QStringLiteral("open");
        bar->show(message);
        bar->show(QStringLiteral("next"));
        QCOMPARE(bar->actionText(), QStringLiteral("View"));
        // A message without an action would leave at this point.
        clock()->advance(SnackBar::kDefaultDuration);
        QVERIFY(bar->isShowing());
        bar->triggerAction();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toString(), QStringLiteral("open"));
        QVERIFY(!bar->isShowing());
        // The action goes with its message at once, during the gap, and does not linger until the
        // next one appears.
        QCOMPARE(bar->actionText(), QString());
        clock()->advance(SnackBar::kGap);
        QCOMPARE(bar->text(), QStringLiteral("next"));
        QCOMPARE(bar->actionText(), QString());
        // The message now showing has no action, so this call must emit nothing and the count
        // stays at 1.
        bar->triggerAction();
        QCOMPARE(told.size(), 1);
    }
};

// Written out instead of QTEST_MAIN because prepareTestProcess() has to run after the application
// object exists and before init() first asks for the services. The exit code is the result of
// qExec, which is zero when no test failed.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestSnackBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_snack_bar.moc"
