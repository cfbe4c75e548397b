/*
 * Checks when the theme signals a change, how system mode follows the platform, and how the
 * colours move between the light and dark schemes. The theme cases share the single
 * AppTheme::instance(), so init() puts it back to light mode on a light platform before each one.
 * Signals are counted by spies made only after the starting state is set. The scheme changes over
 * time, so the animation case waits for it, while the last two cases work on ColorScheme values
 * alone.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "app/app_theme.h"
#include "support/test_support.h"

using ostrel::AppTheme;
using ostrel::ColorScheme;

class TestAppTheme : public QObject
{
    Q_OBJECT

private slots:
    // This resets the mode and the platform but does not wait for the colours, which may still be
    // moving when a case starts.
    void init()
    {
        AppTheme::instance()->setPlatformDark(false);
        AppTheme::instance()->setThemeMode(AppTheme::Light);
    }

    void startsLight()
    {
        // A fresh process starts in light mode; `init` restores it for the other cases.
        QCOMPARE(AppTheme::instance()->themeMode(), AppTheme::Light);
        // The numbers are pinned as well as the names, so reordering the enum fails here.
        QCOMPARE(int(AppTheme::System), 0);
        QCOMPARE(int(AppTheme::Light), 1);
        QCOMPARE(int(AppTheme::Dark), 2);
    }

    void notifiesOnlyOnChange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("platformDark");
        QTest::addColumn<int>("modeSignals");
        QTest::addColumn<int>("darkSignals");

        QTest::newRow("light again") << int(AppTheme::Light) << int(AppTheme::Light) << false << 0 << 0;
        QTest::newRow("dark again") << int(AppTheme::Dark) << int(AppTheme::Dark) << false << 0 << 0;
        QTest::newRow("light to dark") << int(AppTheme::Light) << int(AppTheme::Dark) << false << 1 << 1;
        // The mode changes but the result stays light, so only themeModeChanged is due. On a dark
        // platform, as in the next row, the same step also turns isDark() from false to true and
        // both signals are due.
        QTest::newRow("light to system, light platform") << int(AppTheme::Light) << int(AppTheme::System) << false << 1 << 0;
        QTest::newRow("light to system, dark platform") << int(AppTheme::Light) << int(AppTheme::System) << true << 1 << 1;
        QTest::newRow("dark to system, dark platform") << int(AppTheme::Dark) << int(AppTheme::System) << true << 1 << 0;
    }

    void notifiesOnlyOnChange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, platformDark);
        QFETCH(int, modeSignals);
        QFETCH(int, darkSignals);

        auto *theme = AppTheme::instance();
        // The starting state comes before the spies. In "dark again", init() has left light mode,
        // so this step itself changes the mode; a spy made earlier would count that and the
        // expected 0 would fail.
        theme->setPlatformDark(platformDark);
        theme->setThemeMode(AppTheme::ThemeMode(from));
        QSignalSpy modeSpy(theme, &AppTheme::themeModeChanged);
        QSignalSpy darkSpy(theme, &AppTheme::darkChanged);

        theme->setThemeMode(AppTheme::ThemeMode(to));

        QCOMPARE(theme->themeMode(), AppTheme::ThemeMode(to));
        QCOMPARE(modeSpy.count(), modeSignals);
        QCOMPARE(darkSpy.count(), darkSignals);
    }

    void systemModeFollowsThePlatform()
    {
        auto *theme = AppTheme::instance();
        theme->setThemeMode(AppTheme::System);
        QVERIFY(!theme->isDark());

        QSignalSpy darkSpy(theme, &AppTheme::darkChanged);
        theme->setPlatformDark(true);
        QVERIFY(theme->isDark());
        QCOMPARE(darkSpy.count(), 1);

        // An explicit mode ignores the platform.
        theme->setThemeMode(AppTheme::Light);
        // The platform is already dark here, so it goes light first; setting dark alone would
        // repeat the old value and test no change.
        theme->setPlatformDark(false);
        theme->setPlatformDark(true);
        QVERIFY(!theme->isDark());
    }

    void schemeAnimatesToTheNewMode()
    {
        auto *theme = AppTheme::instance();
        // An earlier case may have left the colours on their way back to light, so the animation
        // must start from a settled scheme.
        QTRY_COMPARE(theme->scheme().primary(), ColorScheme::light().primary());

        QSignalSpy schemeSpy(theme, &AppTheme::schemeChanged);
        theme->setThemeMode(AppTheme::Dark);
        // Not there at once: the colours move over the change duration.
        QVERIFY(theme->scheme().surface() != ColorScheme::dark().surface());
        QTRY_COMPARE_WITH_TIMEOUT(theme->scheme().surface(), ColorScheme::dark().surface(), 1000);
        // A jump straight to dark could pass the wait above with a single signal; more than one
        // shows that steps in between were announced.
        QVERIFY(schemeSpy.count() > 1);
    }

    void blendMixesEveryRole()
    {
        const ColorScheme light = ColorScheme::light();
        const ColorScheme dark = ColorScheme::dark();
        QCOMPARE(ColorScheme::blend(light, dark, 0.0).surface(), light.surface());
        QCOMPARE(ColorScheme::blend(light, dark, 1.0).onSurface(), dark.onSurface());
        const QColor half = ColorScheme::blend(light, dark, 0.5).scaffoldBackground();
        // The scaffold background is expected midway between the two surfaces. One step of an
        // 8-bit channel is about 0.004, so 0.01 leaves room for rounding.
        QVERIFY(qAbs(half.redF() - (light.surface().redF() + dark.surface().redF()) / 2) < 0.01);
    }

    void schemesComeFromTheSeed()
    {
        // The generated tonal-spot schemes: a green primary, light and dark surfaces.
        const ColorScheme light = ColorScheme::light();
        const ColorScheme dark = ColorScheme::dark();
        // Hue runs from 0 to 1 around the colour circle, so these limits are 90° and 162°, with
        // pure green at 120°. A grey has hue -1 and fails too.
        QVERIFY(light.primary().hslHueF() > 0.25 && light.primary().hslHueF() < 0.45);
        QVERIFY(light.surface().lightnessF() > 0.9);
        QVERIFY(dark.surface().lightnessF() < 0.15);
        QCOMPARE(light.scaffoldBackground(), light.surface());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestAppTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_theme.moc"
