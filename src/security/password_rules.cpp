/*
 * Scores a password from its length and the kinds of characters in it, and turns the score into a
 * label, a meter level and a verdict on a password change. The label and the level share the same
 * thresholds, so they agree for any score. The verdict uses the score as its last test, after the
 * simpler checks on the fields.
 */
#include "security/password_rules.h"

#include <QCoreApplication>
#include <algorithm>

namespace ostrel::security {

namespace {

// Two length steps and four class steps add up to the full score: 2 × 0.2 + 4 × 0.15 = 1.0.
// Changing one step shifts which passwords reach the thresholds below.
constexpr double kLengthStep = 0.2;
constexpr double kClassStep = 0.15;
// Each threshold is the lowest score of its band. A long password of lowercase letters alone gets
// 0.2 + 0.2 + 0.15 = 0.55 and is Fair; adding a digit makes it 0.7, which is Good.
constexpr double kFairFrom = 0.3;
constexpr double kGoodFrom = 0.6;
constexpr double kStrongFrom = 0.8;

// Both ends are included. The callers pass ASCII ranges, so a letter such as é counts as neither
// uppercase nor lowercase.
bool containsInRange(const QString &text, char16_t first, char16_t last)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [=](QChar c) { return c.unicode() >= first && c.unicode() <= last; });
}

} // namespace

bool containsUppercase(const QString &text) { return containsInRange(text, u'A', u'Z'); }
bool containsLowercase(const QString &text) { return containsInRange(text, u'a', u'z'); }
bool containsDigit(const QString &text) { return containsInRange(text, u'0', u'9'); }

bool containsSymbol(const QString &text)
{
    const std::u16string_view symbols(kPasswordSymbols);
    return std::any_of(text.cbegin(), text.cend(),
                       [&](QChar c) { return symbols.find(c.unicode()) != std::u16string_view::npos; });
}

double passwordStrength(const QString &password)
{
    if (password.isEmpty())
        return 0.0;
    // Counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts as
    // two.
    const qsizetype length = password.size();
    double strength = length >= kMinimumPasswordLength ? kLengthStep : 0.0;
    if (length >= kLongPasswordLength)
        strength += kLengthStep;
    if (containsUppercase(password))
        strength += kClassStep;
    if (containsLowercase(password))
        strength += kClassStep;
    if (containsDigit(password))
        strength += kClassStep;
    if (containsSymbol(password))
        strength += kClassStep;
    // Keeps rounding in the floating-point sum from pushing the result past 1.
    return std::clamp(strength, 0.0, 1.0);
}

QString strengthLabel(double strength)
{
    if (strength < kFairFrom)
        return QCoreApplication::translate("ostrel::security", "Weak");
    if (strength < kGoodFrom)
        return QCoreApplication::translate("ostrel::security", "Fair");
    if (strength < kStrongFrom)
        return QCoreApplication::translate("ostrel::security", "Good");
    return QCoreApplication::translate("ostrel::security", "Strong");
}

levels::Level strengthLevel(double strength)
{
    if (strength < kFairFrom)
        return levels::MeterWeak;
    if (strength < kGoodFrom)
        return levels::MeterFair;
    if (strength < kStrongFrom)
        return levels::MeterGood;
    return levels::MeterStrong;
}

// These entries are hints, not the conditions for acceptance: passwordChangeError() does not
// consult them. Lowercase letters add to the score but have no entry.
QList<PasswordRequirement> passwordRequirements(const QString &password)
{
    return {
        {QCoreApplication::translate("ostrel::security", "12+ chars"), password.size() >= kLongPasswordLength},
        {QCoreApplication::translate("ostrel::security", "Uppercase"), containsUppercase(password)},
        {QCoreApplication::translate("ostrel::security", "Number"), containsDigit(password)},
        {QCoreApplication::translate("ostrel::security", "Symbol"), containsSymbol(password)},
    };
}

// Returns the first problem found, in the order of the tests, or an empty string when there is
// none. The current password is only required to be non-empty.
QString passwordChangeError(const QString &current, const QString &newPassword, const QString &confirmation)
{
    if (current.isEmpty())
        return QCoreApplication::translate("ostrel::security", "Please enter your current password");
    if (newPassword.size() < kMinimumPasswordLength)
        return QCoreApplication::translate("ostrel::security", "New password must be at least 8 characters");
    if (newPassword != confirmation)
        return QCoreApplication::translate("ostrel::security", "Passwords do not match");
    if (passwordStrength(newPassword) < kAcceptedPasswordStrength)
        return QCoreApplication::translate("ostrel::security", "Please choose a stronger password");
    return {};
}

} // namespace ostrel::security
