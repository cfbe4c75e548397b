list(APPEND OSTREL_QML settings/SettingsPage.qml)
