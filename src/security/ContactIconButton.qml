import QtQuick
import QtQuick.Controls
import Ostrel

// An icon button acting on one contact, named "{label} {contact}" for
// assistive technology and tooltipped with its label.
ToolButton {
    id: button
    required property string iconName
    required property string label
    required property string contactName

    implicitWidth: 40
    implicitHeight: 40
    Accessible.name: label + " " + contactName
    ToolTip.visible: hovered || visualFocus
    ToolTip.text: label
    ToolTip.delay: 500

    contentItem: Item {
        Icon { anchors.centerIn: parent; name: button.iconName; size: 20; color: Theme.primary }
    }
}
