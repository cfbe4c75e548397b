import QtQuick
import QtQuick.Shapes

// The wave across the bottom of the introduction header: one closed path of two
// quadratic curves, every point a fraction of the area, filled with `color`.
Shape {
    id: wave
    property color color

    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeWidth: -1
        fillColor: wave.color
        startX: 0; startY: wave.height * 0.6
        PathQuad { controlX: wave.width * 0.25; controlY: wave.height * 0.2; x: wave.width * 0.5; y: wave.height * 0.5 }
        PathQuad { controlX: wave.width * 0.75; controlY: wave.height * 0.8; x: wave.width; y: wave.height * 0.4 }
        PathLine { x: wave.width; y: wave.height }
        PathLine { x: 0; y: wave.height }
        PathLine { x: 0; y: wave.height * 0.6 }
    }
}
