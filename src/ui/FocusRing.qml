import QtQuick
import Ostrel

// The keyboard focus indicator of a window: a ring around whichever control
// holds the focus from the keyboard (Tab, Shift+Tab, the arrow keys of a
// list), dark on light and light on dark, with a thin halo in the opposite
// tone so it shows on the brand band as well. One per window:
//
//   FocusRing { window: root }
Rectangle {
    id: ring
    required property QtObject window
    readonly property Item target: window.activeFocusItem
    readonly property bool shown: target !== null && target.visualFocus === true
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

    function cornerOf(item: Item): real {
        if (item.radius !== undefined)
            return item.radius
        if (item.background && item.background.radius !== undefined)
            return item.background.radius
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
