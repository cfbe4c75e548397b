import QtQuick
import Ostrel

// A line chart in a softly tinted rounded box: the values of `history`, the
// top edge at `maxValue`.
Rectangle {
    id: box
    required property list<real> history
    required property color chartColor
    required property real maxValue

    radius: 12
    color: Theme.withAlpha(chartColor, 8 / 255)

    LineChartItem {
        objectName: "graphPainter"
        anchors.fill: parent
        data: box.history
        color: box.chartColor
        maxValue: box.maxValue
        gridColor: Theme.grey500
        dotRingColor: Theme.white
    }
}
