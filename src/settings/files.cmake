list(APPEND OSTREL_SOURCES
    settings/speed_quality.h settings/speed_quality.cpp
    settings/maintenance.h settings/maintenance.cpp
    settings/settings_page_state.h settings/settings_page_state.cpp)
list(APPEND OSTREL_QML
    settings/SettingsPage.qml
    settings/SettingsSpeedRow.qml)
