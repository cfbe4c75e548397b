import QtQuick

// Drives a screen with the keyboard alone for a screen test: Tab and
// Shift+Tab through the focus chain, naming each control that takes the focus
// by its objectName.
//
//   KeyboardDriver { id: keys; test: test; window: root.Window.window }
//   compare(keys.tabs(3), ["backButton", "saveButton", "themeComboBox"])
QtObject {
    required property var test
    required property QtObject window

    function focused(): string {
        const item = window.activeFocusItem
        return item ? item.objectName : ""
    }

    // Presses Tab (Shift+Tab when `backwards`) `count` times; the names focused.
    function tabs(count: int, backwards: bool): var {
        const names = []
        for (let i = 0; i < count; ++i) {
            test.keyClick(Qt.Key_Tab, backwards ? Qt.ShiftModifier : Qt.NoModifier)
            names.push(focused())
        }
        return names
    }

    // Presses Tab until the control named `name` has the focus.
    function tabTo(name: string) {
        for (let i = 0; i < 60 && focused() !== name; ++i)
            test.keyClick(Qt.Key_Tab)
        test.compare(focused(), name, "Tab never reached " + name)
    }
}
