import QtQuick
import QtQuick.Shapes
import Ostrel

// A rectangle filled with the brand gradient (emerald, green, teal) running
// from its top-left to its bottom-right corner.
Shape {
    id: band
    property var colors: Theme.brandGradient

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0; y1: 0
            x2: band.width; y2: band.height
            GradientStop { position: 0.0; color: band.colors[0] }
            GradientStop { position: 0.5; color: band.colors[1] }
            GradientStop { position: 1.0; color: band.colors[2] }
        }
        startX: 0; startY: 0
        PathLine { x: band.width; y: 0 }
        PathLine { x: band.width; y: band.height }
        PathLine { x: 0; y: band.height }
        PathLine { x: 0; y: 0 }
    }
}
