/*
 * Gives views the display rules through a QML singleton that holds no state. Its static methods
 * pass their arguments on to the free functions of the same namespace, converting them first where
 * needed. The icon and gauge methods work in two steps, turning dBm into a level and then mapping
 * that level.
 */
#include "network/network_rules.h"

#include <QJSEngine>

#include "network/wifi_networks.h"

namespace ostrel::network {

NetworkRules *NetworkRules::create(QQmlEngine *, QJSEngine *)
{
    return new NetworkRules; // owned by the engine
}

double NetworkRules::qualityFraction(const NetworkStatus &status)
{
    return network::qualityFraction(status.downloadSpeed());
}

levels::Level NetworkRules::qualityLevel(const QVariant &status)
{
    // An undefined or null value from a binding has another metatype and gets the poorest level;
    // only an exact NetworkStatus is unwrapped.
    if (status.metaType() != QMetaType::fromType<NetworkStatus>())
        return levels::QualityPoor;
    return network::qualityLevel(network::qualityFraction(status.value<NetworkStatus>().downloadSpeed()));
}

QString NetworkRules::qualityLabel(const NetworkStatus &status)
{
    return network::qualityLabel(status.isConnected(), status.downloadSpeed());
}

QString NetworkRules::lastCheckedText(const QDateTime &checked)
{
    return network::lastCheckedText(checked);
}

QString NetworkRules::formatDate(const QDateTime &date)
{
    // Converted to local time before the date is taken, since near midnight a UTC stamp can fall
    // on another day.
    return network::formatDate(date.toLocalTime().date());
}

QString NetworkRules::bandText(int frequencyMhz)
{
    return network::bandText(frequencyMhz);
}

QString NetworkRules::channelText(int channel)
{
    return network::channelText(channel);
}

int NetworkRules::signalLevel(int dbm)
{
    return network::signalLevel(dbm);
}

QString NetworkRules::signalQuality(int dbm)
{
    return network::signalQuality(dbm);
}

QString NetworkRules::signalIconName(int dbm)
{
    return network::signalIconName(network::signalLevel(dbm));
}

levels::Level NetworkRules::signalStrengthLevel(int dbm)
{
    return network::signalStrengthLevel(network::signalLevel(dbm));
}

QString NetworkRules::maskedPassword(const QString &password)
{
    return network::maskedPassword(password);
}

} // namespace ostrel::network
