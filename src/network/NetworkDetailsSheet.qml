import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The details of one scanned network, with the saved credentials of a saved
// network of the same name, "Connect" and "Copy Info".
BottomSheet {
    id: sheet
    title: qsTr("Network Details")
    objectName: "networkDetailsSheet"

    // The network shown, and the savedWiFiNetwork of the same name (or
    // undefined) as the saved list stood when the sheet opened.
    property wifiNetwork network
    property var saved: undefined
    readonly property bool hasSaved: saved !== undefined && saved !== null

    signal connectRequested(var network)
    signal copyRequested(var network)

    function show(chosen: wifiNetwork, savedEntry: var) {
        network = chosen
        saved = savedEntry
        open()
    }

    initialFraction: 0.6
    minFraction: 0.4
    maxFraction: 0.9

    ColumnLayout {
        width: parent.width
        spacing: 0

        Item { Layout.preferredHeight: Spacing.small }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            spacing: Spacing.large
            SignalIcon {
                Layout.alignment: Qt.AlignTop
                signalStrength: sheet.network.signalStrength
                size: 32
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Spacing.xxsmall
                Flow {
                    Layout.fillWidth: true
                    spacing: Spacing.small
                    AppText {
                        objectName: "sheetTitle"
                        width: Math.min(implicitWidth, parent.width)
                        text: sheet.network.isHidden ? qsTr("[Hidden Network]") : DisplayText.revealed(sheet.network.ssid)
                        verbatim: true
                        heading: true
                        role: TextScale.TitleLarge
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        objectName: "connectedChip"
                        visible: sheet.network.isConnected
                        implicitWidth: chipText.implicitWidth + 20
                        implicitHeight: 28
                        radius: 8
                        color: Theme.withAlpha(Theme.green500, 30 / 255)
                        AppText {
                            id: chipText
                            anchors.centerIn: parent
                            text: qsTr("Connected")
                            role: TextScale.Caption
                            font.weight: Font.Medium
                        }
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    text: sheet.network.security
                    verbatim: true
                    color: Theme.primary
                    elide: Text.ElideRight
                }
            }
        }

        DetailSection {
            objectName: "networkDetailsSection"
            Layout.fillWidth: true
            Layout.topMargin: Spacing.xxlarge
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            title: qsTr("Network Details")
            items: {
                const n = sheet.network
                const rows = [
                    { icon: "router", label: qsTr("BSSID (MAC)"), value: n.bssid },
                    { icon: "signal_cellular_alt", label: qsTr("Signal Strength"),
                      value: qsTr("%1 dBm (%2)").arg(n.signalStrength).arg(NetworkRules.signalQuality(n.signalStrength)) },
                    { icon: "radio", label: qsTr("Frequency"),
                      value: qsTr("%1 MHz (%2)").arg(n.frequency).arg(NetworkRules.bandText(n.frequency)) },
                    { icon: "tune", label: qsTr("Channel"), value: NetworkRules.channelText(n.channel) },
                    { icon: "lock", label: qsTr("Security"), value: n.security },
                ]
                if (n.isHidden)
                    rows.push({ icon: "visibility_off", label: qsTr("Hidden"), value: qsTr("Yes (SSID not broadcast)") })
                return rows
            }
        }

        DetailSection {
            objectName: "savedCredentialsSection"
            visible: sheet.hasSaved
            Layout.fillWidth: true
            Layout.topMargin: Spacing.medium
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            title: qsTr("Saved Credentials")
            items: !sheet.hasSaved ? [] : [
                { icon: "key", label: qsTr("Password"), value: "", isPassword: true },
                { icon: "calendar_today", label: qsTr("Saved On"), value: NetworkRules.formatDate(sheet.saved.savedAt) },
            ]
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.medium
            Layout.margins: Spacing.xxlarge
            spacing: Spacing.medium
            ActionButton {
                objectName: "connectButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: sheet.network.isConnected ? qsTr("Connected") : qsTr("Connect")
                iconName: "wifi"
                accent: Theme.primary
                onActivated: sheet.connectRequested(sheet.network)
            }
            ActionButton {
                objectName: "copyInfoButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("Copy Info")
                iconName: "content_copy"
                filled: true
                accent: Theme.primary
                textColor: Theme.onPrimary
                onActivated: sheet.copyRequested(sheet.network)
            }
        }
    }
}
