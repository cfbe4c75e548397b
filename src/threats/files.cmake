list(APPEND OSTREL_QML threats/ThreatDetailsPage.qml)
