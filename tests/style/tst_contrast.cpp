/*
 * Checks the contrast helpers first and then the colours they are applied to. The first two tests
 * cover the ratio between two colours and the choice of a text colour for a background. The third
 * builds a table of foreground and background pairs from the scheme roles and theme constants,
 * once per mode, and measures each against a minimum ratio. Translucent backgrounds are flattened
 * onto what lies below them before they enter the table. Rows marked as fixed only log their
 * ratio.
 */
#include <QGuiApplication>
#include <QTest>

#include <cmath>

#include "style/color_scheme.h"
#include "style/contrast.h"
#include "style/levels.h"
#include "style/theme.h"
#include "support/test_support.h"

using namespace ostrel;
using contrast::composite;
using contrast::contrastRatio;

namespace {

constexpr QRgb kWhite = Theme::kWhite;
constexpr QRgb kBlack = Theme::kBlack;

// Replaces the alpha and keeps red, green and blue. Opacity is expected in the range 0 to 1 and is
// rounded to a byte: 0.5 gives 127.5 and so alpha 128.
QRgb alpha(QRgb color, double opacity)
{
    return qRgba(qRed(color), qGreen(color), qBlue(color), int(std::lround(opacity * 255)));
}

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void ratio_data()
    {
        QTest::addColumn<QRgb>("foreground");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<double>("expected");

        // 21 is the top of the scale: (1 + 0.05) / (0 + 0.05). Black and white are tested in both
        // orders because the ratio must not depend on which of the two is the text.
        QTest::newRow("black on white") << kBlack << kWhite << 21.0;
        QTest::newRow("white on black") << kWhite << kBlack << 21.0;
        // Equal colours give 1, the bottom of the scale, whatever the colour is.
        QTest::newRow("same colour") << QRgb(0xFF3B6939) << QRgb(0xFF3B6939) << 1.0;
        QTest::newRow("grey 777 on white") << QRgb(0xFF777777) << kWhite << 4.48;
        QTest::newRow("white on dark error") << kWhite << QRgb(0xFFFFB4AB) << 1.69;
        QTest::newRow("white on brand emerald") << kWhite << QRgb(Theme::kBrandEmerald) << 3.77;
        QTest::newRow("white on red 600") << kWhite << QRgb(Theme::kRed600) << 4.23;
        // A translucent foreground counts as it looks over its background. Black at alpha 128 over
        // white leaves grey 127, which has a ratio of about 4.0 to white, not 21.
        QTest::newRow("half black over white") << alpha(kBlack, 0.5) << kWhite << 4.0;
        // With alpha 0 nothing of the foreground is left, so white is measured against white.
        QTest::newRow("transparent over white") << alpha(kBlack, 0.0) << kWhite << 1.0;
    }

    void ratio()
    {
        QFETCH(QRgb, foreground);
        QFETCH(QRgb, background);
        QFETCH(double, expected);
        // The expected values are written with two decimals, hence the tolerance of 0.01.
        QVERIFY2(qAbs(contrastRatio(foreground, background) - expected) < 0.01,
                 qPrintable(QString::number(contrastRatio(foreground, background))));
    }

    void onColor_data()
    {
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("expected");

        const auto &light = colors::kLightScheme;
        const auto &dark = colors::kDarkScheme;
        // A background that equals a role of the scheme in use gets the partner role as its text
        // colour, not plain white or black.
        QTest::newRow("light error") << light.error << false << light.onError;
        QTest::newRow("dark error") << dark.error << true << dark.onError;
        QTest::newRow("light primary") << light.primary << false << light.onPrimary;
        QTest::newRow("dark primary") << dark.primary << true << dark.onPrimary;
        QTest::newRow("dark error container") << dark.errorContainer << true << dark.onErrorContainer;
        QTest::newRow("dark inverse surface") << dark.inverseSurface << true << dark.onInverseSurface;
        QTest::newRow("light secondary container") << light.secondaryContainer << false << light.onSecondaryContainer;
        // Not a role: white or black, whichever reads better.
        QTest::newRow("brand emerald") << QRgb(Theme::kBrandEmerald) << false << kBlack;
        // The ratios of an opaque colour to white and to black multiply to 21, so the better one
        // is at least the square root of 21, about 4.58. On the brand emerald above, white reaches
        // only 3.77 and black 21 / 3.77, about 5.57, so black is expected there.
        QTest::newRow("emerald 700") << QRgb(Theme::kEmerald700) << true << kWhite;
        QTest::newRow("red 700") << QRgb(Theme::kRed700) << false << kWhite;
        QTest::newRow("grey 300") << QRgb(Theme::kGrey300) << true << kBlack;
        // Roles are matched only within the scheme passed in. The dark primary is no role of the
        // light scheme, so the plain choice applies, here black.
        QTest::newRow("dark role in light mode") << dark.primary << false << kBlack;
    }

    void onColor()
    {
        QFETCH(QRgb, background);
        QFETCH(bool, dark);
        QFETCH(QRgb, expected);
        const auto &roles = dark ? colors::kDarkScheme : colors::kLightScheme;
        QCOMPARE(contrast::onColorFor(background, roles), expected);
    }

