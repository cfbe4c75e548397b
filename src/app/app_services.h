#pragma once

#include <memory>

#include "app/scan_requests.h"
#include "core/app_clock.h"
#include "core/services.h"
#include "network/network_service.h"
#include "network/wifi_source.h"
#include "performance/performance_source.h"
#include "platform/clipboard.h"
#include "scanning/detection_service.h"
#include "scanning/settings_store.h"
#include "scanning/startup_scan.h"
#include "security/encryption_status.h"
#include "style/app_theme.h"
#include "ui/snack_bar.h"

namespace ostrel {

// The one list of the services that outlive every screen: it makes them, in
// order, over the sources it is given, and owns them. The composition root
// (Application) makes one over the sources it chose; tests make one over
// theirs. A new service is added here, and to Services.
class AppServices
{
public:
    // What the services run on; each given source must be there.
    struct Sources
    {
        std::unique_ptr<network::NetworkService> network;
        std::unique_ptr<performance::PerformanceSource> performance;
        std::unique_ptr<network::WifiSource> wifi;
        scanning::DetectionService::Choice detection;
        security::EncryptionCheck::Settings encryption;
    };

    explicit AppServices(Sources sources);
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;
    ~AppServices();

    const Services &services() const { return m_services; }
    const Services &operator*() const { return m_services; }
    const Services *operator->() const { return &m_services; }

    // Replace a source; before anything uses the old one (a performance
    // screen opened afterwards reads from the new source). A Wi-Fi source,
    // given here or at the start, times its own waits on the app clock.
    void setNetwork(std::unique_ptr<network::NetworkService> service);
    void setPerformanceSource(std::unique_ptr<performance::PerformanceSource> source);
    void setWifi(std::unique_ptr<network::WifiSource> source);

private:
    AppClock m_clock{nullptr};
    AppTheme m_theme{nullptr};
    SnackBar m_snackBar{m_theme, m_clock};
    platform::Clipboard m_clipboard{nullptr};
    std::unique_ptr<network::NetworkService> m_network;
    std::unique_ptr<performance::PerformanceSource> m_performanceSource;
    scanning::DetectionService m_detection;
    std::unique_ptr<network::WifiSource> m_wifi;
    ScanRequests m_scanRequests{nullptr};
    scanning::SettingsStore m_settings{m_snackBar, nullptr};
    scanning::StartupScan m_startupScan{nullptr};
    security::EncryptionCheck m_encryptionCheck;
    Services m_services;
};

} // namespace ostrel
