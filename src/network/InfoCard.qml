import QtQuick
import QtQuick.Layouts
import Ostrel

// The current figures of a reading, three tips and when it was taken.
Item {
    id: card
    required property networkStatus status

    implicitHeight: column.implicitHeight + 40

    Shadow { anchors.fill: surface; cornerRadius: Radius.card; blur: 10; offsetY: 3; strength: 0.18 }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: Radius.card
        color: Theme.surfaceContainerLow
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Spacing.xlarge
        spacing: Spacing.small

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Spacing.small
            spacing: Spacing.medium
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 10
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.brandEmerald }
                    GradientStop { position: 1; color: Theme.brandGreen }
                }
                Icon { anchors.centerIn: parent; name: "speed"; size: 20; color: Theme.white }
            }
            AppText {
                Layout.fillWidth: true
                text: qsTr("Current Network Stats")
                heading: true
                role: TextScale.Subtitle
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }

        ResultRow {
            objectName: "connectionTypeRow"
            Layout.fillWidth: true
            iconName: "wifi"
            label: qsTr("Connection Type")
            value: card.status.connectionType
        }
        ResultRow {
            objectName: "downloadRow"
            Layout.fillWidth: true
            iconName: "download"
            label: qsTr("Download Speed")
            value: card.status.formattedDownloadSpeed
        }
        ResultRow {
            objectName: "latencyRow"
            Layout.fillWidth: true
            iconName: "timer"
            label: qsTr("Latency")
            value: card.status.formattedLatency
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.small
            Layout.bottomMargin: Spacing.small
            implicitHeight: 1
            color: Theme.withAlpha(Theme.outline, 50 / 255)
        }
        AppText {
            Layout.fillWidth: true
            text: qsTr("Tips for a Stable Connection")
            heading: true
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        TipRow {
            Layout.fillWidth: true
            iconName: "router"
            text: qsTr("Place routers centrally, away from obstructions.")
        }
        TipRow {
            Layout.fillWidth: true
            iconName: "system_update"
            text: qsTr("Keep firmware and OS patches current.")
        }
        TipRow {
            Layout.fillWidth: true
            iconName: "security"
            text: qsTr("Use WPA3 encryption for best security.")
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.small
            Layout.bottomMargin: Spacing.small
            implicitHeight: 1
            color: Theme.withAlpha(Theme.outline, 50 / 255)
        }
        AppText {
            objectName: "lastCheckedText"
            Layout.fillWidth: true
            text: NetworkRules.lastCheckedText(card.status.lastChecked)
            color: Theme.outline
            role: TextScale.Caption
            elide: Text.ElideRight
        }
    }
}
