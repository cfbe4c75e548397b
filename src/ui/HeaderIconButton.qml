import QtQuick
import QtQuick.Controls
import Ostrel

// An icon button of a screen's header band: a white icon on a translucent
// white rounded square, named by its tooltip. While `busy` it takes no action:
// listen to `activated` rather than `clicked` where that matters.
AbstractButton {
    id: button
    required property string iconName
    required property string tooltip
    // The square's white at rest (a screen's design may give its own).
    property real restAlpha: 20 / 255
    property bool busy: false

    signal activated()
    onClicked: if (!busy) activated()

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    ToolTip.visible: hovered && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 500

    background: Rectangle {
        radius: Radius.button
        color: Theme.whiteAlpha(button.pressed && !button.busy ? 0.3
                                : button.hovered || button.visualFocus ? 0.2 : button.restAlpha)
    }
    contentItem: Item {
        Icon { anchors.centerIn: parent; name: button.iconName; size: 22; color: Theme.white }
    }
}
