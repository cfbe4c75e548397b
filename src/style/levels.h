#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "style/color_scheme.h"

// The levels at which the app's ratings are shown, and the one table that
// turns a level into a colour. A capability's rules say which level a reading
// is at (a threat's severity, a password's strength, a speed's quality);
// nothing else picks the colour. QML reads the table as Theme.levelColors,
// indexed by a level.
namespace ostrel::levels {

Q_NAMESPACE
// Known to QML (as Levels), so a property or a result typed as a level is
// typed there too.
QML_NAMED_ELEMENT(Levels)

// Each scale keeps its own shades: a severity tag on a card is a deeper red
// than the weak end of a strength meter.
enum Level {
    // How serious a finding is, on cards and sheets.
    AlertCritical,
    AlertHigh,
    AlertMedium,
    AlertLow,
    AlertUnknown,
    // A low finding on the brand band, where the card's green would not show.
    AlertLowOnBrand,
    // A meter from weak to strong.
    MeterWeak,
    MeterFair,
    MeterGood,
    MeterStrong,
    // A quality in the colour scheme's roles, best first, and no reading.
    QualityBest,
    QualityGood,
    QualityFair,
    QualityPoor,
    QualityNone,
    // A gauge from healthy to critical: a signal's strength, a device's load
    // or battery.
    GaugeGood,
    GaugeWarning,
    GaugeCritical,
};
Q_ENUM_NS(Level)

inline constexpr int kLevelCount = GaugeCritical + 1;

// The colour of `level` in `scheme` (the quality levels follow the scheme; the
// others are fixed palette colours).
QColor levelColor(Level level, const ColorScheme &scheme);

// Every level's colour in `scheme`, indexed by level.
QList<QColor> levelColors(const ColorScheme &scheme);

} // namespace ostrel::levels
