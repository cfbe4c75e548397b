import QtQuick
import QtQuick.Shapes
import Ostrel

// An indeterminate circular progress indicator with a settable size, stroke
// width and colour (the Material busy indicator fixes its stroke).
Item {
    id: spinner
    property color color: Theme.primary
    property real strokeWidth: 4
    property bool running: visible

    implicitWidth: 36
    implicitHeight: 36
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Loading"

    Shape {
        id: arc
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        property real sweep: 90

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: Theme.transparent
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: arc.width / 2
                centerY: arc.height / 2
                radiusX: (arc.width - spinner.strokeWidth) / 2
                radiusY: (arc.height - spinner.strokeWidth) / 2
                startAngle: -90
                sweepAngle: arc.sweep
            }
        }

        RotationAnimator on rotation {
            from: 0; to: 360
            duration: 1100
            loops: Animation.Infinite
            running: spinner.running
        }
        SequentialAnimation on sweep {
            running: spinner.running
            loops: Animation.Infinite
            NumberAnimation { from: 30; to: 270; duration: 700; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 270; to: 30; duration: 700; easing.type: Easing.InOutQuad }
        }
    }
}
