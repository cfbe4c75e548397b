import QtQuick
import Ostrel

// The label of an outlined text field: the placeholder inside the empty field,
// and, while the field has the focus or text, a small title on its top edge,
// where a patch of the colour the field sits on cuts the outline.
AppText {
    id: label
    // On the top edge rather than inside the field.
    property bool floated: false
    property bool focused: false
    property bool active: true
    // Where the outline's top edge and the empty field's middle lie, in the
    // parent's coordinates.
    property real edgeY: 0
    property real middleY: 0
    property real fontSize: TextScale.subtitle
    property color surfaceColor: Theme.surfaceContainerHigh

    elide: Text.ElideRight
    y: floated ? edgeY - height / 2 : middleY - height / 2
    font.pixelSize: floated ? TextScale.caption : fontSize
    color: active && focused ? Theme.primary : Theme.onSurfaceVariant

    Behavior on y { NumberAnimation { duration: Durations.quick; easing.type: Easing.OutCubic } }
    Behavior on font.pixelSize { NumberAnimation { duration: Durations.quick; easing.type: Easing.OutCubic } }

    Rectangle {
        z: -1
        visible: label.floated
        color: label.surfaceColor
        x: -4
        width: label.width + 8
        height: label.height
    }
}
