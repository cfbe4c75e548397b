list(APPEND OSTREL_QML security/TestsPage.qml)

# --- Change-password dialog: begin ---
list(APPEND OSTREL_SOURCES
    security/password_rules.h security/password_rules.cpp
    security/change_password_dialog_state.h security/change_password_dialog_state.cpp)
list(APPEND OSTREL_QML
    security/ChangePasswordDialog.qml
    security/RequirementChip.qml)
# --- Change-password dialog: end ---
