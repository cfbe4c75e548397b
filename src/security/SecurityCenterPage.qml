import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The security center: account, device, privacy, permission, data and help
// settings in six section cards under the brand header band. Every value
// lives in the screen's state while it is open; saves, log-outs, exports and
// the deletion request are simulated and end with a message.
Page {
    id: page
    objectName: "securityCenterPage"
    focus: true
    background: Rectangle { color: Theme.scaffoldBackground }

    readonly property alias pageState: securityState
    readonly property bool canGoBack: StackView.view !== null && StackView.view.depth > 1

    SecurityCenterPageState { id: securityState }
    Component.onCompleted: securityState.checkEncryption()

    // Shared handlers of the screen.

    function showSnackBar(message: string) {
        securityState.showSnackBar(message)
    }

    function saveSettingWithFeedback(settingName: string) {
        securityState.saveSettingWithFeedback(settingName)
    }

    // Asks a question in a dialog of its own; `answered(yes)` runs once: true
    // from the confirm button, false from "Cancel", Escape or a tap outside.
    function showConfirmDialog(title: string, message: string, confirmLabel: string,
                               isDestructive: bool, answered: var) {
        const dialog = confirmDialogComponent.createObject(page, {
            title: title,
            message: message,
            confirmText: confirmLabel,
            destructive: isDestructive
        }) as ConfirmDialog
        dialog.confirmed.connect(() => answered(true))
        dialog.declined.connect(() => answered(false))
        dialog.open()
    }

    function showInfoDialog(title: string, message: string) {
        infoDialog.title = title
        infoDialog.message = message
        infoDialog.open()
    }

    function goBack() {
        if (canGoBack)
            StackView.view.pop()
    }

    // Account.

    // The dialog checks and waits itself; its success is told here.
    function showChangePasswordDialog() {
        changePasswordDialog.open()
    }

    // Sessions.

    function showSessionOptions(session: var) {
        sessionSheet.openFor(session)
    }

    function removeSession(session: var) {
        const id = session.id
        const name = session.name
        showConfirmDialog(qsTr("End session?"), qsTr("This will sign out \"%1\" immediately.").arg(name), qsTr("Sign out"), true,
                          yes => { if (yes) securityState.endSession(id, name) })
    }

    function logoutOtherDevices() {
        showConfirmDialog(qsTr("Log out other devices?"),
                          qsTr("All sessions except the current one will be terminated. Use this after losing a device or noticing unfamiliar activity."),
                          qsTr("Log out all"), true,
                          yes => { if (yes) securityState.endOtherSessions() })
    }

    // Data.

    function exportData() {
        showConfirmDialog(qsTr("Export your data?"),
                          qsTr("A secure ZIP will be prepared. You will receive a download link that expires after 24 hours."),
                          qsTr("Export"), false,
                          yes => { if (yes) securityState.startExport() })
    }

    function requestAccountDeletion() {
        showConfirmDialog(qsTr("Delete your account?"),
                          qsTr("This action is irreversible after 30 days. All your data will be permanently deleted. Evidence linked to legal cases may be retained per policy."),
                          qsTr("Delete Account"), true,
                          yes => { if (yes) deleteAccountDialog.open() })
    }

    function showEmergencyContactsSheet() {
        contactsSheet.open()
    }

    // Help.

    function showSecurityTipsSheet() {
        tipsSheet.open()
    }

    function showReportIssueSheet() {
        reportSheet.open()
    }

    // The list scrolls with the arrow and page keys, from wherever focus is.
    ScrollKeys {
        id: listKeys
        flickable: list
        homeEndWithControl: true
    }
    Keys.onPressed: (event) => listKeys.handle(event)

    BrandScaffold {
        id: scaffold
        anchors.fill: parent
        headerGap: 19.5

        header: SecurityCenterHeader {
            anchors.fill: parent
            page: page
            canGoBack: page.canGoBack
            saving: securityState.isSaving
            onBackRequested: page.goBack()
        }

        Flickable {
            id: list
            objectName: "securityList"
            anchors.fill: parent
            contentWidth: width
            contentHeight: sections.implicitHeight + 16 + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            NumberAnimation on opacity {
                from: 0
                to: 1
                duration: securityState.fadeDuration
                easing.type: Easing.InQuad
            }

            ColumnLayout {
                id: sections
                width: Math.min(list.width - 32, 880)
                x: (list.width - width) / 2
                y: 16
                spacing: Spacing.large

                // Said once, above everything: the account features do nothing real.
                RowLayout {
                    objectName: "sampleNote"
                    visible: securityState.showsSampleNote
                    Layout.fillWidth: true
                    spacing: Spacing.small
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: "info"
                        outlined: true
                        size: 18
                        color: Theme.onSurfaceVariant
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: qsTr("Account features on this screen are samples; nothing is sent anywhere.")
                        role: TextScale.BodySmall
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }

                AccountSecuritySection {
                    Layout.fillWidth: true
                    pageState: securityState
                    onChangePasswordRequested: page.showChangePasswordDialog()
                }
                DevicesSessionsSection {
                    Layout.fillWidth: true
                    pageState: securityState
                    onSessionOptionsRequested: (session) => page.showSessionOptions(session)
                    onEndSessionRequested: (session) => page.removeSession(session)
                    onLogoutOtherDevicesRequested: page.logoutOtherDevices()
                }
                PrivacyAppLockSection {
                    Layout.fillWidth: true
                    pageState: securityState
                }
                PermissionsSection {
                    Layout.fillWidth: true
                    pageState: securityState
                }
                DataRecoverySection {
                    Layout.fillWidth: true
                    pageState: securityState
                    onExportRequested: page.exportData()
                    onDeletionRequested: page.requestAccountDeletion()
                    onContactsRequested: page.showEmergencyContactsSheet()
                }
                HelpLegalSection {
                    Layout.fillWidth: true
                    onTipsRequested: page.showSecurityTipsSheet()
                    onReportIssueRequested: page.showReportIssueSheet()
                    onInfoRequested: (title, message) => page.showInfoDialog(title, message)
                }
            }
        }
    }

    // Dialogs and sheets of the screen.

    // One dialog per question, so that each answer goes to its own asker.
    Component {
        id: confirmDialogComponent
        ConfirmDialog {
            id: confirmDialog
            objectName: "confirmDialog"
            // Gone once answered: a later question finds only its own dialog.
            onClosed: {
                objectName = ""
                destroy()
            }
        }
    }

    ChangePasswordDialog {
        id: changePasswordDialog
        objectName: "changePasswordDialog"
        onAccepted: securityState.announcePasswordChanged()
    }

    DeleteAccountDialog {
        id: deleteAccountDialog
        objectName: "deleteAccountDialog"
        onConfirmed: securityState.startAccountDeletion()
    }

    InfoDialog {
        id: infoDialog
        objectName: "infoDialog"
        buttonText: qsTr("Close")
    }

    SessionSheet {
        id: sessionSheet
        objectName: "sessionSheet"
        onEndRequested: (session) => page.removeSession(session)
    }

    EmergencyContactsSheet {
        id: contactsSheet
        objectName: "contactsSheet"
        contacts: securityState.emergencyContacts
        onCallRequested: (name) => securityState.callContact(name)
        onEditRequested: securityState.editContact()
        onAddRequested: securityState.addContact()
    }

    SecurityTipsSheet {
        id: tipsSheet
        objectName: "tipsSheet"
    }

    ReportIssueSheet {
        id: reportSheet
        objectName: "reportSheet"
        contactAddress: securityState.securityContactAddress
        onEmailChosen: securityState.copySecurityContact()
        onFormChosen: securityState.openReportForm()
    }
}
