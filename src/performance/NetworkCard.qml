import QtQuick
import QtQuick.Layouts
import Ostrel

// Network: the connection kind, the download and upload rates, the download
// history on a chart whose top is `scale` Mbps, and the bytes received and
// sent with the latency.
PerformanceCardFrame {
    id: card

    required property string connectionType
    required property real speed
    required property real uploadSpeed
    required property real scale
    required property real received
    required property real sent
    required property real latency
    required property list<real> history

    component SpeedLine: Row {
        id: line
        required property string iconName
        required property string text
        required property color color
        property string name
        layoutDirection: Qt.RightToLeft
        spacing: Spacing.xxsmall
        AppText {
            objectName: line.name
            anchors.verticalCenter: parent.verticalCenter
            text: line.text
            color: line.color
            font.weight: Font.Bold
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: line.iconName
            size: 14
            color: line.color
        }
    }

    component NetworkStat: ColumnLayout {
        id: stat
        required property string iconName
        required property string value
        required property string label
        property string valueName
        spacing: Spacing.xxsmall
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: stat.iconName
            size: 20
            color: Theme.brandEmerald
        }
        AppText {
            objectName: stat.valueName
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: stat.value
            verbatim: true
            color: Theme.onSurface
            font.weight: Font.Bold
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: stat.label
            color: Theme.outline
            role: TextScale.Caption
        }
    }

    iconName: "wifi"
    title: qsTr("Network")
    subtitle: connectionType

    trailing: Column {
        spacing: Spacing.tiny
        SpeedLine {
            anchors.right: parent.right
            name: "downloadSpeed"
            iconName: "arrow_downward"
            text: PerformanceFormat.rate(card.speed)
            property bool verbatim: true
            color: Theme.brandEmerald
        }
        SpeedLine {
            anchors.right: parent.right
            name: "uploadSpeed"
            iconName: "arrow_upward"
            text: PerformanceFormat.rate(card.uploadSpeed)
            property bool verbatim: true
            color: Theme.blue500
        }
    }

    LineChartBox {
        Layout.fillWidth: true
        Layout.preferredHeight: 100
        history: card.history
        chartColor: Theme.brandEmerald
        maxValue: card.scale
    }

    // Spread around the width: equal room on either side of each figure.
    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        NetworkStat { Layout.fillWidth: true; Layout.preferredWidth: 1; iconName: "download"; valueName: "received"; value: PerformanceFormat.transfer(card.received); label: qsTr("Download") }
        NetworkStat { Layout.fillWidth: true; Layout.preferredWidth: 1; iconName: "upload"; valueName: "sent"; value: PerformanceFormat.transfer(card.sent); label: qsTr("Upload") }
        NetworkStat { Layout.fillWidth: true; Layout.preferredWidth: 1; iconName: "timer"; valueName: "latency"; value: PerformanceFormat.latency(card.latency); label: qsTr("Latency") }
    }
}
