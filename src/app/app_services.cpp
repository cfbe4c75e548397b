/*
 * Owns the application's services and publishes them as raw pointers in one table, m_services,
 * which the setters repoint whenever they swap a source.
 */
#include "app/app_services.h"

namespace ostrel {

// The table takes get() from m_network, m_performanceSource and m_wifi, so the class must declare
// these before m_services: members initialise in declaration order, not in this list's order.
AppServices::AppServices(Sources sources)
    : m_network(std::move(sources.network)),
      m_performanceSource(std::move(sources.performance)),
      m_detection(std::move(sources.detection)),
      m_wifi(std::move(sources.wifi)),
      m_encryptionCheck(std::move(sources.encryption)),
      m_services{.clock = &m_clock,
                 .theme = &m_theme,
                 .snackBar = &m_snackBar,
                 .clipboard = &m_clipboard,
                 .network = m_network.get(),
                 .performanceSource = m_performanceSource.get(),
                 .wifi = m_wifi.get(),
                 .detection = &m_detection,
                 .scanRequests = &m_scanRequests,
                 .settings = &m_settings,
                 .startupScan = &m_startupScan,
                 .encryptionCheck = &m_encryptionCheck}
{
    m_wifi->setClock(m_clock);
    m_startupScan.setServices(&m_services);
}

AppServices::~AppServices() = default;

void AppServices::setNetwork(std::unique_ptr<network::NetworkService> service)
{
    // Destroys the previous service, so its table entry must be refreshed next; raw pointers
    // copied from it earlier dangle.
    m_network = std::move(service);
    m_services.network = m_network.get();
}

void AppServices::setPerformanceSource(std::unique_ptr<performance::PerformanceSource> source)
{
    m_performanceSource = std::move(source);
    m_services.performanceSource = m_performanceSource.get();
}

void AppServices::setWifi(std::unique_ptr<network::WifiSource> source)
{
    m_wifi = std::move(source);
    // Repeats the constructor's clock setup before the table exposes the replacement, which must
    // not be null.
    m_wifi->setClock(m_clock);
    m_services.wifi = m_wifi.get();
}

} // namespace ostrel
