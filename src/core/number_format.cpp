/*
 * Rounds in decimal text instead of binary arithmetic: the number becomes its shortest digits and
 * a point position, the digits are cut and rounded as characters, then laid out around the point.
 */
#include "core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ostrel {

QString formatFixed(double value, int decimals, int shift)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // The shortest decimal form that reads back as `value`, digits only.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    const std::string text(buffer, end);
    // 1.005 is written "1.005e+00", which gives the digits "1005" and pointAt 1. A single digit
    // such as "5e+00" has no point, so `e` is 1 and there is no fraction to take.
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    // The value is 0.digits × 10^pointAt.
    int pointAt = std::stoi(text.substr(e + 1)) + 1 + shift;

    // Keep the digits up to `decimals` after the point; round on the next one.
    const int keep = pointAt + decimals;
    std::string kept;
    // The value is below a tenth of the last place shown, so it rounds to zero: 0.001 with one
    // decimal has keep -1.
    if (keep < 0) {
        kept = "0";
        pointAt = 1 - decimals;
    } else {
        const bool roundUp = keep < int(digits.size()) && digits[size_t(keep)] >= '5';
        kept = digits.substr(0, size_t(std::min<int>(keep, int(digits.size()))));
        kept.append(size_t(std::max(0, keep - int(kept.size()))), '0');
        if (roundUp) {
            int i = int(kept.size()) - 1;
            for (; i >= 0 && kept[size_t(i)] == '9'; --i)
                kept[size_t(i)] = '0';
            if (i >= 0) {
                ++kept[size_t(i)];
            } else {
                // The carry ran off the front: 9.99 with one decimal goes from "99" to "100" and
                // pointAt from 1 to 2, giving "10.0".
                kept.insert(kept.begin(), '1');
                ++pointAt;
            }
        }
    }
    // Lay the kept digits out around the point.
    std::string integer = pointAt > 0 ? kept.substr(0, size_t(std::min<int>(pointAt, int(kept.size())))) : "";
    integer.append(size_t(std::max(0, pointAt - int(kept.size()))), '0');
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.empty())
        integer = "0";
    std::string fraction = kept.substr(size_t(std::clamp(pointAt, 0, int(kept.size()))));
    // 0.004 with three decimals keeps "4" with pointAt -2, so two zeros go in front.
    fraction.insert(0, size_t(std::max(0, -pointAt)), '0');
    fraction.resize(size_t(decimals), '0');

    // -0.04 with one decimal keeps no digit, so it reads "0.0" without a sign.
    const bool negative = std::signbit(value) && kept.find_first_not_of('0') != std::string::npos;
    QString result = QString::fromStdString((negative ? "-" : "") + integer);
    if (decimals > 0)
        result += QLatin1Char('.') + QString::fromStdString(fraction);
    return result;
}

} // namespace ostrel
