list(APPEND OSTREL_SOURCES
    security/security_format.h security/security_format.cpp
    security/security_rules.h security/security_rules.cpp
    security/tests_page_state.h security/tests_page_state.cpp)
list(APPEND OSTREL_QML security/TestsPage.qml)
