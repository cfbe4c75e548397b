import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The details of one saved network: its settings, the password (hidden until
// the eye button shows it, copied only by the copy button), "Connect" and
// "Share QR".
BottomSheet {
    id: sheet
    title: DisplayText.revealed(network.ssid)
    objectName: "savedNetworkSheet"

    property savedWiFiNetwork network
    property bool showPassword: false
    // A system profile's password is not known until the system shares it
    // on request (revealRequested, then reveal()); it is dropped when the
    // sheet closes or hides it again.
    readonly property bool systemProfile: network.profilePath.length > 0
    property string revealedPassword: ""
    property bool asking: false
    readonly property string password: systemProfile ? revealedPassword : network.password
    // A system profile's code shows only once its password was shown (an
    // open network has none).
    readonly property bool canShare: !systemProfile || showPassword || network.security === "Open"

    signal connectRequested(var network)
    signal shareRequested(var network)
    signal copyPasswordRequested(var network)
    signal revealRequested(var network)
    signal autoConnectRequested(var network, bool autoConnect)

    function show(chosen: savedWiFiNetwork) {
        network = chosen
        dropPassword()
        open()
    }

    // The system shared the password of the profile at `path`.
    function reveal(path: string, secret: string) {
        if (!visible || path !== network.profilePath)
            return
        asking = false
        revealedPassword = secret
        showPassword = true
    }

    function refused(path: string) {
        if (path === network.profilePath)
            asking = false
    }

    // The profile changed while the sheet is open: show it as it is now.
    function follow(entries: var) {
        if (!visible || !systemProfile)
            return
        const current = entries.find(entry => entry.profilePath === network.profilePath)
        if (current === undefined)
            close()
        else
            network = current
    }

    function dropPassword() {
        showPassword = false
        revealedPassword = ""
        asking = false
    }

    fitContent: true
    maxFraction: 1.0
    onClosed: dropPassword()

    ColumnLayout {
        width: parent.width
        spacing: 0

        Icon {
            Layout.topMargin: Spacing.small
            Layout.leftMargin: Spacing.xxlarge
            name: "wifi"
            size: 32
            color: Theme.primary
        }
        AppText {
            objectName: "sheetTitle"
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            Layout.topMargin: Spacing.small
            text: DisplayText.revealed(sheet.network.ssid)
            verbatim: true
            heading: true
            role: TextScale.TitleLarge
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        DetailSection {
            objectName: "networkInformationSection"
            Layout.fillWidth: true
            Layout.topMargin: Spacing.xxlarge
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            title: qsTr("Network Information")
            items: [
                { icon: "shield", label: qsTr("Security"), value: sheet.network.security },
                { icon: "radio", label: qsTr("Frequency"), value: sheet.network.frequency },
                { icon: "calendar_today", label: qsTr("Saved On"),
                  value: NetworkRules.formatDate(sheet.network.savedAt) || qsTr("Not used yet") },
                { icon: "autorenew", label: qsTr("Auto-Connect"), value: sheet.network.autoConnect ? qsTr("Enabled") : qsTr("Disabled") },
            ]
        }

        Rectangle {
            objectName: "passwordCard"
            Layout.fillWidth: true
            Layout.topMargin: Spacing.xxsmall
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            implicitHeight: passwordColumn.implicitHeight + 32
            radius: 12
            color: Theme.withAlpha(Theme.primaryContainer, 50 / 255)

            ColumnLayout {
                id: passwordColumn
                anchors.fill: parent
                anchors.margins: Spacing.large
                spacing: Spacing.small
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Spacing.medium
                    Icon { name: "key"; color: Theme.primary }
                    AppText {
                        Layout.fillWidth: true
                        text: qsTr("Password")
                        font.weight: Font.Medium
                    }
                    ToolButton {
                        objectName: "showPasswordButton"
                        enabled: !sheet.asking
                        Accessible.name: sheet.showPassword ? qsTr("Hide password") : qsTr("Show password")
                        ToolTip.text: Accessible.name
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        contentItem: Icon {
                            name: sheet.showPassword ? "visibility_off" : "visibility"
                            color: Theme.onSurfaceVariant
                        }
                        onClicked: {
                            if (!sheet.systemProfile) {
                                sheet.showPassword = !sheet.showPassword
                            } else if (sheet.showPassword) {
                                sheet.dropPassword()
                            } else {
                                sheet.asking = true
                                sheet.revealRequested(sheet.network)
                            }
                        }
                    }
                    ToolButton {
                        objectName: "copyPasswordButton"
                        enabled: !sheet.systemProfile || sheet.showPassword
                        Accessible.name: qsTr("Copy password")
                        ToolTip.text: Accessible.name
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        contentItem: Icon { name: "content_copy"; color: Theme.onSurfaceVariant }
                        onClicked: sheet.copyPasswordRequested(sheet.network)
                    }
                }
                // Selectable while shown; while hidden it holds only bullets,
                // so neither the screen nor assistive technology has the password.
                TextEdit {
                    objectName: "passwordText"
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: sheet.showPassword
                    activeFocusOnPress: sheet.showPassword
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.WrapAnywhere
                    text: sheet.showPassword ? sheet.password
                                             : sheet.systemProfile ? "\u2022".repeat(8)
                                                                   : NetworkRules.maskedPassword(sheet.password)
                    color: Theme.onSurface
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.onPrimary
                    font.family: "monospace"
                    font.pixelSize: TextScale.subtitle
                    font.weight: Font.Medium
                    font.letterSpacing: sheet.showPassword ? 0 : 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        RowLayout {
            objectName: "autoConnectRow"
            visible: sheet.systemProfile
            Layout.fillWidth: true
            Layout.topMargin: Spacing.large
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.medium
            spacing: Spacing.medium
            AppText {
                Layout.fillWidth: true
                text: qsTr("Auto-connect")
                role: TextScale.Subtitle
                elide: Text.ElideRight
            }
            AppSwitch {
                objectName: "autoConnectSwitch"
                checked: sheet.network.autoConnect
                Accessible.name: qsTr("Auto-connect")
                // The profile's own flag comes back through the list.
                onToggled: sheet.autoConnectRequested(sheet.network, checked)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Spacing.xxlarge
            spacing: Spacing.medium
            ActionButton {
                objectName: "connectButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("Connect")
                iconName: "wifi"
                accent: Theme.primary
                onActivated: sheet.connectRequested(sheet.network)
            }
            ActionButton {
                objectName: "shareQrButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("Share QR")
                iconName: "qr_code"
                accent: Theme.primary
                onActivated: sheet.shareRequested(sheet.network)
            }
        }
    }
}
