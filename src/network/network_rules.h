#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "network/network_status.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel::network {

// The connection-quality rules of network_status.h for the status views.
class NetworkRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Which scheme role colours the quality; views map it to Theme.
    enum Tone { Primary, Secondary, Tertiary, Error };
    Q_ENUM(Tone)

    static NetworkRules *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static double qualityFraction(const ostrel::network::NetworkStatus &status);
    Q_INVOKABLE static ostrel::network::NetworkRules::Tone qualityTone(const ostrel::network::NetworkStatus &status);
    Q_INVOKABLE static QString qualityLabel(const ostrel::network::NetworkStatus &status);

private:
    NetworkRules() = default;
};

} // namespace ostrel::network
