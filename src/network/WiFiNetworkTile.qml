import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// One scanned network: signal bars, the name with its connected and padlock
// markers, security, band and channel, and a chevron. Tapping opens it.
ItemDelegate {
    id: tile
    required property wifiNetwork network
    readonly property string displayName: network.isHidden ? qsTr("[Hidden]") : DisplayText.revealed(network.ssid)

    implicitHeight: Math.max(72, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Spacing.large
    rightPadding: Spacing.medium
    topPadding: Spacing.medium
    bottomPadding: Spacing.medium
    Accessible.role: Accessible.Button
    Accessible.name: displayName
    Accessible.description: subtitle.text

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

        SignalIcon {
            objectName: "signalIcon"
            signalStrength: tile.network.signalStrength
            size: 24
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Spacing.xxsmall
            // The name, cut to leave room for its markers right after it.
            Item {
                Layout.fillWidth: true
                implicitHeight: nameText.implicitHeight
                AppText {
                    id: nameText
                    objectName: "networkName"
                    Accessible.ignored: true
                    width: Math.min(implicitWidth, parent.width - marks.width - marks.anchors.leftMargin)
                    text: tile.displayName
                    verbatim: true
                    role: TextScale.Subtitle
                    font.italic: tile.network.isHidden
                    font.weight: tile.network.isConnected ? Font.Bold : Font.Normal
                    elide: Text.ElideRight
                }
                Row {
                    id: marks
                    anchors.left: nameText.right
                    anchors.leftMargin: Spacing.xsmall
                    anchors.verticalCenter: nameText.verticalCenter
                    spacing: Spacing.xxsmall
                    Icon {
                        objectName: "connectedMark"
                        visible: tile.network.isConnected
                        name: "check_circle"
                        size: 18
                        color: Theme.brandEmerald
                    }
                    Icon {
                        objectName: "lockMark"
                        visible: tile.network.security !== "Open"
                        name: "lock"
                        size: 16
                        color: Theme.outline
                    }
                }
            }
            AppText {
                id: subtitle
                objectName: "networkSubtitle"
                Accessible.ignored: true
                Layout.fillWidth: true
                text: tile.network.security + "  \u2022  " + NetworkRules.bandText(tile.network.frequency)
                      + "  \u2022  " + qsTr("Ch %1").arg(NetworkRules.channelText(tile.network.channel))
                verbatim: true
                color: Theme.onSurfaceVariant
                role: TextScale.BodySmall
                elide: Text.ElideRight
            }
        }
        Icon { name: "chevron_right"; color: Theme.outline }
    }
}
