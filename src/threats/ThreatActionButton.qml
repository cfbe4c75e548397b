import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Ostrel

// A rounded action button with an icon: outlined (text and border in
// `accent`) or filled (white text on `accent`).
AbstractButton {
    id: button
    required property string iconName
    required property color accent
    property bool filled: false
    property real radius: 12

    implicitHeight: 48
    implicitWidth: row.implicitWidth + 32
    hoverEnabled: true
    Accessible.name: text

    background: Rectangle {
        radius: button.radius
        color: button.filled ? button.accent : Theme.transparent
        border.width: button.filled ? 0 : 1.5
        border.color: button.accent
        Ripple {
            anchors.fill: parent
            clipRadius: button.radius
            pressed: button.pressed
            anchor: button
            active: button.down || button.visualFocus || button.hovered
            color: button.filled ? Theme.whiteAlpha(0.2) : Theme.withAlpha(button.accent, 0.12)
        }
    }
    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            Icon {
                name: button.iconName
                size: 20
                color: button.filled ? Theme.white : button.accent
            }
            AppText {
                Accessible.ignored: true
                Layout.fillWidth: true
                text: button.text
                textFormat: Text.PlainText
                color: button.filled ? Theme.white : button.accent
                font.pixelSize: 14
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }
}
