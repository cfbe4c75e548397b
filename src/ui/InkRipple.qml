import QtQuick
import QtQuick.Controls.Material.impl as MaterialImpl
import QtQuick.Templates as T

// The style's ink ripple for a control drawn by the app: fills the control's
// background, clipped to its corners. The one place that reaches into the
// style's private module.
//
//   background: Rectangle { radius: 16; InkRipple { control: card; radius: 16; color: ... } }
MaterialImpl.Ripple {
    required property T.AbstractButton control
    property real radius: 0
    // No ink while the control takes no action (for example while it is busy).
    property bool inert: false

    anchors.fill: parent
    clipRadius: radius
    anchor: control
    pressed: control.pressed && !inert
    active: (control.down || control.visualFocus || control.hovered) && !inert
}
