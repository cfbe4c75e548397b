import QtQuick
import QtQuick.Layouts
import Ostrel

// The look every card of the performance screen shares: a rounded card
// (radius 20) under a soft shadow, headed by an icon on a small gradient
// square, a bold title, an optional subtitle and an optional trailing item
// (`trailing`); the card's own content follows below the heading.
Item {
    id: card

    property string iconName
    property string title
    property string subtitle
    property color subtitleColor: Theme.outline
    property list<color> iconGradient: [Theme.brandEmerald, Theme.brandGreen]
    property real iconSize: 20
    property alias trailing: trailingSlot.data
    default property alias content: body.data
    readonly property real padding: Spacing.large

    implicitHeight: column.implicitHeight + 2 * padding
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Shadow {
        x: surface.x
        y: surface.y
        width: surface.width
        height: surface.height
        blur: 10
        offsetY: 4
        cornerRadius: surface.radius
        strength: 10 / 255
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 20
        color: Theme.surfaceContainerLow
    }

    // The rounded surface is antialiased, so the scene graph blends all of it
    // and draws everything underneath (page, panel, shadow) as well. Two plain
    // rectangles of the same colour over its interior, clear of the rounded
    // corners and the edge ramp, are opaque: the renderer then skips what lies
    // beneath them. They change no pixel.
    Rectangle {
        objectName: "opaqueInterior"
        x: 1
        y: surface.radius
        width: surface.width - 2
        height: Math.max(0, surface.height - 2 * surface.radius)
        antialiasing: false
        color: surface.color
    }
    Rectangle {
        objectName: "opaqueInterior"
        x: surface.radius
        y: 1
        width: Math.max(0, surface.width - 2 * surface.radius)
        height: surface.height - 2
        antialiasing: false
        color: surface.color
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: card.padding
        spacing: Spacing.large

        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.medium

            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignVCenter
                radius: 12
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: card.iconGradient[0] }
                    GradientStop { position: 1; color: card.iconGradient[1] }
                }
                Icon {
                    objectName: "cardIcon"
                    anchors.centerIn: parent
                    name: card.iconName
                    size: card.iconSize
                    color: Theme.white
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: Spacing.tiny
                AppText {
                    heading: true
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    text: card.title
                    color: Theme.onSurface
                    role: TextScale.Subtitle
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "cardSubtitle"
                    verbatim: true
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: card.subtitle
                    textFormat: Text.PlainText
                    color: card.subtitleColor
                    role: TextScale.Caption
                    elide: Text.ElideRight
                }
            }

            Item {
                id: trailingSlot
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: Spacing.large
        }
    }
}
