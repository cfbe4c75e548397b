import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// A text button with an icon for the brand header band: white text on a
// translucent white rounded background ("Back", "Restart", "Skip").
AbstractButton {
    id: button
    property string iconName

    implicitHeight: 36
    implicitWidth: row.implicitWidth + 24
    Accessible.name: text
    hoverEnabled: true

    background: Rectangle {
        radius: Radius.button
        color: Theme.whiteAlpha(button.pressed ? 0.32 : button.hovered ? 0.26 : 0.2)
    }

    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Spacing.xsmall
            Icon { name: button.iconName; size: 18; color: Theme.white }
            AppText {
                Accessible.ignored: true
                text: button.text
                color: Theme.white
                font.weight: Font.Medium
            }
        }
    }
}
