/*
 * Passes QML's calls on to the free functions of the same names and converts results to types QML
 * can read.
 */
#include "security/security_rules.h"

#include "security/security_format.h"

namespace ostrel::security {

QColor SecurityRules::tintColor(const QColor &color, double factor) const
{
    return security::tintColor(color, factor);
}

QVariantList SecurityRules::insertDividers(const QVariantList &children) const
{
    QVariantList result;
    // An empty optional stands for a divider and becomes a null entry.
    for (const std::optional<QVariant> &entry : security::insertDividers(children))
        result.append(entry.value_or(QVariant::fromValue(nullptr)));
    return result;
}

} // namespace ostrel::security
