import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The Scan tab: the count or a hint with the Scan button, then the scanned
// networks (marked when they are the built-in samples), or a notice: before
// the first scan, after one that found nothing, without a Wi-Fi adapter, or
// after a scan that timed out.
ColumnLayout {
    id: tab
    required property NetworkStatusPageState pageState
    readonly property int count: pageState.networks.length
    readonly property int result: pageState.scanResult

    signal networkChosen(var network)

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Spacing.large
        spacing: Spacing.medium
        AppText {
            objectName: "scanSummary"
            Layout.fillWidth: true
            text: {
                if (tab.count > 0)
                    return qsTr("%n network(s) found", "", tab.count)
                switch (tab.result) {
                case NetworkStatusPageState.Found: return qsTr("No networks found")
                case NetworkStatusPageState.NoAdapter: return qsTr("No Wi-Fi adapter found")
                case NetworkStatusPageState.TimedOut: return qsTr("Wi-Fi scan timed out")
                default: return qsTr("Tap scan to discover nearby WiFi networks")
                }
            }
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

    SampleNotice {
        objectName: "sampleNotice"
        Layout.fillWidth: true
        Layout.leftMargin: Spacing.large
        Layout.rightMargin: Spacing.large
        Layout.bottomMargin: Spacing.medium
        visible: tab.pageState.networksSimulated && tab.count > 0
        text: tab.pageState.connectionState === NetworkStatusPageState.NetworkManagerMissing
              ? qsTr("NetworkManager is not running: sample networks, not a scan of this device")
              : qsTr("Sample networks, not a scan of this device")
    }

    ListView {
        id: list
        objectName: "networkList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: tab.count > 0 || tab.pageState.isScanning
        clip: true
        leftMargin: Spacing.large
        rightMargin: Spacing.large
        bottomMargin: Spacing.large
        spacing: Spacing.small
        model: tab.pageState.networks
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Networks")
        ScrollIndicator.vertical: ScrollIndicator {}
        delegate: WiFiNetworkTile {
            required property wifiNetwork modelData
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
            iconName: tab.result === NetworkStatusPageState.NoAdapter || tab.result === NetworkStatusPageState.TimedOut
                      ? "wifi_off" : "wifi_find"
            title: {
                switch (tab.result) {
                case NetworkStatusPageState.Found: return qsTr("No networks found")
                case NetworkStatusPageState.NoAdapter: return qsTr("No Wi-Fi adapter found")
                case NetworkStatusPageState.TimedOut: return qsTr("Wi-Fi scan timed out")
                default: return qsTr("No networks scanned yet")
                }
            }
            hint: {
                switch (tab.result) {
                case NetworkStatusPageState.Found: return qsTr("No Wi-Fi networks are in range of this device.")
                case NetworkStatusPageState.NoAdapter: return qsTr("This device has no Wi-Fi adapter to scan with.")
                case NetworkStatusPageState.TimedOut: return qsTr("NetworkManager did not answer in time. Try again.")
                default: return qsTr("Scan to discover nearby WiFi networks")
                }
            }
        }
    }
}
