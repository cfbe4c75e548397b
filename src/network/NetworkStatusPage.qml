import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The network status screen: a header band with the speed-test button, and
// three tabs: the live status with current figures, the Wi-Fi scan, and the
// saved networks of this visit.
Page {
    id: page
    objectName: "networkStatusPage"

    readonly property alias pageState: networkState
    readonly property bool canGoBack: StackView.view !== null && StackView.view.depth > 1
    readonly property bool testing: NetworkService.isTestingSpeed
    property alias currentTab: tabBar.currentIndex

    function runSpeedTest() {
        if (networkState.runSpeedTest())
            speedTestDialog.open()
    }

    function showNetworkDetails(network: wifiNetwork) {
        networkSheet.show(network, networkState.savedNetworkFor(network.ssid))
    }

    function showSavedNetworkDetails(network: savedWiFiNetwork) {
        savedSheet.show(network)
    }

    function showAddNetworkDialog() {
        addSheet.open()
    }

    function deleteSavedNetwork(index: int, network: savedWiFiNetwork) {
        forgetDialog.index = index
        forgetDialog.ssid = network.ssid
        forgetDialog.open()
    }

    // The screen leaves: flows still waiting end without touching it.
    function leave() {
        networkState.close()
        for (const popup of [speedTestDialog, forgetDialog, networkSheet, savedSheet, addSheet, shareCodeDialog])
            popup.close()
    }

    StackView.onRemoved: leave()
    Component.onDestruction: networkState.close()

    NetworkStatusPageState {
        id: networkState
        onSpeedTestFinished: speedTestDialog.close()
        onPasswordNeeded: network => addSheet.askPassword(network)
        onPasswordRevealed: (path, password) => savedSheet.reveal(path, password)
        onPasswordRefused: path => savedSheet.refused(path)
        onSavedNetworksChanged: savedSheet.follow(networkState.savedNetworks)
        Component.onCompleted: {
            loadSavedNetworks()
            readConnection()
        }
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    BrandScaffold {
        id: scaffold
        anchors.fill: parent
        headerGap: 11.5

        header: ColumnLayout {
            anchors.fill: parent
            spacing: Spacing.small

            RowLayout {
                Layout.fillWidth: true
                BackButton {
                    page: page
                    visible: page.canGoBack
                    onBack: page.StackView.view.pop()
                }
                Item { Layout.fillWidth: true; implicitHeight: 44 }
                HeaderIconButton {
                    objectName: "speedTestButton"
                    iconName: "speed"
                    tooltip: qsTr("Run Speed Test")
                    busy: page.testing
                    onActivated: page.runSpeedTest()
                }
            }
            Item { Layout.fillHeight: true }
            RowLayout {
                Layout.fillWidth: true
                spacing: Spacing.medium
                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: Radius.iconBox
                    color: Theme.whiteAlpha(30 / 255)
                    Icon { anchors.centerIn: parent; name: "network_check"; size: 28; color: Theme.white }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Spacing.tiny
                    AppText {
                        objectName: "title"
                        Layout.fillWidth: true
                        text: qsTr("Network Status")
                        heading: true
                        color: Theme.white
                        role: TextScale.TitleLarge
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "subtitle"
                        Layout.fillWidth: true
                        text: networkState.isScanning ? qsTr("Scanning networks...") : qsTr("Monitor your connection")
                        color: Theme.whiteAlpha(200 / 255)
                        role: TextScale.BodySmall
                        elide: Text.ElideRight
                    }
                }
            }
        }

        // The tabs and their pages keep to the content column, under the header.
        ColumnLayout {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, scaffold.columnWidth + 32)
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: Spacing.xlarge
                Layout.leftMargin: Spacing.large
                Layout.rightMargin: Spacing.large
                implicitHeight: tabBar.implicitHeight + 8
                radius: Radius.card
                color: Theme.withAlpha(Theme.brandEmerald, 20 / 255)

                TabBar {
                    id: tabBar
                    objectName: "tabBar"
                    anchors.fill: parent
                    anchors.margins: Spacing.xxsmall
                    spacing: Spacing.xxsmall
                    currentIndex: pages.currentIndex
                    Accessible.name: qsTr("Network views")
                    background: Item {}
                    // The selected tab's own fill marks it; no indicator line.
                    contentItem: ListView {
                        model: tabBar.contentModel
                        currentIndex: tabBar.currentIndex
                        spacing: tabBar.spacing
                        orientation: ListView.Horizontal
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: false
                        highlightMoveDuration: 0
                    }
                    Keys.onLeftPressed: currentIndex = Math.max(0, currentIndex - 1)
                    Keys.onRightPressed: currentIndex = Math.min(count - 1, currentIndex + 1)

                    NetworkTabButton { objectName: "statusTabButton"; text: qsTr("Status"); iconName: "network_check" }
                    NetworkTabButton { objectName: "scanTabButton"; text: qsTr("Scan"); iconName: "wifi_find" }
                    NetworkTabButton { objectName: "savedTabButton"; text: qsTr("Saved"); iconName: "save" }
                }
            }

            SwipeView {
                id: pages
                objectName: "tabPages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: Spacing.small
                currentIndex: tabBar.currentIndex
                clip: true
                // A stop of the Tab chain, named by the tab it shows.
                Accessible.name: (tabBar.currentItem as NetworkTabButton)?.text ?? ""

                // Whether a page at `pageX`, `pageWidth` wide, lies at least partly
                // in view. A page out of view is hidden, so assistive technology
                // does not read the tabs beside the current one and Tab does not
                // reach into them; while pages slide, both show.
                function shows(pageX: real, pageWidth: real): bool {
                    const left = (contentItem as ListView).contentX
                    return pageX + pageWidth > left + 0.5 && pageX < left + width - 0.5
                }

                StatusTab {
                    objectName: "statusTab"
                    visible: pages.shows(x, width)
                    pageState: networkState
                }
                ScanTab {
                    objectName: "scanTab"
                    visible: pages.shows(x, width)
                    pageState: networkState
                    onNetworkChosen: network => page.showNetworkDetails(network)
                }
                SavedTab {
                    objectName: "savedTab"
                    visible: pages.shows(x, width)
                    pageState: networkState
                    onDetailsRequested: network => page.showSavedNetworkDetails(network)
                    onForgetRequested: (index, network) => page.deleteSavedNetwork(index, network)
                    onAddRequested: page.showAddNetworkDialog()
                }
            }
        }
    }

    ProgressDialog {
        id: speedTestDialog
        objectName: "speedTestDialog"
        title: qsTr("Speed Test")
        message: qsTr("Testing network speed...")
        width: Math.min(parent ? parent.width - 48 : 320, 320)
        contentItem: ColumnLayout {
            spacing: Spacing.large
            Spinner {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                color: Theme.primary
                running: speedTestDialog.visible
            }
            AppText {
                Layout.fillWidth: true
                text: speedTestDialog.message
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.onSurfaceVariant
            }
        }
    }

    ConfirmDialog {
        id: forgetDialog
        objectName: "forgetDialog"
        property int index: -1
        property string ssid
        title: qsTr("Forget Network?")
        message: qsTr("Remove \"%1\" from saved networks? You will need to enter the password again to reconnect.").arg(DisplayText.revealed(ssid))
        confirmText: qsTr("Forget")
        destructive: true
        onConfirmed: networkState.forgetSavedNetwork(index, ssid)
    }

    NetworkDetailsSheet {
        id: networkSheet
        onConnectRequested: network => {
            close()
            networkState.connectToNetwork(network)
        }
        onCopyRequested: network => {
            networkState.copyNetworkInfo(network)
            close()
        }
    }

    SavedNetworkSheet {
        id: savedSheet
        onConnectRequested: network => {
            close()
            networkState.connectToSavedNetwork(network)
        }
        onShareRequested: network => {
            if (!savedSheet.systemProfile) {
                savedSheet.close()
                networkState.shareQrCode()
                return
            }
            if (!savedSheet.canShare) {
                networkState.showSnackBar(qsTr("Show the password first to share it"))
                return
            }
            const text = networkState.shareCodeText(network, savedSheet.password)
            savedSheet.close()
            if (text.length > 0)
                shareCodeDialog.show(network.ssid, text)
        }
        onCopyPasswordRequested: network => {
            if (savedSheet.systemProfile)
                networkState.copyRevealedPassword(savedSheet.password)
            else
                networkState.copyPassword(network)
        }
        onRevealRequested: network => networkState.revealPassword(network)
        onAutoConnectRequested: (network, autoConnect) => networkState.setAutoConnect(network, autoConnect)
    }

    AddNetworkSheet {
        id: addSheet
        pageState: networkState
    }

    ShareCodeDialog {
        id: shareCodeDialog
    }
}
