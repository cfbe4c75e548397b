import QtQuick
import QtQuick.Layouts
import Ostrel

// Several series on one 0 to 100 chart of height `chartHeight`, with a
// centred legend underneath: one coloured square and label per series.
ColumnLayout {
    id: graph
    // One list of values per series (a list of lists has no QML type).
    required property var dataSets
    required property list<color> colors
    required property list<string> labels
    property real chartHeight: 140

    spacing: Spacing.medium

    MultiLineGraphItem {
        objectName: "multiLinePainter"
        Layout.fillWidth: true
        Layout.preferredHeight: graph.chartHeight
        dataSets: graph.dataSets
        colors: graph.colors
        gridColor: Theme.grey500
    }

    Row {
        Layout.alignment: Qt.AlignHCenter
        Repeater {
            model: graph.labels.length
            Row {
                id: entry
                required property int index
                leftPadding: Spacing.medium
                rightPadding: Spacing.medium
                spacing: Spacing.xsmall
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    radius: 3
                    color: graph.colors[entry.index]
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: graph.labels[entry.index]
                    color: Theme.onSurface
                    role: TextScale.Caption
                }
            }
        }
    }
}
