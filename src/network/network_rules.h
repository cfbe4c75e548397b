#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "network/network_status.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel::network {

// The display rules of network_status.h and wifi_networks.h for the views.
class NetworkRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static NetworkRules *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static double qualityFraction(const ostrel::network::NetworkStatus &status);
    // The level the quality of `status` (a NetworkStatus) is drawn at; the
    // poorest without a status. Views bind to Theme.levelColors[level].
    Q_INVOKABLE static ostrel::levels::Level qualityLevel(const QVariant &status);
    Q_INVOKABLE static QString qualityLabel(const ostrel::network::NetworkStatus &status);

    // "Last Checked: 2025-03-01 14:05:09.120" (readings carry no microseconds).
    Q_INVOKABLE static QString lastCheckedText(const QDateTime &checked);
    // "5/3/2025"; empty for an invalid date.
    Q_INVOKABLE static QString formatDate(const QDateTime &date);
    Q_INVOKABLE static QString bandText(int frequencyMhz);
    // The channel number, or "--" when it is unknown (0).
    Q_INVOKABLE static QString channelText(int channel);
    Q_INVOKABLE static int signalLevel(int dbm);
    Q_INVOKABLE static QString signalQuality(int dbm);
    Q_INVOKABLE static QString signalIconName(int dbm);
    // The gauge level a signal is drawn at.
    Q_INVOKABLE static ostrel::levels::Level signalStrengthLevel(int dbm);
    // One bullet per character.
    Q_INVOKABLE static QString maskedPassword(const QString &password);

private:
    NetworkRules() = default;
};

} // namespace ostrel::network
