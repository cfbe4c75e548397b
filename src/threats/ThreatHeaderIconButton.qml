import QtQuick
import QtQuick.Controls
import Ostrel

// An icon button of the threat screen's header: a white icon on a translucent
// white rounded square, with a tooltip.
AbstractButton {
    id: button
    required property string iconName
    required property string tooltip

    implicitWidth: 44
    implicitHeight: 44
    hoverEnabled: true
    Accessible.name: tooltip
    ToolTip.text: tooltip
    ToolTip.visible: hovered
    ToolTip.delay: 500

    background: Rectangle {
        radius: 12
        color: Theme.whiteAlpha(button.pressed ? 0.25 : button.hovered ? 0.18 : 25 / 255)
    }
    contentItem: Item {
        Icon { anchors.centerIn: parent; name: button.iconName; color: Theme.white }
    }
}
