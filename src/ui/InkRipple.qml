import QtQuick
import QtQuick.Templates as T
import Ostrel

// The ink of a control drawn by the app: a tint while it is hovered, focused
// or held, and a circle of ink that spreads from the point pressed, within
// the control's rounded shape. Drawn from a plain rectangle and a shared disc
// image: the style's own ripple draws at the window's top-left corner under
// the software renderer.
//
//   background: Rectangle { radius: 16; InkRipple { control: card; radius: 16; color: ... } }
Item {
    id: ink
    required property T.AbstractButton control
    property real radius: 0
    property color color
    // No ink while the control takes no action (for example while it is busy).
    property bool inert: false

    readonly property bool held: control.pressed && !inert

    anchors.fill: parent
    clip: true
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: ink.radius
        color: ink.color
        opacity: !ink.inert && (ink.held || ink.control.hovered || ink.control.visualFocus) ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Durations.quick } }
    }

    // The spreading circle, twice the control's diagonal when grown: a shared
    // small disc scaled up, since a Rectangle that round would hold an image of
    // its full size under the software renderer.
    Image {
        id: wave
        readonly property real reach: 2 * Math.sqrt(ink.width * ink.width + ink.height * ink.height)
        width: reach
        height: reach
        source: ShapeImages.disc(ink.color)
        smooth: true
        opacity: 0
        scale: 0
        // Inside the rounded shape only: a square clip would show ink in the corners.
        visible: (ink.radius === 0 || scale < 1) && opacity > 0

        function spread(x: real, y: real) {
            wave.x = x - reach / 2
            wave.y = y - reach / 2
            fade.stop()
            grow.restart()
        }
    }

    NumberAnimation {
        id: grow
        target: wave
        property: "scale"
        from: 0.05
        to: 1
        duration: Durations.rippleGrow
        easing.type: Easing.OutQuad
        onStarted: wave.opacity = 1
    }
    NumberAnimation {
        id: fade
        target: wave
        property: "opacity"
        to: 0
        duration: Durations.rippleFade
    }

    onHeldChanged: {
        if (held)
            wave.spread(control.pressX, control.pressY)
        else
            fade.restart()
    }
}
