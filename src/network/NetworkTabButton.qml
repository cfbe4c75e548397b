import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// One tab of the network screen's strip: an icon and a label; the selected
// tab is a filled emerald rounded rectangle with white text.
TabButton {
    id: tab
    required property string iconName
    readonly property color foreground: checked ? Theme.white : Theme.brandEmerald

    implicitHeight: 40
    padding: 0
    Accessible.role: Accessible.PageTab
    Accessible.name: text

    background: Rectangle {
        radius: Radius.button
        color: tab.checked ? Theme.brandEmerald : Theme.transparent
        border.width: tab.visualFocus ? 2 : 0
        border.color: tab.checked ? Theme.white : Theme.brandEmerald
    }
    contentItem: Item {
        RowLayout {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 8)
            spacing: Spacing.xsmall
            Icon { name: tab.iconName; size: 18; color: tab.foreground }
            AppText {
                Layout.fillWidth: true
                // The tab reads its text itself.
                Accessible.ignored: true
                text: tab.text
                color: tab.foreground
                role: TextScale.BodySmall
                font.weight: tab.checked ? Font.DemiBold : Font.Medium
                elide: Text.ElideRight
            }
        }
    }
}
