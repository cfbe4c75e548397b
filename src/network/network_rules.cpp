#include "network/network_rules.h"

#include <QJSEngine>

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

} // namespace ostrel::network
