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

private slots:
    void init() { ostrel::testing::services()->snackBar->clear(); }

    void showsMessagesOneAtATimeInOrder()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show({QStringLiteral("first"), Qt::red, 60ms, SnackBar::Floating});
        bar->show({QStringLiteral("second"), QColor(), 60ms, SnackBar::Fixed});

        QVERIFY(bar->isShowing());
        QCOMPARE(bar->text(), QStringLiteral("first"));
        QCOMPARE(bar->background(), QColor(Qt::red));
        QCOMPARE(bar->pending(), 1);

        // The first leaves after its duration, the second follows after the gap.
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isShowing(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("second"), 1000);
        QVERIFY(bar->isShowing());
        QVERIFY(!bar->hasBackground());
        QCOMPARE(bar->behavior(), SnackBar::Fixed);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isShowing(), 1000);
        QCOMPARE(bar->pending(), 0);
    }

    // Text on a coloured message takes that colour's on-colour in both modes.
    void textReadsOnTheBackground_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");

        const ostrel::ColorScheme light = ostrel::ColorScheme::light();
        const ostrel::ColorScheme dark = ostrel::ColorScheme::dark();
        QTest::newRow("light error") << false << light.error() << light.onError();
        QTest::newRow("dark error") << true << dark.error() << dark.onError();
        QTest::newRow("light primary") << false << light.primary() << light.onPrimary();
        QTest::newRow("dark primary") << true << dark.primary() << dark.onPrimary();
        QTest::newRow("light default") << false << QColor() << light.onInverseSurface();
        QTest::newRow("dark default") << true << QColor() << dark.onInverseSurface();
        QTest::newRow("brand emerald") << true << QColor(0xFF059669) << QColor(Qt::black);
    }

    void textReadsOnTheBackground()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);

        auto *theme = ostrel::testing::services()->theme;
        theme->setThemeMode(dark ? ostrel::AppTheme::Dark : ostrel::AppTheme::Light);
        QTRY_COMPARE_WITH_TIMEOUT(theme->scheme().surface(),
                                  dark ? ostrel::ColorScheme::dark().surface() : ostrel::ColorScheme::light().surface(), 2000);
        ostrel::testing::services()->snackBar->show({QStringLiteral("message"), background});
        QCOMPARE(ostrel::testing::services()->snackBar->foreground(), foreground);
        theme->setThemeMode(ostrel::AppTheme::Light);
    }

    void defaultDurationIsFourSeconds()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show(QStringLiteral("default"));
        QTest::qWait(3800);
        QVERIFY(bar->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isShowing(), 1000);
    }

    void dismissMovesOnToTheNext()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show(QStringLiteral("a"), QColor(), 10000);
        bar->show(QStringLiteral("b"), QColor(), 10000);
        bar->dismiss();
        QVERIFY(!bar->isShowing());
        QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("b"), 1000);
        QVERIFY(bar->isShowing());
    }

    void cornerRadiusIsTheDefaultUnlessAsked()
    {
        auto *bar = ostrel::testing::services()->snackBar;
        bar->show(QStringLiteral("plain"), QColor(), 10000);
        bar->show(QStringLiteral("rounder"), QColor(), 10000, SnackBar::Floating, 10);
        QCOMPARE(bar->cornerRadius(), SnackBar::kDefaultCornerRadius);
        bar->dismiss();
        QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("rounder"), 1000);
        QCOMPARE(bar->cornerRadius(), 10.0);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestSnackBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_snack_bar.moc"
