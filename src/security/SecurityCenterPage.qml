import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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

    // Shared handlers of the screen.

    function showSnackBar(message: string) {
        securityState.showSnackBar(message)
    }

    function saveSettingWithFeedback(settingName: string) {
        securityState.saveSettingWithFeedback(settingName)
    }

    // Asks a question; `answered(yes)` runs once: true from the confirm button,
    // false from "Cancel", Escape or a tap outside.
    function showConfirmDialog(title: string, message: string, confirmLabel: string,
                               isDestructive: bool, answered: var) {
        confirmDialog.title = title
        confirmDialog.message = message
        confirmDialog.confirmText = confirmLabel
        confirmDialog.destructive = isDestructive
        confirmDialog.answered = answered
        confirmDialog.open()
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

    // The dialog checks, waits and reports success itself.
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
        showConfirmDialog("End session?", "This will sign out \"" + name + "\" immediately.", "Sign out", true,
                          yes => { if (yes) securityState.endSession(id, name) })
    }

    function logoutOtherDevices() {
        showConfirmDialog("Log out other devices?",
                          "All sessions except the current one will be terminated. Use this after losing a device or noticing unfamiliar activity.",
                          "Log out all", true,
                          yes => { if (yes) securityState.endOtherSessions() })
    }

    // Data.

    function exportData() {
        showConfirmDialog("Export your data?",
                          "A secure ZIP will be prepared. You will receive a download link that expires after 24 hours.",
                          "Export", false,
                          yes => { if (yes) securityState.startExport() })
    }

    function requestAccountDeletion() {
        showConfirmDialog("Delete your account?",
                          "This action is irreversible after 30 days. All your data will be permanently deleted. Evidence linked to legal cases may be retained per policy.",
                          "Delete Account", true,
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
    Keys.onPressed: (event) => {
        const step = 48
        const pageStep = list.height * 0.9
        const bottom = Math.max(0, list.contentHeight - list.height)
        let target = list.contentY
        if (event.key === Qt.Key_Down) target += step
        else if (event.key === Qt.Key_Up) target -= step
        else if (event.key === Qt.Key_PageDown) target += pageStep
        else if (event.key === Qt.Key_PageUp) target -= pageStep
        else if (event.key === Qt.Key_Home && event.modifiers & Qt.ControlModifier) target = 0
        else if (event.key === Qt.Key_End && event.modifiers & Qt.ControlModifier) target = bottom
        else return
        list.contentY = Math.max(0, Math.min(bottom, target))
        event.accepted = true
    }

    Shortcut {
        sequences: [StandardKey.Back]
        enabled: page.canGoBack && page.StackView.status === StackView.Active
        onActivated: page.goBack()
    }

    // A switch drawn from plain shapes: the Material switch draws its thumb
    // with a shader effect, which the software renderer leaves out.
    component FlatSwitch: Switch {
        id: flatSwitch
        padding: 0
        hoverEnabled: true
        indicator: Item {
            implicitWidth: 44
            implicitHeight: 28
            x: flatSwitch.leftPadding + (flatSwitch.availableWidth - width) / 2
            y: flatSwitch.topPadding + (flatSwitch.availableHeight - height) / 2

            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 14
                radius: 7
                color: flatSwitch.checked ? Theme.withAlpha(Theme.primary, 0.5)
                                          : Theme.withAlpha(Theme.onSurface, 0.3)
            }
            Rectangle {
                id: halo
                width: 40
                height: 40
                radius: 20
                x: thumb.x + thumb.width / 2 - width / 2
                y: thumb.y + thumb.height / 2 - height / 2
                color: flatSwitch.checked ? Theme.primary : Theme.onSurface
                opacity: flatSwitch.pressed ? 0.16 : flatSwitch.visualFocus ? 0.14 : flatSwitch.hovered ? 0.08 : 0
            }
            Shadow {
                anchors.fill: thumb
                cornerRadius: thumb.radius
                blur: 3
                offsetY: 1
                strength: 0.3
            }
            Rectangle {
                id: thumb
                width: 20
                height: 20
                radius: 10
                y: (parent.height - height) / 2
                x: flatSwitch.checked ? parent.width - width : 0
                color: flatSwitch.checked ? Theme.primary : (Theme.dark ? Theme.grey400 : Theme.grey50)
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
    }

    // A switch row: flipping the switch (or tapping the row) asks for the
    // change with `switched`; the switch shows `isOn`.
    component SwitchTile: SecurityTile {
        id: switchTile
        required property bool isOn
        property string switchName
        signal switched(bool on)

        rowClickable: true
        onRowClicked: switchTile.switched(!switchTile.isOn)
        trailing: FlatSwitch {
            objectName: switchTile.switchName
            padding: 0
            checked: switchTile.isOn
            Accessible.name: switchTile.title
            Material.accent: Theme.primary
            onToggled: {
                switchTile.switched(checked)
                checked = Qt.binding(() => switchTile.isOn)
            }
        }
    }

    // A button that gives way to a small spinner while its operation runs.
    component BusyButton: Item {
        id: busyButton
        required property bool busy
        property alias button: actionButton
        property alias text: actionButton.text
        property alias kind: actionButton.kind
        property alias tone: actionButton.tone
        property string spinnerName
        signal clicked()

        implicitWidth: busy ? 24 : actionButton.implicitWidth
        implicitHeight: busy ? 24 : actionButton.implicitHeight

        SecurityButton {
            id: actionButton
            visible: !busyButton.busy
            onClicked: busyButton.clicked()
        }
        Spinner {
            objectName: busyButton.spinnerName
            visible: busyButton.busy
            width: 24
            height: 24
            strokeWidth: 3
        }
    }

    BrandScaffold {
        id: scaffold
        anchors.fill: parent
        bandHeight: height * 0.28
        panelTop: height * 0.24

        header: ColumnLayout {
            anchors.fill: parent
            anchors.bottomMargin: parent.height * (1 - 0.24 / 0.28) + 8
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                spacing: 8

                ToolButton {
                    objectName: "backButton"
                    visible: page.canGoBack
                    implicitWidth: 40
                    implicitHeight: 40
                    Accessible.name: "Back"
                    ToolTip.visible: hovered
                    ToolTip.text: "Back"
                    ToolTip.delay: 500
                    contentItem: Item {
                        Icon { anchors.centerIn: parent; name: "arrow_back"; color: Theme.white }
                    }
                    onClicked: page.goBack()
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "savingIndicator"
                    visible: securityState.isSaving
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: 10
                    color: Theme.whiteAlpha(0.2)
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: "Saving"
                    Spinner {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        strokeWidth: 2.5
                        color: Theme.white
                        Accessible.ignored: true
                    }
                }
            }
            Item { Layout.fillHeight: true }
            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: Radius.iconBox
                    color: Theme.whiteAlpha(0.2)
                    Icon { anchors.centerIn: parent; name: "security"; size: 28; color: Theme.white }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        heading: true
                        text: "Security Center"
                        color: Theme.white
                        font.pixelSize: 22
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: "Manage your security settings"
                        color: Theme.whiteAlpha(200 / 255)
                        font.pixelSize: 13
                        elide: Text.ElideRight
                    }
                }
            }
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

            // Keeps the control that takes keyboard focus in view.
            readonly property Item focusedItem: Window.activeFocusItem
            onFocusedItemChanged: {
                const item = focusedItem
                if (!item)
                    return
                for (let p = item.parent; p; p = p.parent) {
                    if (p === sections) {
                        const top = item.mapToItem(list.contentItem, 0, 0).y
                        const bottom = Math.max(0, contentHeight - height)
                        if (top < contentY)
                            contentY = Math.max(0, top - 16)
                        else if (top + item.height > contentY + height)
                            contentY = Math.min(bottom, top + item.height - height + 16)
                        return
                    }
                }
            }

            ColumnLayout {
                id: sections
                width: Math.min(list.width - 32, 880)
                x: (list.width - width) / 2
                y: 16
                spacing: 16

                SectionCard {
                    objectName: "accountSecuritySection"
                    Layout.fillWidth: true
                    title: "Account Security"
                    subtitle: "Keep accounts protected and recoverable."
                    iconName: "shield"

                    SecurityTile {
                        objectName: "changePasswordTile"
                        iconName: "lock_reset"
                        title: "Change password"
                        subtitle: "Update regularly and use unique passphrases with numbers, symbols, and mixed case."
                        trailing: SecurityButton {
                            objectName: "changePasswordButton"
                            text: "Update"
                            accessibleDescription: "Change password"
                            onClicked: page.showChangePasswordDialog()
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: ["12+ characters", "Numbers & symbols", "Unique per account", "Password manager ready"]
                                GuidanceChip {
                                    required property string modelData
                                    label: modelData
                                }
                            }
                        }
                    }

                    SecurityTile {
                        objectName: "twoFactorTile"
                        iconName: "verified_user"
                        title: "Two-factor authentication"
                        subtitle: "Enable at least two methods to keep access resilient."
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                // By position, so the chips stay (and keep focus) as values change.
                                model: securityState.twoFactorMethods.length
                                FilterChip {
                                    required property int index
                                    readonly property var method: securityState.twoFactorMethods[index]
                                    objectName: "twoFactorChip" + index
                                    text: method.name
                                    selected: method.enabled
                                    onToggled: (on) => securityState.setTwoFactorMethod(method.name, on)
                                }
                            }
                        }
                        AppText {
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            text: "Authenticator apps provide the strongest second factor. Keep backup codes offline for emergencies."
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: Theme.onSurfaceVariant
                        }
                    }

                    SecurityTile {
                        objectName: "recoveryOptionsTile"
                        iconName: "settings_backup_restore"
                        title: "Recovery options"
                        subtitle: "Verify details so you can regain access quickly if locked out."
                        Checklist {
                            Layout.fillWidth: true
                            items: ["Confirm a dedicated recovery email that only you can access.",
                                    "Add a recovery phone capable of receiving SMS in your region.",
                                    "Review security questions and avoid public answers."]
                        }
                    }

                    SwitchTile {
                        objectName: "loginAlertsTile"
                        switchName: "loginAlertsSwitch"
                        iconName: "notifications_active"
                        title: "Login alerts"
                        subtitle: "Notify on new device sign-ins and suspicious attempts."
                        isOn: securityState.loginAlerts
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.LoginAlerts, on)
                    }
                }

                SectionCard {
                    objectName: "devicesSection"
                    Layout.fillWidth: true
                    title: "Devices & Sessions"
                    subtitle: "Control where you are signed in."
                    iconName: "devices"

                    SecurityTile {
                        objectName: "activeSessionsTile"
                        iconName: "devices"
                        title: "Active sessions"
                        subtitle: securityState.activeSessionsSubtitle
                        belowIndent: 0
                        belowSpacing: 12

                        // When the count changes, the old list fades out as the new one fades in.
                        Item {
                            id: sessionSwitcher
                            objectName: "sessionSwitcher"
                            Layout.fillWidth: true
                            implicitWidth: liveSessions.implicitWidth
                            implicitHeight: Math.max(liveSessions.implicitHeight,
                                                     fadingSessions.visible ? fadingSessions.implicitHeight : 0)
                            property var shownSessions: []
                            property int shownCount: 0

                            Component.onCompleted: {
                                shownSessions = securityState.sessions
                                shownCount = securityState.sessionCount
                            }
                            Connections {
                                target: securityState
                                function onSessionsChanged() {
                                    if (securityState.sessionCount !== sessionSwitcher.shownCount) {
                                        fadingSessions.sessions = sessionSwitcher.shownSessions
                                        sessionFade.restart()
                                    }
                                    sessionSwitcher.shownSessions = securityState.sessions
                                    sessionSwitcher.shownCount = securityState.sessionCount
                                }
                            }

                            SessionList {
                                id: fadingSessions
                                objectName: "fadingSessions"
                                width: parent.width
                                sessions: []
                                visible: sessionFade.running
                                enabled: false
                                Accessible.ignored: true
                            }
                            SessionList {
                                id: liveSessions
                                objectName: "sessionList"
                                width: parent.width
                                sessions: securityState.sessions
                                onOptionsRequested: (session) => page.showSessionOptions(session)
                                onEndRequested: (session) => page.removeSession(session)
                            }
                            ParallelAnimation {
                                id: sessionFade
                                NumberAnimation { target: fadingSessions; property: "opacity"; from: 1; to: 0; duration: 300 }
                                NumberAnimation { target: liveSessions; property: "opacity"; from: 0; to: 1; duration: 300 }
                                onFinished: fadingSessions.sessions = []
                            }
                        }
                    }

                    SecurityTile {
                        objectName: "logoutOtherDevicesTile"
                        iconName: "logout"
                        title: "Log out of other devices"
                        subtitle: securityState.logoutOtherDevicesSubtitle
                        trailing: BusyButton {
                            objectName: "logoutAction"
                            busy: securityState.isLoggingOut
                            spinnerName: "logoutSpinner"
                            text: "Log out"
                            kind: SecurityButton.Kind.Filled
                            button.objectName: "logoutButton"
                            button.enabled: securityState.otherSessionCount > 0
                            button.accessibleDescription: "Log out of other devices"
                            onClicked: page.logoutOtherDevices()
                        }
                    }

                    SwitchTile {
                        objectName: "rememberedDevicesTile"
                        switchName: "rememberedDevicesSwitch"
                        iconName: "verified"
                        title: "Remembered devices"
                        subtitle: "Manage trusted devices that bypass MFA prompts."
                        isOn: securityState.rememberedDevices
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.RememberedDevices, on)
                    }

                    SecurityTile {
                        objectName: "sessionTimeoutTile"
                        iconName: "schedule"
                        title: "Auto-lock / session timeout"
                        subtitle: "End idle sessions automatically after the selected duration."
                        trailing: SecurityComboBox {
                            objectName: "sessionTimeoutBox"
                            Accessible.name: "Auto-lock / session timeout"
                            model: securityState.sessionTimeoutOptions
                            current: securityState.sessionTimeout
                            onChosen: (value) => securityState.chooseSessionTimeout(value)
                        }
                    }
                }

                SectionCard {
                    objectName: "privacySection"
                    Layout.fillWidth: true
                    title: "Privacy & App Lock"
                    subtitle: "Protect data on this device."
                    iconName: "lock"

                    SwitchTile {
                        objectName: "appLockTile"
                        switchName: "appLockSwitch"
                        iconName: "security"
                        title: "App lock"
                        subtitle: "Require local authentication when opening the app."
                        isOn: securityState.appLockEnabled
                        belowSpacing: 0
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.AppLock, on)

                        // The method selector fades in and out with the switch.
                        Item {
                            id: lockMethodHolder
                            Layout.fillWidth: true
                            readonly property bool shown: securityState.appLockEnabled
                            implicitHeight: lockMethodBox.implicitHeight * opacity
                            opacity: shown ? 1 : 0
                            visible: opacity > 0
                            clip: true
                            Behavior on opacity { NumberAnimation { duration: 200 } }

                            SecurityComboBox {
                                id: lockMethodBox
                                objectName: "lockMethodBox"
                                enabled: lockMethodHolder.shown
                                Accessible.name: "Lock method"
                                implicitWidth: 220
                                model: securityState.lockMethodOptions
                                current: securityState.lockMethod
                                onChosen: (value) => securityState.chooseLockMethod(value)
                            }
                        }
                    }

                    SwitchTile {
                        objectName: "hideNotificationContentTile"
                        switchName: "hideNotificationContentSwitch"
                        iconName: "visibility_off"
                        title: "Hide sensitive notification content"
                        subtitle: "Show generic alerts only; reveal details after unlocking."
                        isOn: securityState.hideNotificationContent
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.HideNotificationContent, on)
                    }

                    SwitchTile {
                        objectName: "screenshotProtectionTile"
                        switchName: "screenshotProtectionSwitch"
                        iconName: "no_photography"
                        title: "Screenshot protection"
                        subtitle: "Block screenshots on sensitive views where supported."
                        isOn: securityState.screenshotProtection
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.ScreenshotProtection, on)
                    }

                    SwitchTile {
                        objectName: "clipboardProtectionTile"
                        switchName: "clipboardProtectionSwitch"
                        iconName: "content_paste_off"
                        title: "Clipboard protection"
                        subtitle: "Automatically clear copied secrets after a short delay."
                        isOn: securityState.clipboardProtection
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.ClipboardProtection, on)
                    }
                }

                SectionCard {
                    objectName: "permissionsSection"
                    Layout.fillWidth: true
                    title: "Permissions"
                    subtitle: "Grant only what is necessary."
                    iconName: "tune"

                    SecurityTile {
                        objectName: "permissionsDashboardTile"
                        iconName: "security"
                        title: "Permissions dashboard"
                        subtitle: "Review why each permission is requested and revoke unused ones."
                        trailing: SecurityButton {
                            objectName: "openAppSettingsButton"
                            text: "Open"
                            accessibleDescription: "Permissions dashboard"
                            onClicked: securityState.openAppSettings()
                        }
                    }

                    ColumnLayout {
                        objectName: "permissionToggles"
                        spacing: 4
                        Repeater {
                            // By position, so the rows stay (and keep focus) as values change.
                            model: securityState.permissions.length
                            SwitchTile {
                                required property int index
                                readonly property var permission: securityState.permissions[index]
                                objectName: "permissionRow" + index
                                switchName: "permissionSwitch" + permission.name
                                Layout.fillWidth: true
                                Layout.leftMargin: 56
                                title: permission.name
                                subtitle: permission.reason
                                isOn: permission.granted
                                onSwitched: (on) => securityState.setPermission(permission.name, on)
                            }
                        }
                    }

                    SwitchTile {
                        objectName: "dataAccessLogTile"
                        switchName: "dataAccessLogSwitch"
                        iconName: "list_alt"
                        title: "Data access log"
                        subtitle: "Keep a detailed log of camera, location, and microphone usage (advanced)."
                        isOn: securityState.dataAccessLog
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.DataAccessLog, on)
                    }
                }

                SectionCard {
                    objectName: "dataSection"
                    Layout.fillWidth: true
                    title: "Data & Recovery"
                    subtitle: "Secure, backup, and manage your data."
                    iconName: "backup"

                    SecurityTile {
                        objectName: "encryptionStatusTile"
                        iconName: "lock"
                        title: "Encryption status"
                        subtitle: "Data is encrypted at rest (AES-256) and in transit (TLS 1.3)."
                        trailing: Rectangle {
                            objectName: "verifiedChip"
                            implicitWidth: verifiedText.implicitWidth + 24
                            implicitHeight: 32
                            radius: 8
                            color: SecurityRules.tintColor(Theme.primary, 0.12)
                            AppText {
                                id: verifiedText
                                anchors.centerIn: parent
                                text: "Verified"
                                font.pixelSize: 14
                                font.weight: Font.Medium
                            }
                        }
                    }

                    SwitchTile {
                        objectName: "secureBackupTile"
                        switchName: "secureBackupSwitch"
                        iconName: "cloud"
                        iconOutlined: false
                        title: "Secure backup & restore"
                        subtitle: "Store encrypted backups; warn if exporting to an unencrypted location."
                        isOn: securityState.secureBackup
                        onSwitched: (on) => securityState.setSwitch(SecurityCenterPageState.SecureBackup, on)
                    }

                    SecurityTile {
                        objectName: "downloadDataTile"
                        iconName: "download"
                        title: "Download my data"
                        subtitle: "Export an encrypted archive of your account data."
                        trailing: BusyButton {
                            busy: securityState.isExporting
                            spinnerName: "exportSpinner"
                            text: "Export"
                            button.objectName: "exportButton"
                            button.accessibleDescription: "Download my data"
                            onClicked: page.exportData()
                        }
                    }

                    SecurityTile {
                        objectName: "deleteAccountTile"
                        iconName: "delete_forever"
                        title: "Delete account"
                        subtitle: "Request permanent deletion of your data in accordance with policy."
                        trailing: BusyButton {
                            busy: securityState.isDeletingAccount
                            spinnerName: "deleteSpinner"
                            text: "Request"
                            kind: SecurityButton.Kind.Text
                            tone: Theme.error
                            button.objectName: "deleteAccountButton"
                            button.accessibleDescription: "Delete account"
                            onClicked: page.requestAccountDeletion()
                        }
                    }

                    SecurityTile {
                        objectName: "incidentReportingTile"
                        iconName: "report"
                        title: "Incident reporting privacy"
                        subtitle: "Only assigned supervisors can view report details unless escalated."
                        Checklist {
                            Layout.fillWidth: true
                            items: ["Reporter identity hidden from general staff.",
                                    "Access is logged and limited by role-based controls."]
                        }
                    }

                    SecurityTile {
                        objectName: "evidenceHandlingTile"
                        iconName: "photo_library"
                        title: "Evidence handling"
                        subtitle: "Manage media retention and access control for photos and video."
                        Checklist {
                            Layout.fillWidth: true
                            items: ["Evidence retained for 90 days by default before secure purge.",
                                    "Only investigators with elevated clearance can download originals."]
                        }
                    }

                    SecurityTile {
                        objectName: "auditTrailTile"
                        iconName: "receipt"
                        title: "Audit trail"
                        subtitle: "Track who viewed or modified each incident record."
                        AppText {
                            Layout.fillWidth: true
                            text: "Every view, edit, and export is time-stamped and attributed to a verified operator."
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: Theme.onSurfaceVariant
                        }
                    }

                    SecurityTile {
                        objectName: "emergencyContactsTile"
                        iconName: "sos"
                        title: "Emergency contacts / SOS"
                        subtitle: "Configure direct lines, escalation paths, and panic alerts."
                        belowSpacing: 12
                        trailing: SecurityButton {
                            objectName: "manageContactsButton"
                            text: "Manage"
                            accessibleDescription: "Emergency contacts"
                            onClicked: page.showEmergencyContactsSheet()
                        }

                        Repeater {
                            model: securityState.emergencyContacts
                            RowLayout {
                                id: contactRow
                                required property var modelData
                                required property int index
                                objectName: "contactRow" + index
                                Layout.fillWidth: true
                                Layout.bottomMargin: 8
                                spacing: 12
                                Icon { name: "phone"; size: 18; color: Theme.onSurfaceVariant }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    AppText {
                                        Layout.fillWidth: true
                                        text: contactRow.modelData.name
                                        elide: Text.ElideRight
                                    }
                                    AppText {
                                        Layout.fillWidth: true
                                        text: contactRow.modelData.phone
                                        elide: Text.ElideRight
                                        font.pixelSize: 12
                                        color: Theme.onSurfaceVariant
                                    }
                                }
                                ContactIconButton {
                                    objectName: "callButton"
                                    iconName: "call"
                                    label: "Call"
                                    contactName: contactRow.modelData.name
                                    onClicked: securityState.callContact(contactRow.modelData.name)
                                }
                            }
                        }
                    }
                }

                SectionCard {
                    objectName: "helpSection"
                    Layout.fillWidth: true
                    title: "Help / Legal"
                    subtitle: "Guidance, concerns, and policies."
                    iconName: "help_outline"
                    iconOutlined: false

                    SecurityTile {
                        objectName: "securityTipsTile"
                        iconName: "lightbulb"
                        title: "Security tips"
                        subtitle: "Short, practical guidance for daily operations."
                        trailing: SecurityButton {
                            objectName: "viewTipsButton"
                            text: "View"
                            accessibleDescription: "Security tips"
                            onClicked: page.showSecurityTipsSheet()
                        }
                    }

                    SecurityTile {
                        objectName: "reportIssueTile"
                        iconName: "bug_report"
                        title: "Report a security issue"
                        subtitle: "Contact the security team with vulnerabilities or concerns."
                        trailing: SecurityButton {
                            objectName: "contactButton"
                            text: "Contact"
                            accessibleDescription: "Report a security issue"
                            onClicked: page.showReportIssueSheet()
                        }
                    }

                    SecurityTile {
                        objectName: "policyLinksTile"
                        iconName: "article"
                        title: "Privacy Policy & Terms"
                        subtitle: "Review how we protect your data and the responsibilities you accept."
                        Flow {
                            Layout.fillWidth: true
                            spacing: 12
                            SecurityButton {
                                objectName: "privacyPolicyButton"
                                kind: SecurityButton.Kind.Text
                                text: "Privacy Policy"
                                onClicked: page.showInfoDialog("Privacy Policy",
                                                               "Opens the latest privacy policy in your browser.")
                            }
                            SecurityButton {
                                objectName: "termsButton"
                                kind: SecurityButton.Kind.Text
                                text: "Terms of Service"
                                onClicked: page.showInfoDialog("Terms of Service",
                                                               "Opens the latest terms of service in your browser.")
                            }
                        }
                    }

                    SecurityTile {
                        objectName: "versionInfoTile"
                        iconName: "info"
                        title: "App version & security baseline"
                        subtitle: "Version 2.4.1 (421) \u00B7 Security baseline updated Dec 18, 2025"
                        subtitleSize: 14
                    }
                }
            }
        }
    }

    // Dialogs and sheets of the screen.

    ConfirmDialog {
        id: confirmDialog
        objectName: "confirmDialog"
        property var answered: null

        function settle(yes: bool) {
            const answer = answered
            answered = null
            if (answer)
                answer(yes)
        }
        onConfirmed: settle(true)
        onDeclined: settle(false)
    }

    ChangePasswordDialog {
        id: changePasswordDialog
        objectName: "changePasswordDialog"
    }

    DeleteAccountDialog {
        id: deleteAccountDialog
        objectName: "deleteAccountDialog"
        onConfirmed: securityState.startAccountDeletion()
    }

    InfoDialog {
        id: infoDialog
        objectName: "infoDialog"
        buttonText: "Close"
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
