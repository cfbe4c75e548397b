import QtQuick
import QtQuick.Controls
import Ostrel

// An icon button for the scan screen's header band: a white icon on a
// translucent white rounded square, with a tooltip that also names it.
AbstractButton {
    id: button
    property string iconName
    property string tooltip

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    Accessible.name: tooltip
    ToolTip.visible: hovered && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 500

    background: Rectangle {
        radius: 12
        color: Theme.whiteAlpha(button.pressed ? 0.32 : button.hovered ? 0.26 : 0.2)
    }
    contentItem: Item {
        Icon { anchors.centerIn: parent; name: button.iconName; size: 22; color: Theme.white }
    }
}
