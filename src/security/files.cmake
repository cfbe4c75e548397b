list(APPEND OSTREL_SOURCES
    security/security_format.h security/security_format.cpp
    security/security_rules.h security/security_rules.cpp
    security/security_list_models.h security/security_list_models.cpp
    security/security_center_page_state.h security/security_center_page_state.cpp
    security/encryption_status.h security/encryption_status.cpp)
list(APPEND OSTREL_QML
    security/SecurityCenterPage.qml
    security/SecurityCenterHeader.qml
    security/AccountSecuritySection.qml
    security/DevicesSessionsSection.qml
    security/PrivacyAppLockSection.qml
    security/PermissionsSection.qml
    security/DataRecoverySection.qml
    security/HelpLegalSection.qml
    security/SectionCard.qml
    security/SecurityTile.qml
    security/IconBadge.qml
    security/GuidanceChip.qml
    security/FilterChip.qml
    security/Checklist.qml
    security/SessionTile.qml
    security/SessionList.qml
    security/SheetRow.qml
    security/ContactIconButton.qml
    security/SessionSheet.qml
    security/EmergencyContactsSheet.qml
    security/SecurityTipsSheet.qml
    security/ReportIssueSheet.qml
    security/DeleteAccountDialog.qml)

# --- Change-password dialog: begin ---
list(APPEND OSTREL_SOURCES
    security/password_rules.h security/password_rules.cpp
    security/change_password_dialog_state.h security/change_password_dialog_state.cpp)
list(APPEND OSTREL_QML
    security/ChangePasswordDialog.qml
    security/RequirementChip.qml)
# --- Change-password dialog: end ---
