list(APPEND OSTREL_QML scanning/ScanPage.qml)
