#pragma once

#include <QRgb>

#include <initializer_list>

#include "style/color_schemes_generated.h"

namespace ostrel::contrast {

// Minimum contrast ratios of WCAG 2.1: body text, and large text and icons.
inline constexpr double kBodyText = 4.5;
inline constexpr double kLargeTextAndIcons = 3.0;

// Relative luminance of an opaque sRGB colour (WCAG 2.1), 0 (black) to 1 (white).
double relativeLuminance(QRgb color);

// `top` drawn over the opaque `bottom` with top's alpha: the colour on screen.
QRgb composite(QRgb top, QRgb bottom);

// Contrast ratio of `foreground` (composited over the background when
// translucent) against the opaque `background`: 1 (none) to 21 (black on white).
double contrastRatio(QRgb foreground, QRgb background);

// The candidate with the highest contrast against `background`; the first
// one on a tie.
QRgb mostReadable(QRgb background, std::initializer_list<QRgb> candidates);

// The colour for text and icons on `background`: the matching on-colour when
// the background is a colour role of `roles` (on-error on error, on-primary
// on primary...), otherwise white or black, whichever reads better.
QRgb onColorFor(QRgb background, const colors::SchemeRoles &roles);

} // namespace ostrel::contrast
