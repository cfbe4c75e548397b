list(APPEND OSTREL_QML security/TestsPage.qml)
