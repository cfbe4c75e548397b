import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// A drop-down without underline or raised box, whose list is drawn without
// Material elevation. It reports every choice with `chosen`, the entry
// already shown included; `current` follows the state.
ComboBox {
    id: box
    required property string current

    signal chosen(string value)

    flat: true
    // A screen reader says what is chosen, not only what the box is for.
    Accessible.description: displayText
    Material.background: Theme.transparent
    implicitHeight: 40
    currentIndex: shownIndex()
    onActivated: (index) => {
        chosen(textAt(index))
        currentIndex = Qt.binding(shownIndex)
    }

    function shownIndex(): int {
        return Math.max(0, model.indexOf(current))
    }

    popup.background: Rectangle {
        radius: 8
        color: Theme.surfaceContainer
        border.width: 1
        border.color: Theme.outlineVariant
    }
}
