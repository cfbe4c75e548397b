import QtQuick
import QtQuick.Controls
import Ostrel

// An icon button of the network screen's header band: a white icon on a
// translucent white rounded square, named by its tooltip. While `busy` it
// takes no action.
AbstractButton {
    id: button
    required property string iconName
    required property string tooltip
    property bool busy: false

    signal activated()

    implicitWidth: 44
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    ToolTip.text: tooltip
    ToolTip.visible: hovered
    ToolTip.delay: 500
    onClicked: if (!busy) activated()

    background: Rectangle {
        radius: 12
        color: Theme.whiteAlpha(button.pressed && !button.busy ? 0.3
               : button.hovered || button.visualFocus ? 0.2 : 20 / 255)
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.white
    }
    contentItem: Item {
        Icon { anchors.centerIn: parent; name: button.iconName; size: 22; color: Theme.white }
    }
}
