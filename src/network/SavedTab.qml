import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The Saved tab: the saved networks (or a notice when there are none) under
// the "Add Network" floating button.
Item {
    id: tab
    required property NetworkStatusPageState pageState
    readonly property int count: pageState.savedNetworks.length

    signal detailsRequested(var network)
    signal forgetRequested(int index, var network)
    signal addRequested()

    ListView {
        id: list
        objectName: "savedList"
        anchors.fill: parent
        visible: tab.count > 0
        clip: true
        leftMargin: Spacing.large
        rightMargin: Spacing.large
        topMargin: Spacing.large
        bottomMargin: 80
        spacing: Spacing.small
        model: tab.pageState.savedNetworks
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Saved networks")
        ScrollIndicator.vertical: ScrollIndicator {}
        delegate: SavedNetworkTile {
            required property savedWiFiNetwork modelData
            objectName: "savedTile" + index
            width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
            network: modelData
            onClicked: tab.detailsRequested(modelData)
            onForgetRequested: tab.forgetRequested(index, modelData)
        }
    }

    NetworkEmptyState {
        objectName: "savedEmptyState"
        visible: tab.count === 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        iconName: "wifi_off"
        title: qsTr("No saved networks")
        hint: qsTr("Tap + to add a network manually")
    }

    ActionButton {
        objectName: "addNetworkButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Spacing.large
        radius: Radius.card
        elevated: true
        implicitHeight: 56
        text: qsTr("Add Network")
        iconName: "add"
        filled: true
        onActivated: tab.addRequested()
    }
}
