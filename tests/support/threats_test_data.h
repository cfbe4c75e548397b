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
    // Moves the file at `path` into the data folder's quarantine vault, as a
    // detection of `signature` would; false when the vault refused it.
    Q_INVOKABLE bool quarantine(const QString &path, const QString &signature) const;
};
