/*
 * Maps a rating level to its colour: alerts, meters and gauges take fixed Theme constants, while
 * the quality levels take roles of the scheme passed in. levelColors runs levelColor over the
 * whole enum to build the table that Theme hands to QML.
 */
#include "style/levels.h"

#include "style/theme.h"

namespace ostrel::levels {

QColor levelColor(Level level, const ColorScheme &scheme)
{
    // There is no default label, so a compiler that checks enum switches can point out a level
    // added without a colour.
    switch (level) {
    case AlertCritical: return QColor::fromRgba(Theme::kRed600);
    case AlertHigh: return QColor::fromRgba(Theme::kOrange600);
    case AlertMedium: return QColor::fromRgba(Theme::kAmber600);
    case AlertLow: return QColor::fromRgba(Theme::kBrandEmerald);
    case AlertUnknown: return QColor::fromRgba(Theme::kGrey500);
    case AlertLowOnBrand: return QColor::fromRgba(Theme::kBrandTeal);
    case MeterWeak: return QColor::fromRgba(Theme::kRed500);
    case MeterFair: return QColor::fromRgba(Theme::kOrange500);
    case MeterGood: return QColor::fromRgba(Theme::kYellow700);
    case MeterStrong: return QColor::fromRgba(Theme::kGreen500);
    case QualityBest: return scheme.primary();
    case QualityGood: return scheme.secondary();
    case QualityFair: return scheme.tertiary();
    case QualityPoor: return scheme.error();
    case GaugeGood: return QColor::fromRgba(Theme::kBrandEmerald);
    case GaugeWarning: return QColor::fromRgba(Theme::kOrange500);
    case GaugeCritical: return QColor::fromRgba(Theme::kRed500);
    // No reading gets the neutral colour returned below.
    case QualityNone: break;
    }
    return scheme.onSurfaceVariant();
}

QList<QColor> levelColors(const ColorScheme &scheme)
{
    QList<QColor> colors;
    colors.reserve(kLevelCount);
    // The enum counts up from 0 without gaps, so a colour's position equals its level.
    for (int level = 0; level < kLevelCount; ++level)
        colors.append(levelColor(Level(level), scheme));
    return colors;
}

} // namespace ostrel::levels
