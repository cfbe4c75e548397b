#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Scan results for the threat screen tests, decoded from the JSON form the
// history file holds.
class ThreatsTestData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // A ScanResult from its JSON text; an invalid value when it does not decode.
    Q_INVOKABLE QVariant scanResult(const QString &json) const;
};
