/*
 * Tells the direction controls from other characters and builds a text in which each one is
 * spelled out.
 */
#include "core/display_text.h"

#include <algorithm>

namespace ostrel {

bool isBidiControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
           || u == 0x061C;
}

QString revealBidiControls(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), isBidiControl))
        return text;
    QString shown;
    // A control grows from one character to eight, so the extra places hold one replacement
    // without another allocation.
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isBidiControl(c))
            shown += QStringLiteral("<U+%1>").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

} // namespace ostrel
