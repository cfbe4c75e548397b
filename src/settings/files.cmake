list(APPEND OSTREL_SOURCES
    settings/speed_quality.h settings/speed_quality.cpp
    settings/maintenance.h settings/maintenance.cpp
    settings/settings_page_state.h settings/settings_page_state.cpp)
list(APPEND OSTREL_QML
    settings/SettingsPage.qml
    settings/SettingsSectionHeader.qml
    settings/SettingsTile.qml
    settings/SettingsSwitchTile.qml
    settings/SettingsSpeedRow.qml)
