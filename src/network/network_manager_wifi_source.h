#pragma once

#include <chrono>

#include "network/network_manager_profiles.h"
#include "network/wifi_source.h"
#include "platform/network_manager_client.h"

namespace ostrel::network {

// The waits of a NetworkManager scan (see NetworkManagerWifiSource).
struct NetworkManagerScanTiming
{
    std::chrono::milliseconds listAfter{2000};
    std::chrono::milliseconds watchFor{15000};
    std::chrono::milliseconds timeLimit{8000};
};

// The device's own Wi-Fi scan through NetworkManager. A scan finds the Wi-Fi
// devices, asks each to scan, and after `listAfter` lists the access points
// NetworkManager knows; when a device reports a newer scan before
// `watchFor` has passed, the list is read again and sent as an update. A
// refused scan request still lists what is known. Without NetworkManager (or
// when it leaves the bus during a scan) the scan ends with the simulation and
// one diagnostic line; without a Wi-Fi device it ends with NoAdapter; when
// the bus does not answer, it ends with TimedOut at `timeLimit`.
class NetworkManagerWifiSource : public WifiSource
{
    Q_OBJECT
public:
    using Timing = NetworkManagerScanTiming;
    // No more access points are read in one scan; the rest are left out.
    static constexpr int kMaxAccessPoints = 1000;

    explicit NetworkManagerWifiSource(platform::NetworkManagerClient client, Timing timing = {},
                                      QObject *parent = nullptr);
    NetworkManagerWifiSource(platform::NetworkManagerClient client, QObject *parent)
        : NetworkManagerWifiSource(std::move(client), Timing{}, parent) {}

    WifiScan *startScan(QObject *owner) override;
    void readConnection(QObject *context, ConnectionDone done) override;
    NetworkManagerProfiles *profiles() override { return m_profiles; }

    // One line on how scans will go, once NetworkManager has answered (or
    // not): which devices it offers, or why the simulation stands in.
    void describe(QObject *context, std::function<void(const QString &line)> done) const;

private:
    platform::NetworkManagerClient m_client;
    Timing m_timing;
    NetworkManagerProfiles *m_profiles; // a child
};

} // namespace ostrel::network
