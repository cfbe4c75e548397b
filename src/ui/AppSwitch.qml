import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Ostrel

// Material's switch, with the raised thumb's shadow drawn by Elevation (the
// shared Shadow) instead of the style's shader layer, under which the software
// renderer drew no thumb at all: the same look under both renderers.
Switch {
    id: control

    indicator: SwitchIndicator {
        id: switchIndicator
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding) : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        control: control
        // No shader layer on the thumb; its shadow is the Elevation below.
        Material.elevation: 0

        Elevation {
            // Under the thumb, above the track.
            parent: switchIndicator.handle
            z: -1
            anchors.fill: parent
            cornerRadius: width / 2
            elevation: 1
        }

        Ripple {
            x: parent.handle.x + parent.handle.width / 2 - width / 2
            y: parent.handle.y + parent.handle.height / 2 - height / 2
            width: 28
            height: 28
            pressed: control.pressed
            active: enabled && (control.down || control.visualFocus || control.hovered)
            color: control.checked ? control.Material.highlightedRippleColor : control.Material.rippleColor
        }
    }
}
