list(APPEND OSTREL_SOURCES
    network/network_settings.h
    network/network_status.h network/network_status.cpp
    network/network_rules.h network/network_rules.cpp
    network/network_service.h network/network_service.cpp)
list(APPEND OSTREL_QML
    network/NetworkStatusPage.qml
    network/NetworkStatusWidget.qml
    network/NetworkIndicator.qml
    network/SpeedIndicator.qml
    network/SpeedQualityBar.qml)
