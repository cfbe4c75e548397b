#include "network/network_service.h"

namespace ostrel::network {

NetworkService *NetworkService::instance()
{
    static auto *service = new NetworkService;
    return service;
}

void NetworkService::initialize()
{
    m_finished = true;
    emit initializeFinished();
}

} // namespace ostrel::network
