import QtQuick
import QtQuick.Layouts
import Ostrel

// One section of the security center: a card with a heading (gradient icon
// square, title, subtitle), an accent line and the section's tiles, with a
// divider between each two neighbours.
//
//   SectionCard {
//       title: "Account Security"; subtitle: "..."; iconName: "shield"
//       SecurityTile { ... }
//       SecurityTile { ... }
//   }
Item {
    id: card
    required property string title
    required property string subtitle
    required property string iconName
    property bool iconOutlined: true
    default property list<Item> tiles

    readonly property real padding: Spacing.large
    readonly property real dividerHeight: 24

    implicitHeight: frame.height
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    // The tiles are all assigned once the card is complete.
    Component.onCompleted: tileRepeater.model = SecurityRules.insertDividers(tileArray())

    function tileArray(): var {
        const result = []
        for (let i = 0; i < tiles.length; ++i)
            result.push(tiles[i])
        return result
    }

    Shadow {
        anchors.fill: frame
        cornerRadius: frame.radius
        blur: 10
        offsetY: 4
        strength: 10 / 255
        color: Theme.brandEmerald
    }

    Rectangle {
        id: frame
        width: parent.width
        height: content.implicitHeight + 2 * card.padding
        radius: 20
        color: Theme.surfaceContainerLow
        border.width: 1
        border.color: Theme.withAlpha(Theme.brandEmerald, 30 / 255)

        ColumnLayout {
            id: content
            x: card.padding
            y: card.padding
            width: parent.width - 2 * card.padding
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Spacing.medium

                RoundedGradientBox {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 12
                    startColor: Theme.brandEmerald
                    endColor: Theme.brandGreen
                    Icon {
                        anchors.centerIn: parent
                        name: card.iconName
                        outlined: card.iconOutlined
                        size: 20
                        color: Theme.white
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Spacing.tiny
                    AppText {
                        objectName: "sectionTitle"
                        Layout.fillWidth: true
                        heading: true
                        text: card.title
                        wrapMode: Text.Wrap
                        role: TextScale.Subtitle
                        font.weight: Font.Bold
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: card.subtitle
                        wrapMode: Text.Wrap
                        role: TextScale.Caption
                        color: Theme.dark ? Theme.onSurfaceVariant : Theme.grey600
                    }
                }
            }

            // The accent line fades out towards the right.
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: Spacing.large
                Layout.preferredHeight: 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Theme.withAlpha(Theme.brandEmerald, 100 / 255) }
                    GradientStop { position: 0.5; color: Theme.withAlpha(Theme.brandGreen, 50 / 255) }
                    GradientStop { position: 1.0; color: Theme.transparent }
                }
            }

            Column {
                id: tileColumn
                Layout.fillWidth: true
                Layout.topMargin: Spacing.medium

                Repeater {
                    id: tileRepeater

                    // A tile, moved in here, or (null) the divider between two.
                    delegate: Item {
                        id: slot
                        required property Item modelData
                        readonly property bool isDivider: modelData === null
                        width: tileColumn.width
                        height: isDivider ? card.dividerHeight : (modelData ? modelData.implicitHeight : 0)

                        Component.onCompleted: {
                            if (isDivider)
                                return
                            modelData.parent = slot
                            modelData.width = Qt.binding(() => slot.width)
                        }

                        Rectangle {
                            visible: slot.isDivider
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: Theme.dark ? Theme.outlineVariant : Theme.withAlpha(Theme.grey300, 0.55)
                        }
                    }
                }
            }
        }
    }
}
