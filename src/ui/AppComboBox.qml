import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Ostrel

// Material's drop-down, with its raised box and the raised sheet of its list
// drawn by Elevation (the shared Shadow) instead of the style's shader layer,
// which the software renderer cannot draw: the same look under both renderers.
// It tells assistive technology its current value. Everything else is the style's.
ComboBox {
    id: control

    // Qt reports a drop-down's name but not what is chosen in it: the chosen
    // item's text is its description, so a screen reader says both.
    Accessible.description: displayText

    background: Item {
        implicitWidth: 120
        implicitHeight: control.Material.buttonHeight

        Elevation {
            anchors.fill: parent
            cornerRadius: box.radius
            elevation: control.flat ? 0 : control.pressed ? 8 : 2
            visible: control.enabled && !control.editable && control.Material.background.a > 0 && elevation > 0
        }

        Rectangle {
            id: box
            anchors.fill: parent
            radius: control.flat ? 0 : 2
            color: !control.editable ? control.Material.dialogColor : Theme.transparent

            Rectangle {
                visible: control.editable
                y: control.baselineOffset
                width: parent.width
                height: control.activeFocus ? 2 : 1
                color: control.editable && control.activeFocus ? control.Material.accentColor : control.Material.hintTextColor
            }

            Ripple {
                clip: control.flat
                clipRadius: control.flat ? 0 : 2
                x: control.editable && control.indicator ? control.indicator.x : 0
                width: control.editable && control.indicator ? control.indicator.width : parent.width
                height: parent.height
                pressed: control.pressed
                anchor: control.editable && control.indicator ? control.indicator : control
                active: enabled && (control.pressed || control.visualFocus || control.hovered)
                color: control.Material.rippleColor
            }
        }
    }

    popup.background: Item {
        Elevation {
            anchors.fill: parent
            cornerRadius: sheet.radius
            elevation: 8
            visible: control.enabled
        }
        Rectangle {
            id: sheet
            anchors.fill: parent
            radius: 2
            color: control.popup.Material.dialogColor
        }
    }
}
