list(APPEND OSTREL_SOURCES
    threats/threat_format.h threats/threat_format.cpp
    threats/threat_rules.h threats/threat_rules.cpp
    threats/threat_actions.h threats/threat_actions.cpp
    threats/threat_details_page_state.h threats/threat_details_page_state.cpp
    threats/quarantine_page_state.h threats/quarantine_page_state.cpp)
list(APPEND OSTREL_QML
    threats/ThreatDetailsPage.qml
    threats/SeverityChip.qml
    threats/ThreatIconBox.qml
    threats/ThreatCard.qml
    threats/ThreatDetailSheet.qml
    threats/QuarantinePage.qml)
