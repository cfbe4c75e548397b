/*
 * Rates how far apart two colours look and picks a readable text colour from that. onColorFor
 * first searches the scheme's roles for the background and, when none equals it, lets mostReadable
 * choose between white and black. mostReadable scores candidates by contrastRatio, which flattens
 * a translucent foreground with composite before relativeLuminance weighs its linearised channels.
 * No state is kept between calls.
 */
#include "style/contrast.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrel::contrast {

namespace {

// Undoes the sRGB gamma of a 0 to 255 channel. Near black the curve is a straight line: 10 gives
// 0.0392 and is divided, 11 gives 0.0431 and takes the power.
double linearChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

} // namespace

double relativeLuminance(QRgb color)
{
    return 0.2126 * linearChannel(qRed(color)) + 0.7152 * linearChannel(qGreen(color))
        + 0.0722 * linearChannel(qBlue(color));
}

QRgb composite(QRgb top, QRgb bottom)
{
    const double a = qAlpha(top) / 255.0;
    // The weights add up to 1, so the result stays within 0 to 255: black at alpha 128 over white
    // gives 127.
    const auto mix = [a](int t, int b) { return int(std::lround(t * a + b * (1.0 - a))); };
    return qRgb(mix(qRed(top), qRed(bottom)), mix(qGreen(top), qGreen(bottom)),
                mix(qBlue(top), qBlue(bottom)));
}

double contrastRatio(QRgb foreground, QRgb background)
{
    const double fg = relativeLuminance(composite(foreground, background));
    const double bg = relativeLuminance(background | 0xFF000000u);
    const auto [darker, lighter] = std::minmax(fg, bg);
    // The 0.05 keeps the divisor above zero on black: white on black is 1.05 / 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

QRgb mostReadable(QRgb background, std::initializer_list<QRgb> candidates)
{
    QRgb best = background;
    // A ratio is at least 1, so the first candidate replaces this start value; an empty list
    // returns the background itself.
    double bestRatio = 0.0;
    for (const QRgb candidate : candidates) {
        const double ratio = contrastRatio(candidate, background);
        if (ratio > bestRatio) {
            best = candidate;
            bestRatio = ratio;
        }
    }
    return best;
}

QRgb onColorFor(QRgb background, const colors::SchemeRoles &roles)
{
    using Role = std::uint32_t colors::SchemeRoles::*;
    static constexpr std::pair<Role, Role> kPairs[] = {
        {&colors::SchemeRoles::primary, &colors::SchemeRoles::onPrimary},
        {&colors::SchemeRoles::primaryContainer, &colors::SchemeRoles::onPrimaryContainer},
        {&colors::SchemeRoles::secondary, &colors::SchemeRoles::onSecondary},
        {&colors::SchemeRoles::secondaryContainer, &colors::SchemeRoles::onSecondaryContainer},
        {&colors::SchemeRoles::tertiary, &colors::SchemeRoles::onTertiary},
        {&colors::SchemeRoles::tertiaryContainer, &colors::SchemeRoles::onTertiaryContainer},
        {&colors::SchemeRoles::error, &colors::SchemeRoles::onError},
        {&colors::SchemeRoles::errorContainer, &colors::SchemeRoles::onErrorContainer},
        {&colors::SchemeRoles::surface, &colors::SchemeRoles::onSurface},
        {&colors::SchemeRoles::inverseSurface, &colors::SchemeRoles::onInverseSurface},
    };
    // The match is exact, alpha included, and the first pair wins when two roles share a colour.
    for (const auto &[role, onRole] : kPairs) {
        if (roles.*role == background)
            return roles.*onRole;
    }
    return mostReadable(background, {kWhite, kBlack});
}

} // namespace ostrel::contrast
