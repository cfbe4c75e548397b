#include "platform/connectivity_monitor.h"

#include <QMetaMethod>

// Mapping the platform onto connection kinds.
//
// Qt's QNetworkInformation is the platform's connectivity service, but on the
// Linux desktops we run on only its glib backend loads: it reports
// reachability and nothing else (transport medium stays Unknown). The kinds
// therefore come from two sources:
//
//  - reachability Disconnected: the list is [None] ("No Connection");
//  - otherwise (Unknown, Local, Site, Online, or no backend at all): one kind
//    per network interface that is up and running and not loopback, in the
//    system's interface order:
//      Wifi                                   -> Wifi
//      Ethernet named wwan*                   -> Mobile (cellular modems)
//      Ethernet named bnep*                   -> Bluetooth (PAN)
//      Ethernet named docker*, br-*, veth*, virbr*
//                                             -> none: local bridges lead nowhere
//      Ethernet otherwise                     -> Ethernet
//      Phonet, Ieee80216                      -> Mobile
//      Virtual, Unknown or Ppp named tun*, tap*, wg*, ppp*, ipsec*, vpn*,
//      tailscale*, zt*                        -> Vpn
//      other Virtual (bridges, veth pairs)    -> none
//      CanBus                                 -> none (not a network link)
//      anything else up and running           -> Other
//  - reachability Online with no such interface left: [Other] (the platform
//    says we are online over something we cannot name).
//
// An empty list also reads "No Connection". The monitor reports a change when
// reachability changes or when a poll of the interface list (every
// kPollInterval, only while someone listens) finds a different list.
namespace ostrel::platform {

namespace {

bool hasPrefix(const QString &name, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool isVpnName(const QString &name)
{
    return hasPrefix(name, {"tun", "tap", "wg", "ppp", "ipsec", "vpn", "tailscale", "zt"});
}

std::optional<ConnectionKind> kindOf(const InterfaceFacts &facts)
{
    switch (facts.type) {
    case QNetworkInterface::Loopback:
    case QNetworkInterface::CanBus:
        return std::nullopt;
    case QNetworkInterface::Wifi:
        return ConnectionKind::Wifi;
    case QNetworkInterface::Ethernet:
        if (hasPrefix(facts.name, {"wwan"}))
            return ConnectionKind::Mobile;
        if (hasPrefix(facts.name, {"bnep"}))
            return ConnectionKind::Bluetooth;
        if (hasPrefix(facts.name, {"docker", "br-", "veth", "virbr"}))
            return std::nullopt;
        return ConnectionKind::Ethernet;
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216:
        return ConnectionKind::Mobile;
    case QNetworkInterface::Virtual:
        if (isVpnName(facts.name))
            return ConnectionKind::Vpn;
        return std::nullopt;
    case QNetworkInterface::Unknown:
    case QNetworkInterface::Ppp:
        if (isVpnName(facts.name))
            return ConnectionKind::Vpn;
        return ConnectionKind::Other;
    default:
        return ConnectionKind::Other;
    }
}

} // namespace

ConnectionKinds connectionKindsFrom(QNetworkInformation::Reachability reachability,
                                    const QList<InterfaceFacts> &interfaces)
{
    if (reachability == QNetworkInformation::Reachability::Disconnected)
        return {ConnectionKind::None};
    ConnectionKinds kinds;
    for (const InterfaceFacts &facts : interfaces) {
        if (!facts.upAndRunning || facts.loopback)
            continue;
        if (const auto kind = kindOf(facts))
            kinds.append(*kind);
    }
    if (kinds.isEmpty() && reachability == QNetworkInformation::Reachability::Online)
        kinds.append(ConnectionKind::Other);
    return kinds;
}

SystemConnectivityMonitor::SystemConnectivityMonitor(QObject *parent) : ConnectivityMonitor(parent)
{
    // Without a backend (none loads on some systems) the interfaces alone decide.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                &SystemConnectivityMonitor::recheck);
    }
    m_poll.setInterval(kPollInterval);
    connect(&m_poll, &QTimer::timeout, this, &SystemConnectivityMonitor::recheck);
}

ConnectivityReading SystemConnectivityMonitor::read() const
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    // Every system has at least a loopback interface: an empty list means the
    // list could not be read.
    if (all.isEmpty())
        return {{}, QStringLiteral("the network interfaces could not be listed")};
    QList<InterfaceFacts> facts;
    for (const QNetworkInterface &interface : all) {
        const auto flags = interface.flags();
        facts.append({interface.name(), interface.type(),
                      flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning),
                      flags.testFlag(QNetworkInterface::IsLoopBack)});
    }
    const auto *information = QNetworkInformation::instance();
    const auto reachability = information ? information->reachability() : QNetworkInformation::Reachability::Unknown;
    return {connectionKindsFrom(reachability, facts), {}};
}

ConnectivityReading SystemConnectivityMonitor::checkConnectivity()
{
    ConnectivityReading reading = read();
    if (reading.error.isEmpty())
        m_lastKinds = reading.kinds;
    return reading;
}

void SystemConnectivityMonitor::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&ConnectivityMonitor::connectivityChanged) && !m_watching) {
        m_watching = true;
        m_poll.start();
    }
}

void SystemConnectivityMonitor::recheck()
{
    if (!m_watching)
        return;
    const ConnectivityReading reading = read();
    if (!reading.error.isEmpty() || reading.kinds == m_lastKinds)
        return;
    m_lastKinds = reading.kinds;
    emit connectivityChanged(m_lastKinds);
}

} // namespace ostrel::platform
