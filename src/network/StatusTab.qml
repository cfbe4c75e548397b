import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The Status tab: the live network card, the current figures with tips, and
// "Refresh Status" (busy while the service measures).
Flickable {
    id: tab
    required property NetworkStatusPageState pageState
    readonly property bool testing: NetworkService.isTestingSpeed

    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: tab.width - 48
        spacing: 0

        NetworkStatusWidget {
            objectName: "statusWidget"
            Layout.fillWidth: true
            wifiNetwork: tab.pageState.connectedNetwork
            wifiUnknownReason: {
                switch (tab.pageState.connectionState) {
                case NetworkStatusPageState.NetworkManagerMissing: return qsTr("NetworkManager is not running: the Wi-Fi network is unknown")
                case NetworkStatusPageState.Unreadable: return qsTr("NetworkManager did not say which Wi-Fi network this is")
                default: return ""
                }
            }
        }
        InfoCard {
            objectName: "infoCard"
            Layout.fillWidth: true
            Layout.topMargin: Spacing.xxlarge
            status: NetworkService.currentStatus
        }
        ActionButton {
            objectName: "refreshStatusButton"
            Layout.fillWidth: true
            Layout.topMargin: Spacing.large
            text: qsTr("Refresh Status")
            iconName: "refresh"
            filled: true
            busy: tab.testing
            verticalPadding: Spacing.mediumLarge
            onActivated: tab.pageState.refresh()
        }
    }
}
