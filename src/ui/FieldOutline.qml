import QtQuick
import Ostrel

// The outline of the app's text fields: a rounded frame in the outline colour,
// the text colour under the pointer, and twice as wide in the primary colour
// while the field has the focus.
Rectangle {
    property bool focused: false
    property bool hovered: false
    property bool active: true

    implicitWidth: 280
    implicitHeight: 56
    radius: Radius.bar
    color: Theme.transparent
    border.width: focused ? 2 : 1
    border.color: !active ? Theme.outlineVariant
                          : focused ? Theme.primary
                                    : hovered ? Theme.onSurface : Theme.outline
}
