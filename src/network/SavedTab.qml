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
    readonly property bool loading: pageState.savedLoading

    signal detailsRequested(var network)
    signal forgetRequested(int index, var network)
    signal addRequested()

    SampleNotice {
        id: sampleNotice
        objectName: "savedSampleNotice"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Spacing.large
        anchors.rightMargin: Spacing.large
        anchors.topMargin: visible ? Spacing.medium : 0
        height: visible ? implicitHeight : 0
        visible: tab.pageState.savedSimulated && !tab.loading && tab.count > 0
        text: qsTr("Sample networks, not this device's saved networks")
    }

    Spinner {
        objectName: "savedLoading"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: tab.loading
        running: visible
        color: Theme.primary
    }

    ListView {
        id: list
        objectName: "savedList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: sampleNotice.bottom
        anchors.bottom: parent.bottom
        visible: tab.count > 0 && !tab.loading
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
        visible: tab.count === 0 && !tab.loading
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
