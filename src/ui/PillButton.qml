import QtQuick
import Ostrel

// The shared button in Material's standard shape, for buttons that sit in a
// list row or a sheet: 40 px tall, fully rounded, outlined with a thin line in
// the theme's outline colour (or filled, or a text button), in the primary
// colour unless given another accent.
ActionButton {
    implicitHeight: 40
    radius: height / 2
    accent: Theme.primary
    outlineColor: Theme.outline
    outlineWidth: 1
}
