/*
 * Checks the theme object held by the shared test services: which signals a mode change sends, how
 * system mode tracks the platform's dark flag, and how the colours move to a new scheme. Two more
 * cases work on colour schemes alone, testing the blend of two schemes and the look of the
 * generated ones. All theme cases share one object, so they depend on init putting it back to a
 * light platform and light mode before each of them.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cstring>

#include "style/app_theme.h"
#include "support/test_support.h"

using ostrel::AppTheme;
using ostrel::ColorScheme;

class TestAppTheme : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before each data row. It resets the
    // flag and the mode but does not wait for the colours, which may still be moving when a case
    // starts.
    void init()
    {
        ostrel::testing::services()->theme->setPlatformDark(false);
        ostrel::testing::services()->theme->setThemeMode(AppTheme::Light);
    }

    void startsLight()
    {
        // A fresh process starts in light mode; `init` restores it for the other cases.
        QCOMPARE(ostrel::testing::services()->theme->themeMode(), AppTheme::Light);
        // The numbers are pinned because the modes are also handled as plain int, as in the table
        // below, so reordering the enum fails here.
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
        // The same mode change has two outcomes. On a light platform the system mode still means
        // light, so only the mode signal is due; on a dark platform the dark signal comes with it.
        QTest::newRow("light to system, light platform") << int(AppTheme::Light) << int(AppTheme::System) << false << 1 << 0;
        QTest::newRow("light to system, dark platform") << int(AppTheme::Light) << int(AppTheme::System) << true << 1 << 1;
        // The mode changes but the theme was dark already and stays so, hence one mode signal and
        // no dark signal.
        QTest::newRow("dark to system, dark platform") << int(AppTheme::Dark) << int(AppTheme::System) << true << 1 << 0;
    }

    void notifiesOnlyOnChange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, platformDark);
        QFETCH(int, modeSignals);
        QFETCH(int, darkSignals);

        auto *theme = ostrel::testing::services()->theme;
        // The starting state is set before the spies exist, so the signals of the set-up are not
        // counted.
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
        auto *theme = ostrel::testing::services()->theme;
        theme->setThemeMode(AppTheme::System);
        QVERIFY(!theme->isDark());

        QSignalSpy darkSpy(theme, &AppTheme::darkChanged);
        theme->setPlatformDark(true);
        QVERIFY(theme->isDark());
        QCOMPARE(darkSpy.count(), 1);

        // An explicit mode ignores the platform.
        theme->setThemeMode(AppTheme::Light);
        // The platform is still dark from the step above, so setting true alone would change
        // nothing and prove nothing. Going to false and back gives two real changes to ignore.
        theme->setPlatformDark(false);
        theme->setPlatformDark(true);
        QVERIFY(!theme->isDark());
    }

    void schemeAnimatesToTheNewMode()
    {
        auto *theme = ostrel::testing::services()->theme;
        // An earlier case may have left the colours on their way to light. Without this wait the
        // spy would also count the signals of that move.
        QTRY_COMPARE(theme->scheme().primary(), ColorScheme::light().primary());

        QSignalSpy schemeSpy(theme, &AppTheme::schemeChanged);
        theme->setThemeMode(AppTheme::Dark);
        // Not there at once: the colours move over the change duration.
        QVERIFY(theme->scheme().surface() != ColorScheme::dark().surface());
        QTRY_COMPARE_WITH_TIMEOUT(theme->scheme().surface(), ColorScheme::dark().surface(), 1000);
        // A single signal would also fit one late jump; more than one shows that steps in between
        // were announced.
        QVERIFY(schemeSpy.count() > 1);
    }

    void blendMixesEveryRole()
    {
        // Every role of the struct, read as raw words, so a role that the
        // blend skips keeps its start colour and shows here.
        using Roles = ostrel::colors::SchemeRoles;
        // The count comes from the size of the struct, so a role added to it is covered without a
        // change here. This holds as long as the struct consists of 32-bit colours only.
        constexpr std::size_t kRoles = sizeof(Roles) / sizeof(std::uint32_t);
        const auto filled = [](std::uint32_t argb) {
            std::array<std::uint32_t, kRoles> words;
            words.fill(argb);
            Roles roles;
            std::memcpy(&roles, words.data(), sizeof roles);
            return ColorScheme(roles);
        };
        const ColorScheme black = filled(0xFF000000);
        const ColorScheme white = filled(0xFFFFFFFF);
        const auto words = [](const ColorScheme &scheme) {
            std::array<std::uint32_t, kRoles> out;
            std::memcpy(out.data(), &scheme.roles(), sizeof(Roles));
            return out;
        };
        // Halfway between 0 and 255 is 127.5, so with 128 expected and a tolerance of 1, either
        // rounding passes. Alpha is 255 at both ends and has to stay exactly that.
        for (const auto &[progress, grey] : {std::pair{0.0, 0}, std::pair{0.5, 128}, std::pair{1.0, 255}}) {
            const auto mixed = words(ColorScheme::blend(black, white, progress));
            for (std::size_t i = 0; i < kRoles; ++i) {
                const QColor colour = QColor::fromRgba(mixed[i]);
                QVERIFY2(qAbs(colour.red() - grey) <= 1 && qAbs(colour.blue() - grey) <= 1 && colour.alpha() == 255,
                         qPrintable(QStringLiteral("role %1 at %2 is %3").arg(QString::number(i), QString::number(progress), colour.name(QColor::HexArgb))));
            }
        }
        // The real schemes: the ends are exact.
        const ColorScheme light = ColorScheme::light();
        const ColorScheme dark = ColorScheme::dark();
        QCOMPARE(words(ColorScheme::blend(light, dark, 0.0)), words(light));
        QCOMPARE(words(ColorScheme::blend(light, dark, 1.0)), words(dark));
    }

    void schemesComeFromTheSeed()
    {
        // The generated tonal-spot schemes: a green primary, light and dark surfaces.
        const ColorScheme light = ColorScheme::light();
        const ColorScheme dark = ColorScheme::dark();
        // The hue runs from 0 to 1 round the colour circle, so these bounds mean 90 to 162
        // degrees, the green part.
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
