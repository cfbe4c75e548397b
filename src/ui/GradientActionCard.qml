import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// A tappable card filled with a left-to-right two-colour gradient under a soft
// shadow: an icon in a translucent square, a title over a subtitle, and a
// forward arrow in a small translucent circle. The whole card is one tap
// target with an ink ripple clipped to its rounded shape.
AbstractButton {
    id: card

    property string iconName
    property bool iconOutlined: false
    property string title
    property string subtitle
    property list<color> gradientColors: [Theme.brandEmerald, Theme.brandGreen]
    property real radius: Radius.card
    property real titleSize: TextScale.subtitle
    property real subtitleSize: TextScale.bodySmall
    property real subtitleLineHeight: 1.2
    property real subtitleOpacity: 0.85

    implicitHeight: Math.max(96, content.implicitHeight + 40)
    padding: Spacing.xlarge
    Accessible.name: title
    Accessible.description: subtitle
    hoverEnabled: true

    background: Item {
        Shadow {
            anchors.fill: shape
            anchors.topMargin: 6
            blur: 10
            offsetY: 0
            cornerRadius: card.radius
            strength: 0.16
        }
        Rectangle {
            id: shape
            anchors.fill: parent
            radius: card.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: card.gradientColors[0] }
                GradientStop { position: 1; color: card.gradientColors[1] }
            }
        }
        InkRipple {
            control: card
            radius: card.radius
            color: Theme.whiteAlpha(0.18)
        }
    }

    contentItem: RowLayout {
        id: content
        spacing: Spacing.large

        Rectangle {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            Layout.alignment: Qt.AlignVCenter
            radius: Radius.iconBox
            color: Theme.whiteAlpha(0.2)
            Icon {
                anchors.centerIn: parent
                name: card.iconName
                outlined: card.iconOutlined
                size: 28
                color: Theme.white
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Spacing.xxsmall
            AppText {
                Accessible.ignored: true
                Layout.fillWidth: true
                text: card.title
                color: Theme.white
                font.pixelSize: card.titleSize
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            AppText {
                Accessible.ignored: true
                Layout.fillWidth: true
                text: card.subtitle
                color: Theme.whiteAlpha(card.subtitleOpacity)
                font.pixelSize: card.subtitleSize
                lineHeight: card.subtitleLineHeight
                wrapMode: Text.Wrap
            }
        }

        Rectangle {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            Layout.alignment: Qt.AlignVCenter
            radius: 16
            color: Theme.whiteAlpha(0.2)
            Icon {
                anchors.centerIn: parent
                name: "arrow_forward"
                size: 18
                color: Theme.white
            }
        }
    }
}
