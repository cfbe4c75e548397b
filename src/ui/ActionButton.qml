import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Ostrel

// The app's one button shape: a rounded action button with an icon, outlined
// (text and border in `accent`) or filled (`textColor` on `accent`, by
// default the colour that reads on it). Drawn without the style's elevation,
// so it looks the same under every renderer.
AbstractButton {
    id: button
    required property string iconName
    required property color accent
    property bool filled: false
    property color textColor: Theme.onColor(accent)
    property real radius: 12
    readonly property color contentColor: !enabled ? Theme.withAlpha(Theme.onSurface, 0.38)
                                          : filled ? textColor : accent

    implicitHeight: 48
    implicitWidth: row.implicitWidth + 32
    hoverEnabled: true
    Accessible.name: text

    background: Rectangle {
        radius: button.radius
        color: !button.filled ? Theme.transparent
               : button.enabled ? button.accent : Theme.withAlpha(Theme.onSurface, 0.12)
        border.width: button.filled ? 0 : 1.5
        border.color: button.enabled ? button.accent : Theme.withAlpha(Theme.onSurface, 0.12)
        Ripple {
            anchors.fill: parent
            clipRadius: button.radius
            pressed: button.pressed
            anchor: button
            active: button.down || button.visualFocus || button.hovered
            color: Theme.withAlpha(button.filled ? button.textColor : button.accent, 0.12)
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
                color: button.contentColor
            }
            AppText {
                Layout.fillWidth: true
                text: button.text
                textFormat: Text.PlainText
                color: button.contentColor
                font.pixelSize: 14
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }
}
