list(APPEND OSTREL_QML performance/DevicePerformancePage.qml)
