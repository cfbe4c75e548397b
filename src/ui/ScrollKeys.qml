import QtQuick

// Scrolls a Flickable from the keyboard: the arrow keys by a step, the page
// keys by most of its height, Home and End to either end (only with Ctrl where
// `homeEndWithControl`, so that a focused control keeps its own Home and End).
//
//   ScrollKeys { id: scrollKeys; flickable: list }
//   Keys.onPressed: (event) => scrollKeys.handle(event)
QtObject {
    id: keys
    required property Flickable flickable
    property bool homeEndWithControl: false
    property real step: 48

    // Scrolls for a key it knows and accepts the event; leaves others alone.
    function handle(event: var): void {
        const view = keys.flickable
        const pageStep = view.height * 0.9
        const bottom = Math.max(0, view.contentHeight - view.height)
        const homeEnd = !keys.homeEndWithControl || (event.modifiers & Qt.ControlModifier)
        let target = view.contentY
        if (event.key === Qt.Key_Down) target += keys.step
        else if (event.key === Qt.Key_Up) target -= keys.step
        else if (event.key === Qt.Key_PageDown) target += pageStep
        else if (event.key === Qt.Key_PageUp) target -= pageStep
        else if (event.key === Qt.Key_Home && homeEnd) target = 0
        else if (event.key === Qt.Key_End && homeEnd) target = bottom
        else return
        view.contentY = Math.max(0, Math.min(bottom, target))
        event.accepted = true
    }
}
