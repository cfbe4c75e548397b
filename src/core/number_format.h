#pragma once

#include <QString>

namespace ostrel {

// `value` with exactly `decimals` digits after the point, rounded half away
// from zero as its shortest decimal form reads (1.005 gives "1.01", 2.5 gives
// "3"), without grouping and never "-0". `shift` first moves the point that
// many places to the right (3 turns megabits into kilobits) without the
// rounding error of a multiplication. Infinities and NaN read as
// QString::number gives them.
QString formatFixed(double value, int decimals, int shift = 0);

} // namespace ostrel
