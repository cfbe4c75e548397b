import QtQuick
import Ostrel

// A ring gauge of side `size` showing `value` out of `maxValue` as a ring and
// as a whole percentage in its centre, with `label` under it.
Item {
    id: gauge
    required property real value
    required property real maxValue
    required property string label
    required property color color
    property real size: 90
    readonly property real progress: PerformanceFormat.gaugeProgress(value, maxValue)
    readonly property string percentText: PerformanceFormat.gaugePercent(value, maxValue)

    implicitWidth: size
    implicitHeight: size
    // What the value interface reads beside `value`.
    readonly property real minimumValue: 0
    readonly property real maximumValue: maxValue
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label + " " + percentText

    CircularGaugeItem {
        objectName: "gaugePainter"
        // Room around the ring for its glow to fade out in.
        bleed: 24
        anchors.centerIn: parent
        width: gauge.size + 2 * bleed
        height: gauge.size + 2 * bleed
        progress: gauge.progress
        color: gauge.color
    }

    Column {
        anchors.centerIn: parent
        AppText {
            objectName: "gaugePercent"
            anchors.horizontalCenter: parent.horizontalCenter
            text: gauge.percentText
            color: gauge.color
            font.pixelSize: 0.22 * gauge.size
            font.weight: Font.Bold
        }
        AppText {
            objectName: "gaugeLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: gauge.label
            color: Theme.outline
            font.pixelSize: 0.12 * gauge.size
        }
    }
}
