import QtQuick
import QtQuick.Layouts
import Ostrel

// Connection quality from the download speed: a label over a bar filled to
// speed ÷ 100 Mbps. While the speed is not yet measured the bar moves
// instead. The label and the colour follow different thresholds.
ColumnLayout {
    id: quality
    required property networkStatus status

    readonly property bool measured: status.downloadSpeed !== undefined
    readonly property color toneColor: Theme.levelColors[NetworkRules.qualityLevel(status)]

    spacing: Spacing.xsmall

    RowLayout {
        Layout.fillWidth: true
        AppText {
            Layout.fillWidth: true
            text: qsTr("Connection Quality")
            color: Theme.onSurfaceVariant
            role: TextScale.Caption
            elide: Text.ElideRight
        }
        AppText {
            objectName: "qualityLabel"
            text: NetworkRules.qualityLabel(quality.status)
            color: quality.toneColor
            role: TextScale.Caption
            font.weight: Font.Bold
        }
    }

    LinearProgress {
        objectName: "qualityProgress"
        Layout.fillWidth: true
        implicitHeight: 8
        radius: 4
        value: NetworkRules.qualityFraction(quality.status)
        indeterminate: !quality.measured
        barColor: quality.toneColor
        trackColor: Theme.surfaceVariant
    }
}
