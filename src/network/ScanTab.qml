import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The Scan tab: the count or a hint with the Scan button, then the scanned
// networks, or a notice before the first scan.
ColumnLayout {
    id: tab
    required property NetworkStatusPageState pageState
    readonly property int count: pageState.networks.length

    signal networkChosen(var network)

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 12
        AppText {
            objectName: "scanSummary"
            Layout.fillWidth: true
            text: tab.count > 0 ? qsTr("%1 networks found").arg(tab.count) : qsTr("Tap scan to discover nearby WiFi networks")
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        ActionButton {
            objectName: "scanButton"
            text: tab.pageState.isScanning ? qsTr("Scanning...") : qsTr("Scan")
            iconName: "radar"
            filled: true
            busy: tab.pageState.isScanning
            onActivated: tab.pageState.scanForNetworks()
        }
    }

    ListView {
        id: list
        objectName: "networkList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: tab.count > 0 || tab.pageState.isScanning
        clip: true
        leftMargin: 16
        rightMargin: 16
        bottomMargin: 16
        spacing: 8
        model: tab.pageState.networks
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Networks")
        ScrollIndicator.vertical: ScrollIndicator {}
        delegate: WiFiNetworkTile {
            required property var modelData
            required property int index
            objectName: "networkTile" + index
            width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
            network: modelData
            onClicked: tab.networkChosen(modelData)
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !list.visible
        NetworkEmptyState {
            objectName: "scanEmptyState"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            iconName: "wifi_find"
            title: qsTr("No networks scanned yet")
            hint: qsTr("Scan to discover nearby WiFi networks")
        }
    }
}
