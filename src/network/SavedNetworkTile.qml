import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// One saved network: name, security and band, an auto-connect mark and a
// menu with "View Details" and "Forget". Tapping the row opens its details.
ItemDelegate {
    id: tile
    required property savedWiFiNetwork network
    required property int index

    signal forgetRequested()

    implicitHeight: Math.max(72, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Spacing.large
    rightPadding: Spacing.small
    topPadding: Spacing.medium
    bottomPadding: Spacing.medium
    Accessible.role: Accessible.Button
    Accessible.name: network.ssid
    // The tile reads its texts itself; the texts inside are not read again.
    Accessible.description: details.text

    background: Item {
        Shadow { anchors.fill: surface; cornerRadius: 12; blur: 6; offsetY: 2; strength: 0.12 }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 12
            color: tile.down ? Theme.surfaceContainerHigh : tile.hovered || tile.visualFocus
                              ? Theme.surfaceContainer : Theme.surfaceContainerLow
            border.width: tile.visualFocus ? 2 : 0
            border.color: Theme.brandEmerald
        }
    }

    contentItem: RowLayout {
        id: row
        spacing: Spacing.large

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 10
            color: Theme.withAlpha(Theme.brandEmerald, 25 / 255)
            Icon { anchors.centerIn: parent; name: "wifi"; color: Theme.brandEmerald }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Spacing.xxsmall
            AppText {
                objectName: "networkName"
                Layout.fillWidth: true
                Accessible.ignored: true
                text: DisplayText.revealed(tile.network.ssid)
                verbatim: true
                role: TextScale.Subtitle
                elide: Text.ElideRight
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: details.implicitHeight
                AppText {
                    id: details
                    Accessible.ignored: true
                    width: Math.min(implicitWidth, parent.width - (autoMark.visible ? autoMark.width + 8 : 0))
                    text: tile.network.security + "  \u2022  " + tile.network.frequency
                    verbatim: true
                    color: Theme.onSurfaceVariant
                    role: TextScale.BodySmall
                    elide: Text.ElideRight
                }
                Icon {
                    id: autoMark
                    objectName: "autoConnectMark"
                    anchors.left: details.right
                    anchors.leftMargin: Spacing.small
                    anchors.verticalCenter: details.verticalCenter
                    visible: tile.network.autoConnect
                    name: "autorenew"
                    size: 14
                    color: Theme.brandEmerald
                }
            }
        }
        ToolButton {
            id: menuButton
            objectName: "menuButton"
            Accessible.name: qsTr("More options for %1").arg(tile.network.ssid)
            ToolTip.text: qsTr("More options")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            contentItem: Icon { name: "more_vert"; color: Theme.onSurfaceVariant }
            onClicked: menu.open()

            AppMenu {
                id: menu
                objectName: "tileMenu"
                y: menuButton.height
                MenuItem {
                    objectName: "viewDetailsItem"
                    text: qsTr("View Details")
                    implicitHeight: 48
                    Accessible.name: text
                    contentItem: RowLayout {
                        spacing: Spacing.medium
                        Icon { name: "info"; size: 20; color: Theme.onSurfaceVariant }
                        AppText { Layout.fillWidth: true; text: qsTr("View Details") }
                    }
                    onTriggered: tile.clicked()
                }
                MenuItem {
                    objectName: "forgetItem"
                    text: qsTr("Forget")
                    implicitHeight: 48
                    Accessible.name: text
                    contentItem: RowLayout {
                        spacing: Spacing.medium
                        Icon { name: "delete"; size: 20; color: Theme.error }
                        AppText { Layout.fillWidth: true; text: qsTr("Forget"); color: Theme.error }
                    }
                    onTriggered: tile.forgetRequested()
                }
            }
        }
    }
}
