import QtQuick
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
    Accessible.name: qsTr("Loading")

    ArcItem {
        id: arc
        anchors.fill: parent
        color: spinner.color
        strokeWidth: spinner.strokeWidth
        sweepAngle: 90

        RotationAnimator on rotation {
            from: 0; to: 360
            duration: Durations.spinnerTurn
            loops: Animation.Infinite
            running: spinner.running
        }
        // sweepAngle: 90 above is the resting value, not a binding; the engine
        // accepts it beside the animation, Qt 6.4's qmllint does not tell them apart.
        SequentialAnimation on sweepAngle { // qmllint disable property
            running: spinner.running
            loops: Animation.Infinite
            NumberAnimation { from: 30; to: 270; duration: Durations.spinnerSweep; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 270; to: 30; duration: Durations.spinnerSweep; easing.type: Easing.InOutQuad }
        }
    }
}
