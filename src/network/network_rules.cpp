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

NetworkRules::Tone NetworkRules::qualityTone(const NetworkStatus &status)
{
    switch (network::qualityTone(network::qualityFraction(status.downloadSpeed()))) {
    case QualityTone::Primary: return Primary;
    case QualityTone::Secondary: return Secondary;
    case QualityTone::Tertiary: return Tertiary;
    case QualityTone::Error: break;
    }
    return Error;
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

NetworkRules::Tone NetworkRules::signalTone(int dbm)
{
    switch (network::signalTone(network::signalLevel(dbm))) {
    case SignalTone::Strong: return Primary;
    case SignalTone::Fair: return Tertiary;
    case SignalTone::Weak: break;
    }
    return Error;
}

QString NetworkRules::maskedPassword(const QString &password)
{
    return network::maskedPassword(password);
}

} // namespace ostrel::network
