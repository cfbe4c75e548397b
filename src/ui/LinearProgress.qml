import QtQuick
import Ostrel

// A horizontal progress bar with a rounded track. `value` runs from 0 to 1;
// with `indeterminate` a segment slides along the track instead.
Rectangle {
    id: bar
    property real value: 0
    property bool indeterminate: false
    property color barColor: Theme.primary
    property color trackColor: Theme.surfaceVariant

    implicitHeight: 8
    implicitWidth: 200
    radius: height / 2
    color: trackColor
    clip: true
    // What the value interface reads beside `value`.
    readonly property real minimumValue: 0
    readonly property real maximumValue: 1
    Accessible.role: Accessible.ProgressBar
    Accessible.name: indeterminate ? qsTr("In progress") : Math.round(value * 100) + "%"

    Rectangle {
        id: fill
        visible: !bar.indeterminate
        height: parent.height
        width: parent.width * Math.max(0, Math.min(1, bar.value))
        radius: bar.radius
        color: bar.barColor
    }

    Rectangle {
        id: runner
        visible: bar.indeterminate
        height: parent.height
        width: parent.width * 0.35
        radius: bar.radius
        color: bar.barColor
        NumberAnimation on x {
            running: bar.indeterminate && bar.visible
            from: -runner.width
            to: bar.width
            duration: Durations.progressSweep
            loops: Animation.Infinite
            easing.type: Easing.InOutQuad
        }
    }
}
