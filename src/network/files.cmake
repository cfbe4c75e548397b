list(APPEND OSTREL_SOURCES
    network/network_service.h network/network_service.cpp)
list(APPEND OSTREL_QML network/NetworkStatusPage.qml)
