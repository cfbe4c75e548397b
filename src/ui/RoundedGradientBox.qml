import QtQuick
import QtQuick.Shapes
import Ostrel

// A rounded rectangle filled with a two-colour gradient from its top-left to
// its bottom-right corner, with an optional border.
Shape {
    id: box
    property color startColor
    property color endColor
    property real radius: 12
    property color borderColor: Theme.transparent
    property real borderWidth: 0

    readonly property real _r: Math.min(radius, width / 2, height / 2)

    ShapePath {
        strokeWidth: box.borderWidth > 0 ? box.borderWidth : -1
        strokeColor: box.borderColor
        fillGradient: LinearGradient {
            x1: 0; y1: 0
            x2: box.width; y2: box.height
            GradientStop { position: 0; color: box.startColor }
            GradientStop { position: 1; color: box.endColor }
        }
        startX: box._r; startY: 0
        PathLine { x: box.width - box._r; y: 0 }
        PathArc { x: box.width; y: box._r; radiusX: box._r; radiusY: box._r }
        PathLine { x: box.width; y: box.height - box._r }
        PathArc { x: box.width - box._r; y: box.height; radiusX: box._r; radiusY: box._r }
        PathLine { x: box._r; y: box.height }
        PathArc { x: 0; y: box.height - box._r; radiusX: box._r; radiusY: box._r }
        PathLine { x: 0; y: box._r }
        PathArc { x: box._r; y: 0; radiusX: box._r; radiusY: box._r }
    }
}
