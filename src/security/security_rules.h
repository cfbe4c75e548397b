#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel::security {

// The security center's display rules for the views (see security_format.h).
class SecurityRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SecurityRules(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QColor tintColor(const QColor &color, double factor) const;
    // The children with null between each two neighbours, where a divider goes.
    Q_INVOKABLE QVariantList insertDividers(const QVariantList &children) const;
};

} // namespace ostrel::security
