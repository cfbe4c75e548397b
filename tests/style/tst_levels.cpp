#include <QMetaEnum>
#include <QSet>
#include <QTest>

#include "style/color_scheme.h"
#include "style/levels.h"
#include "style/theme.h"

using namespace ostrel;
using namespace ostrel::levels;

namespace {

// A colour that follows the scheme: the role's getter.
using Role = QColor (ColorScheme::*)() const;

// The levels that have a row in the table.
QSet<int> tabled;

} // namespace

Q_DECLARE_METATYPE(Role)

// The one level-to-colour table, row by row, in both schemes.
class LevelsTest : public QObject
{
    Q_OBJECT

private slots:
    void colours_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<QRgb>("fixed"); // 0 when the colour follows the scheme
        QTest::addColumn<Role>("role");
        const auto fixed = [](Level level, QRgb rgb) {
            tabled.insert(level);
            QTest::newRow(QMetaEnum::fromType<Level>().valueToKey(level)) << level << rgb << Role(nullptr);
        };
        const auto scheme = [](Level level, Role role) {
            tabled.insert(level);
            QTest::newRow(QMetaEnum::fromType<Level>().valueToKey(level)) << level << QRgb(0) << role;
        };
        fixed(AlertCritical, Theme::kRed600);
        fixed(AlertHigh, Theme::kOrange600);
        fixed(AlertMedium, Theme::kAmber600);
        fixed(AlertLow, Theme::kBrandEmerald);
        fixed(AlertUnknown, Theme::kGrey500);
        fixed(AlertLowOnBrand, Theme::kBrandTeal);
        fixed(MeterWeak, Theme::kRed500);
        fixed(MeterFair, Theme::kOrange500);
        fixed(MeterGood, Theme::kYellow700);
        fixed(MeterStrong, Theme::kGreen500);
        scheme(QualityBest, &ColorScheme::primary);
        scheme(QualityGood, &ColorScheme::secondary);
        scheme(QualityFair, &ColorScheme::tertiary);
        scheme(QualityPoor, &ColorScheme::error);
        scheme(QualityNone, &ColorScheme::onSurfaceVariant);
        fixed(GaugeGood, Theme::kBrandEmerald);
        fixed(GaugeWarning, Theme::kOrange500);
        fixed(GaugeCritical, Theme::kRed500);
    }

    void colours()
    {
        QFETCH(Level, level);
        QFETCH(QRgb, fixed);
        QFETCH(Role, role);
        for (const ColorScheme &scheme : {ColorScheme::light(), ColorScheme::dark()}) {
            const QColor expected = role ? (scheme.*role)() : QColor::fromRgba(fixed);
            QCOMPARE(levelColor(level, scheme), expected);
            // The list QML indexes holds the same colour at the level's place.
            QCOMPARE(levelColors(scheme).value(level), expected);
        }
    }

    // Every level has its row above, and the list has one colour per level.
    void tableCoversEveryLevel()
    {
        QCOMPARE(QMetaEnum::fromType<Level>().keyCount(), kLevelCount);
        QCOMPARE(tabled.size(), kLevelCount);
        QCOMPARE(levelColors(ColorScheme::light()).size(), kLevelCount);
    }
};

QTEST_APPLESS_MAIN(LevelsTest)
#include "tst_levels.moc"
