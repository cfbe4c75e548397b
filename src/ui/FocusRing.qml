import QtQuick
import QtQuick.Templates as T
import Ostrel

// The keyboard focus indicator of a window: a ring around whichever control
// holds the focus from the keyboard (Tab, Shift+Tab, the arrow keys of a
// list), dark on light and light on dark, with a thin halo in the opposite
// tone so it shows on the brand band as well. One per window, given an item
// that stays in it (the ring itself moves from control to control):
//
//   FocusRing { scope: root.contentItem }
Rectangle {
    id: ring
    required property Item scope
    // Only controls tell focus from the keyboard apart from other focus.
    readonly property T.Control target: scope.Window.activeFocusItem as T.Control
    readonly property bool shown: target !== null && target.visualFocus
    readonly property real gap: 3

    objectName: "focusRing"
    parent: shown ? target : null
    visible: shown
    z: 1000
    x: -gap
    y: -gap
    width: parent ? parent.width + 2 * gap : 0
    height: parent ? parent.height + 2 * gap : 0
    radius: shown ? ring.cornerOf(target) + gap : 0
    color: Theme.transparent
    border.width: 2
    border.color: Theme.onSurface

    // A control's rounding: its own where it has one, else its background's.
    function cornerOf(control: T.Control): real {
        const button = control as ActionButton
        if (button)
            return button.radius
        const card = control as GradientActionCard
        if (card)
            return card.radius
        const surface = control.background as Rectangle
        if (surface)
            return surface.radius
        return 4
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: Theme.transparent
        border.width: 1
        border.color: Theme.surface
    }
}
