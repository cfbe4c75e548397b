import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The add-network form. It starts afresh at each opening and checks its
// fields only when "Save Network" is pressed; the first failing rule of each
// field shows under it and nothing is added.
BottomSheet {
    id: sheet
    title: connecting ? qsTr("Connect to WiFi Network") : qsTr("Add WiFi Network")
    objectName: "addNetworkSheet"

    required property NetworkStatusPageState pageState
    property string nameErrorText: ""
    property string passwordErrorText: ""
    // Asking for the password of a scanned network before connecting to it
    // (askPassword), rather than adding a network.
    property bool connecting: false
    property bool connectHidden: false
    // The system's profiles: a network can be marked hidden.
    readonly property bool offersHidden: !pageState.savedSimulated

    function askPassword(network: wifiNetwork) {
        connecting = true
        open()
        nameField.text = network.ssid
        connectHidden = network.isHidden
        const index = securityBox.find(network.security)
        if (index >= 0)
            securityBox.currentIndex = index
    }

    function reset() {
        nameField.text = ""
        passwordField.text = ""
        passwordField.revealed = false
        securityBox.currentIndex = securityBox.find(pageState.defaultSecurity)
        bandBox.currentIndex = bandBox.find(pageState.defaultBand)
        autoConnectSwitch.checked = true
        hiddenSwitch.checked = false
        nameErrorText = ""
        passwordErrorText = ""
    }

    function save() {
        if (connecting) {
            passwordErrorText = pageState.passwordError(passwordField.text, securityBox.currentValue)
            if (passwordErrorText.length === 0
                    && pageState.connectWithPassword(nameField.text, passwordField.text, securityBox.currentValue,
                                                     connectHidden))
                close()
            return
        }
        nameErrorText = pageState.nameError(nameField.text)
        passwordErrorText = pageState.passwordError(passwordField.text, securityBox.currentValue)
        if (nameErrorText.length > 0 || passwordErrorText.length > 0)
            return
        if (pageState.saveNetwork(nameField.text, passwordField.text, securityBox.currentValue,
                                  bandBox.currentValue, autoConnectSwitch.checked, hiddenSwitch.checked))
            close()
    }

    fitContent: true
    maxFraction: 1.0
    onAboutToShow: reset()
    onOpened: connecting ? passwordField.input.forceActiveFocus() : nameField.forceActiveFocus()
    // Nothing typed outlives the sheet.
    onClosed: {
        reset()
        connecting = false
        connectHidden = false
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.small
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            spacing: Spacing.medium
            Icon { name: "add_circle"; size: 28; color: Theme.primary }
            AppText {
                Layout.fillWidth: true
                text: sheet.title
                heading: true
                role: TextScale.TitleLarge
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }

        FormFieldLabel {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.xxlarge
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            iconName: "wifi"
            text: qsTr("Network Name (SSID)")
        }
        OutlinedTextField {
            id: nameField
            objectName: "nameField"
            Layout.fillWidth: true
            // Room for the label that moves onto the outline's top edge.
            Layout.topMargin: Spacing.small
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            placeholderText: qsTr("Enter WiFi network name")
            readOnly: sheet.connecting
            Accessible.name: qsTr("Network Name (SSID)")
            surfaceColor: (sheet.background as Rectangle).color
            Keys.onReturnPressed: passwordField.input.forceActiveFocus()
        }
        AppText {
            objectName: "nameError"
            visible: text.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            text: sheet.nameErrorText
            color: Theme.error
            role: TextScale.Caption
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
        }

        FormFieldLabel {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.large
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            iconName: "key"
            text: qsTr("Password")
        }
        PasswordField {
            id: passwordField
            objectName: "passwordField"
            Layout.fillWidth: true
            // Room for the label that moves onto the outline's top edge.
            Layout.topMargin: Spacing.small
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            accessibleName: qsTr("Password")
            placeholderText: qsTr("Enter WiFi password")
            surfaceColor: (sheet.background as Rectangle).color
        }
        AppText {
            objectName: "passwordError"
            visible: text.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            text: sheet.passwordErrorText
            color: Theme.error
            role: TextScale.Caption
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
        }

        FormFieldLabel {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.large
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            iconName: "shield"
            text: qsTr("Security Type")
        }
        AppComboBox {
            id: securityBox
            objectName: "securityBox"
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            model: sheet.pageState.securityChoices
            property bool verbatim: true
            Accessible.name: qsTr("Security Type")
        }

        FormFieldLabel {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.large
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            iconName: "radio"
            text: qsTr("Frequency Band")
            visible: !sheet.connecting
        }
        AppComboBox {
            id: bandBox
            objectName: "bandBox"
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            model: sheet.pageState.bandChoices
            visible: !sheet.connecting
            property bool verbatim: true
            Accessible.name: qsTr("Frequency Band")
        }

        RowLayout {
            visible: !sheet.connecting
            Layout.fillWidth: true
            Layout.topMargin: Spacing.large
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.medium
            spacing: Spacing.medium
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Spacing.tiny
                AppText {
                    Layout.fillWidth: true
                    text: qsTr("Auto-connect")
                    role: TextScale.Subtitle
                    elide: Text.ElideRight
                }
                AppText {
                    Layout.fillWidth: true
                    text: qsTr("Connect automatically when in range")
                    color: Theme.onSurfaceVariant
                    role: TextScale.BodySmall
                    wrapMode: Text.Wrap
                }
            }
            AppSwitch {
                id: autoConnectSwitch
                objectName: "autoConnectSwitch"
                checked: true
                Accessible.name: qsTr("Auto-connect")
            }
        }

        RowLayout {
            visible: sheet.offersHidden && !sheet.connecting
            Layout.fillWidth: true
            Layout.topMargin: Spacing.large
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.medium
            spacing: Spacing.medium
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Spacing.tiny
                AppText {
                    Layout.fillWidth: true
                    text: qsTr("Hidden network")
                    role: TextScale.Subtitle
                    elide: Text.ElideRight
                }
                AppText {
                    Layout.fillWidth: true
                    text: qsTr("The network does not broadcast its name")
                    color: Theme.onSurfaceVariant
                    role: TextScale.BodySmall
                    wrapMode: Text.Wrap
                }
            }
            AppSwitch {
                id: hiddenSwitch
                objectName: "hiddenSwitch"
                Accessible.name: qsTr("Hidden network")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Spacing.xxlarge
            spacing: Spacing.medium
            ActionButton {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("Cancel")
                accent: Theme.primary
                onActivated: sheet.close()
            }
            ActionButton {
                objectName: "saveNetworkButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: sheet.connecting ? qsTr("Connect") : qsTr("Save Network")
                iconName: sheet.connecting ? "wifi" : "save"
                filled: true
                accent: Theme.primary
                textColor: Theme.onPrimary
                onActivated: sheet.save()
            }
        }
    }
}
