#pragma once

#include <QList>
#include <QString>

#include "style/levels.h"

// The rules of the change-password dialog: the strength score of a new
// password, its word and level, the requirement chips and the checks run on
// submission. Lengths are UTF-16 code units, as the text field counts them.
namespace ostrel::security {

inline constexpr int kMinimumPasswordLength = 8;
inline constexpr int kLongPasswordLength = 12;
// A new password scoring below this is refused.
inline constexpr double kAcceptedPasswordStrength = 0.5;
// The characters that count as symbols (exactly these twenty).
inline constexpr char16_t kPasswordSymbols[] = u"!@#$%^&*(),.?\":{}|<>";

// Character classes, plain ASCII and case-sensitive.
bool containsUppercase(const QString &text);
bool containsLowercase(const QString &text);
bool containsDigit(const QString &text);
bool containsSymbol(const QString &text);

// 0.0 to 1.0: 0.2 for 8+ units, 0.2 more for 12+, 0.15 for each class found
// (upper case, lower case, digit, symbol), added in that order in double
// precision; an empty text scores 0.
double passwordStrength(const QString &password);

// "Weak" below 0.3, "Fair" below 0.6, "Good" below 0.8, "Strong" from 0.8.
QString strengthLabel(double strength);
// The meter's level over the same bands, weak to strong.
levels::Level strengthLevel(double strength);

// One chip under the strength meter.
struct PasswordRequirement
{
    QString label;
    bool met = false;

    friend bool operator==(const PasswordRequirement &, const PasswordRequirement &) = default;
};

// "12+ chars", "Uppercase", "Number", "Symbol", in that order.
QList<PasswordRequirement> passwordRequirements(const QString &password);

// The message of the first check that fails, or an empty text when the change
// may go ahead: a current password (any non-empty text), a new one of 8+
// units, a confirmation equal to it, and a strength of at least 0.5.
QString passwordChangeError(const QString &current, const QString &newPassword, const QString &confirmation);

} // namespace ostrel::security