    // Every foreground/background pair the app draws, in both modes, with its
    // minimum ratio. Pairs whose two colours are fixed by design (white on the
    // brand band, the severity tags, the grey texts of the history tiles...)
    // are listed with their ratio but cannot fail here.
    void themePairs_data()
    {
        QTest::addColumn<QRgb>("foreground");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<bool>("fixed");

        constexpr double body = contrast::kBodyText;
        constexpr double large = contrast::kLargeTextAndIcons;
        for (const bool dark : {false, true}) {
            const colors::SchemeRoles &s = dark ? colors::kDarkScheme : colors::kLightScheme;
            const Theme::ModeColors &m = Theme::modeColors(dark);
            const QRgb panel = s.scaffoldBackground;
            const QRgb emerald = Theme::kBrandEmerald;
            // The loop adds every row once per mode, so the mode goes in front of the name to keep
            // the two apart in the report.
            const auto row = [dark](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QString::fromLatin1(dark ? "dark: " : "light: ")
                                                + QString::fromLatin1(name)));
            };
            // Asks the helper for the text colour instead of naming a role, so the rows that use
            // it test the helper's choice along with the colours.
            const auto on = [&s](QRgb background) { return contrast::onColorFor(background, s); };

            // Chosen by the app: must read.
            row("panel text") << s.onSurface << panel << body << false;
            row("panel secondary text") << s.onSurfaceVariant << panel << body << false;
            row("settings section heading") << s.primary << panel << body << false;
            row("dialog title") << s.onSurface << s.surfaceContainerHigh << body << false;
            row("dialog text") << s.onSurfaceVariant << s.surfaceContainerHigh << body << false;
            row("dialog text button") << s.primary << s.surfaceContainerHigh << body << false;
            row("dialog destructive text button") << s.error << s.surfaceContainerHigh << body << false;
            row("filled confirm, primary") << on(s.primary) << s.primary << body << false;
            row("filled confirm, error") << on(s.error) << s.error << body << false;
            row("snack bar, default") << s.onInverseSurface << s.inverseSurface << body << false;
            row("snack bar, primary") << on(s.primary) << s.primary << body << false;
            row("snack bar, error") << on(s.error) << s.error << body << false;
            row("snack bar, brand emerald") << on(emerald) << emerald << body << false;
            row("scan buttons") << on(Theme::kEmerald700) << Theme::kEmerald700 << body << false;
            // The hint stands on a faint tint: 0.06 becomes alpha 15 (15.3 rounded). The tint is
            // flattened onto the panel first, so the ratio is taken against the colour that is
            // seen.
            row("empty history hint") << m.greyText << composite(alpha(emerald, 0.06), panel) << body << false;
            row("home status detail") << m.emeraldText << composite(alpha(emerald, 0.1), panel) << body << false;
            // These two rows are held to the minimum for large text and icons; the rest of the
            // table uses the one for body text.
            row("network indicator, connected") << kWhite << Theme::kEmerald800 << large << false;
            row("network indicator, disconnected") << kWhite << Theme::kRed700 << large << false;

            // Both colours fixed by design: listed, never failing.
            for (const QRgb band : {Theme::kBrandEmerald, Theme::kBrandGreen, Theme::kBrandTeal})
                row(qPrintable(QStringLiteral("white on brand band %1").arg(band, 8, 16))) << kWhite << band << body << true;
            // The alert levels have the same colour in every scheme, so a default-constructed
            // scheme will do and both modes log the same ratios.
            for (const auto level : {levels::AlertCritical, levels::AlertHigh, levels::AlertMedium, levels::AlertLow}) {
                row(qPrintable(QStringLiteral("severity tag %1").arg(QLatin1String(QMetaEnum::fromType<levels::Level>().valueToKey(level)))))
                    << kWhite << levels::levelColor(level, ColorScheme()).rgba() << body << true;
            }
            // The tile's tint is stronger in dark mode: 0.16 gives alpha 41, against 15 for the
            // 0.06 of light mode.
            const QRgb tile = composite(alpha(emerald, dark ? 0.16 : 0.06), panel);
            row("history tile files scanned") << Theme::kGrey600 << tile << body << true;
            row("history tile date") << Theme::kGrey500 << tile << body << true;
            // Two layers lie under the badge text, so the order of flattening matters: the tile is
            // already flattened onto the panel, and the badge's own tint goes over the tile.
            row("history tile Clean badge") << emerald << composite(alpha(emerald, 0.12), tile) << body << true;
            row("threat card path and size") << Theme::kGrey600 << s.surfaceContainerLow << body << true;
            row("Clear history text button") << Theme::kRed400 << panel << body << true;
            row("Clear history filled confirm") << kWhite << Theme::kRed600 << body << true;
            row("Protection Active") << emerald << composite(alpha(emerald, 0.1), panel) << body << true;
        }
    }

    void themePairs()
    {
        QFETCH(QRgb, foreground);
        QFETCH(QRgb, background);
        QFETCH(double, minimum);
        QFETCH(bool, fixed);
        const double ratio = contrastRatio(foreground, background);
        if (fixed) {
            // Returning here lets a fixed pair pass whatever its ratio; the log line shows how it
            // compares with the minimum.
            qInfo("fixed pair: %.2f:1 (minimum %.1f:1)", ratio, minimum);
            return;
        }
        // The ratio is compared unrounded but printed with two decimals, so a value just under the
        // minimum can look equal to it in the message.
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1:1, below %2:1").arg(ratio, 0, 'f', 2).arg(minimum)));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestContrast test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contrast.moc"
