import QtQuick
import QtQuick.Controls
import Ostrel

// A filled (raised) text button drawn without shaders. Material's own filled
// button draws its elevation with a layer effect, and the software renderer
// drops that layer together with the button's fill, leaving its text on
// nothing. With `busy` a spinner stands in place of the text.
Button {
    id: button
    property color fillColor: Theme.primary
    property color textColor: Theme.onPrimary
    property bool busy: false

    Accessible.name: text
    hoverEnabled: true

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 36
        radius: 2
        color: button.enabled ? button.fillColor : Theme.withAlpha(Theme.onSurface, 0.12)

        // Hover and press tint the fill with its text colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: button.enabled
            color: Theme.withAlpha(button.textColor, button.down ? 0.16 : button.hovered || button.visualFocus ? 0.08 : 0)
        }
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        AppText {
            id: label
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            font: button.font
            color: button.enabled ? button.textColor : Theme.withAlpha(Theme.onSurface, 0.38)
            // The button itself carries the name.
            Accessible.ignored: true
        }
        Spinner {
            objectName: button.objectName.length > 0 ? button.objectName + "Spinner" : ""
            anchors.centerIn: parent
            visible: button.busy
            width: 20
            height: 20
            strokeWidth: 2.5
            color: button.enabled ? button.textColor : Theme.onSurfaceVariant
        }
    }
}
