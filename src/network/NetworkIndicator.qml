import QtQuick
import QtQuick.Controls
import Ostrel

// A small Wi-Fi icon for a coloured screen header, with the connection type
// and download speed in its tooltip. It shows the service's current reading
// when placed and every reading the service publishes afterwards.
Item {
    id: indicator

    // The reading shown.
    property networkStatus status
    readonly property bool connected: status.isConnected
    readonly property string tooltipText: connected ? status.connectionType + "\n" + status.formattedDownloadSpeed
        : qsTr("No network connection")

    objectName: "networkIndicator"
    implicitWidth: icon.width + 16
    implicitHeight: icon.height
    Accessible.role: Accessible.StaticText
    Accessible.name: tooltipText

    Component.onCompleted: status = NetworkService.currentStatus

    Connections {
        target: NetworkService
        function onStatusPublished(published: networkStatus) { indicator.status = published }
    }

    // A dark disc under the icon, so it reads on every part of the bright
    // band in both modes: green when connected, red when not; the icon's
    // shape tells the two apart as well.
    Rectangle {
        id: disc
        objectName: "indicatorDisc"
        anchors.centerIn: parent
        width: icon.width + 8
        height: width
        radius: width / 2
        color: indicator.connected ? Theme.emerald800 : Theme.red700
    }

    Icon {
        id: icon
        objectName: "indicatorIcon"
        anchors.centerIn: parent
        name: indicator.connected ? "wifi" : "wifi_off"
        size: 20
        color: Theme.onColor(disc.color)
    }

    HoverHandler { id: hover }

    ToolTip {
        id: tip
        objectName: "indicatorToolTip"
        text: indicator.tooltipText
        visible: hover.hovered
        delay: 500
        timeout: 4000
    }
}
