list(APPEND OSTREL_SOURCES
    network/network_settings.h
    network/network_status.h network/network_status.cpp
    network/network_rules.h network/network_rules.cpp
    network/network_service.h network/network_service.cpp
    network/wifi_networks.h network/wifi_networks.cpp
    network/wifi_decoding.h network/wifi_decoding.cpp
    network/wifi_source.h network/wifi_source.cpp
    network/network_manager_wifi_source.h network/network_manager_wifi_source.cpp
    network/wifi_profiles.h network/wifi_profiles.cpp
    network/wifi_share_code.h network/wifi_share_code.cpp
    network/network_manager_profiles.h network/network_manager_profiles.cpp
    network/network_status_page_state.h network/network_status_page_state.cpp)
list(APPEND OSTREL_QML
    network/NetworkStatusPage.qml
    network/NetworkStatusWidget.qml
    network/NetworkIndicator.qml
    network/SpeedIndicator.qml
    network/SpeedQualityBar.qml
    network/NetworkTabButton.qml
    network/StatusTab.qml
    network/InfoCard.qml
    network/ResultRow.qml
    network/TipRow.qml
    network/ScanTab.qml
    network/WiFiNetworkTile.qml
    network/SignalIcon.qml
    network/NetworkEmptyState.qml
    network/NetworkDetailsSheet.qml
    network/DetailSection.qml
    network/DetailItem.qml
    network/SavedTab.qml
    network/SavedNetworkTile.qml
    network/SavedNetworkSheet.qml
    network/AddNetworkSheet.qml
    network/FormFieldLabel.qml
    network/ShareCodeDialog.qml
    network/SampleNotice.qml)
