import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The live network card: connection state, a refresh button and, when
// connected, the Wi-Fi network with its signal (when connected over Wi-Fi),
// the download, upload and latency figures with a quality bar.
// It shows the service's current reading when placed and every reading the
// service publishes afterwards.
Item {
    id: widget

    // The reading shown.
    property networkStatus status
    // The Wi-Fi network the device is connected to (a wifiNetwork), or undefined.
    property var wifiNetwork: undefined
    // When the Wi-Fi network cannot be known, why (shown while connected in its place).
    property string wifiUnknownReason: ""
    readonly property bool onWifi: connected && wifiNetwork !== undefined && wifiNetwork !== null
    readonly property bool connected: status.isConnected
    readonly property bool testing: NetworkService.isTestingSpeed

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    Component.onCompleted: status = NetworkService.currentStatus

    Connections {
        target: NetworkService
        function onStatusPublished(published: networkStatus) { widget.status = published }
    }

    Pane {
        id: card
        objectName: "networkStatusCard"
        anchors.fill: parent
        padding: Spacing.large

        background: Rectangle {
            radius: Radius.card
            color: Theme.surfaceContainerLow
            Shadow { anchors.fill: parent; z: -1; cornerRadius: Radius.card; blur: 5; offsetY: 2; strength: 0.2 }
        }

        contentItem: ColumnLayout {
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Spacing.medium

                Icon {
                    objectName: "connectionIcon"
                    name: widget.connected ? "wifi" : "wifi_off"
                    size: 28
                    color: widget.connected ? Theme.primary : Theme.error
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Spacing.tiny
                    AppText {
                        heading: true
                        Layout.fillWidth: true
                        text: qsTr("Network Status")
                        color: Theme.onSurface
                        role: TextScale.Subtitle
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "connectionTypeText"
                        Layout.fillWidth: true
                        text: widget.connected ? widget.status.connectionType : qsTr("No Connection")
                        textFormat: Text.PlainText
                        color: Theme.onSurfaceVariant
                        role: TextScale.BodySmall
                        elide: Text.ElideRight
                    }
                }

                ToolButton {
                    id: refreshButton
                    objectName: "refreshButton"
                    enabled: !widget.testing
                    Accessible.name: qsTr("Refresh network status")
                    ToolTip.text: qsTr("Refresh network status")
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    onClicked: NetworkService.refresh()

                    contentItem: Item {
                        implicitWidth: 24
                        implicitHeight: 24
                        Spinner {
                            objectName: "refreshSpinner"
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            strokeWidth: 2
                            color: Theme.primary
                            visible: widget.testing
                        }
                        Icon {
                            anchors.centerIn: parent
                            name: "refresh"
                            size: 24
                            color: Theme.onSurfaceVariant
                            visible: !widget.testing
                        }
                    }
                }
            }

            RowLayout {
                objectName: "wifiNetworkRow"
                Layout.fillWidth: true
                Layout.topMargin: Spacing.medium
                visible: widget.onWifi
                spacing: Spacing.medium
                Accessible.role: Accessible.StaticText
                Accessible.name: wifiName.text + ", " + wifiSignal.text

                SignalIcon {
                    Layout.leftMargin: 2
                    signalStrength: widget.onWifi ? widget.wifiNetwork.signalStrength : 0
                    size: 24
                }
                AppText {
                    id: wifiName
                    objectName: "wifiNetworkName"
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    text: !widget.onWifi ? "" : widget.wifiNetwork.isHidden ? qsTr("[Hidden Network]") : DisplayText.revealed(widget.wifiNetwork.ssid)
                    verbatim: widget.onWifi && !widget.wifiNetwork.isHidden
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                AppText {
                    id: wifiSignal
                    objectName: "wifiSignalText"
                    Accessible.ignored: true
                    text: widget.onWifi ? qsTr("%1 dBm (%2)").arg(widget.wifiNetwork.signalStrength)
                                                          .arg(NetworkRules.signalQuality(widget.wifiNetwork.signalStrength)) : ""
                    color: Theme.onSurfaceVariant
                    role: TextScale.BodySmall
                }
            }

            RowLayout {
                objectName: "wifiUnknownRow"
                Layout.fillWidth: true
                Layout.topMargin: Spacing.medium
                visible: widget.connected && !widget.onWifi && widget.wifiUnknownReason !== ""
                spacing: Spacing.medium
                Icon { Layout.leftMargin: 2; name: "help_outline"; size: 24; color: Theme.onSurfaceVariant }
                AppText {
                    objectName: "wifiUnknownText"
                    Layout.fillWidth: true
                    text: widget.wifiUnknownReason
                    color: Theme.onSurfaceVariant
                    role: TextScale.BodySmall
                    wrapMode: Text.Wrap
                }
            }

            ColumnLayout {
                objectName: "figures"
                Layout.fillWidth: true
                visible: widget.connected
                spacing: 0

                Rectangle {
                    objectName: "divider"
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.large
                    Layout.bottomMargin: Spacing.large
                    implicitHeight: 1
                    color: Theme.outlineVariant
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Spacing.medium
                    // Equal widths: the same preferred width, all filling.
                    SpeedIndicator {
                        objectName: "downloadIndicator"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "download"
                        label: qsTr("Download")
                        value: widget.status.formattedDownloadSpeed
                        color: Theme.primary
                    }
                    SpeedIndicator {
                        objectName: "uploadIndicator"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "upload"
                        label: qsTr("Upload")
                        value: widget.status.formattedUploadSpeed
                        color: Theme.secondary
                    }
                    SpeedIndicator {
                        objectName: "latencyIndicator"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: "speed"
                        label: qsTr("Latency")
                        value: widget.status.formattedLatency
                        color: Theme.tertiary
                    }
                }

                SpeedQualityBar {
                    objectName: "qualityBar"
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.medium
                    status: widget.status
                }
            }
        }
    }
}
