import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The content of the detail sheet for one threat: kind and severity, the
// description, the file's facts and three actions, as tall as it needs (the
// sheet around it scrolls); the actions are reported by signals.
Item {
    id: sheet
    required property threatInfo threatInfo
    // What was done with the file, or empty; its actions are then not offered.
    property string statusText: ""
    property bool actionsOffered: true
    property bool actionsEnabled: true
    // The verdict was drawn by the simulation: the sheet says so under its heading.
    required property bool simulated
    readonly property color severityColor: Theme.levelColors[ThreatRules.severityLevel(threatInfo)]

    signal openLocationClicked()
    signal quarantineClicked()
    signal deleteClicked()

    implicitHeight: column.y + column.implicitHeight

    component SectionHeader: RowLayout {
        id: sectionHeader
        required property string title
        required property string iconName
        Layout.topMargin: Spacing.xxlarge
        Layout.bottomMargin: Spacing.xxsmall
        spacing: Spacing.small
        Icon { name: sectionHeader.iconName; outlined: true; size: 20; color: Theme.brandEmerald }
        AppText {
            heading: true
            Layout.fillWidth: true
            text: sectionHeader.title
            textFormat: Text.PlainText
            color: Theme.onSurface
            role: TextScale.Subtitle
            font.weight: Font.Bold
        }
    }

    component DetailRow: Rectangle {
        id: detailRow
        required property string label
        required property string value
        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 24
        radius: 10
        color: Theme.dark ? Theme.surfaceContainerHighest : Theme.grey50
        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.margins: Spacing.medium
            spacing: Spacing.small
            AppText {
                Layout.preferredWidth: 90
                Layout.alignment: Qt.AlignTop
                text: detailRow.label
                textFormat: Text.PlainText
                color: Theme.grey600
                role: TextScale.BodySmall
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "value"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: detailRow.value
                verbatim: true
                textFormat: Text.PlainText
                color: Theme.onSurface
                role: TextScale.BodySmall
                font.weight: Font.Medium
                wrapMode: Text.WrapAnywhere
            }
        }
    }

    ColumnLayout {
        id: column
        x: 20
        y: 16
        width: sheet.width - 40
        spacing: Spacing.small

        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.large
            ThreatIconBox {
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                radius: 16
                iconSize: 32
                severityColor: sheet.severityColor
                iconName: ThreatRules.threatIcon(sheet.threatInfo.threatType)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Spacing.xsmall
                AppText {
                    heading: true
                    objectName: "threatType"
                    Layout.fillWidth: true
                    text: sheet.threatInfo.threatType
                    verbatim: true
                    textFormat: Text.PlainText
                    color: Theme.onSurface
                    role: TextScale.TitleLarge
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    implicitWidth: badge.implicitWidth + 16
                    implicitHeight: badge.implicitHeight + 8
                    radius: Radius.badge
                    color: sheet.severityColor
                    AppText {
                        id: badge
                        objectName: "severityBadge"
                        anchors.centerIn: parent
                        text: qsTr("%1 Severity").arg(sheet.threatInfo.severity)
                        textFormat: Text.PlainText
                        color: Theme.white
                        role: TextScale.Caption
                        font.weight: Font.Bold
                    }
                }
            }
        }

        RowLayout {
            objectName: "simulatedNotice"
            visible: sheet.simulated
            Layout.fillWidth: true
            Layout.topMargin: Spacing.medium
            spacing: Spacing.small
            Icon { Layout.alignment: Qt.AlignTop; name: "science"; size: 18; color: Theme.orange500 }
            AppText {
                objectName: "simulatedLine"
                Layout.fillWidth: true
                text: ThreatRules.simulatedDetectionLine()
                color: Theme.onSurfaceVariant
                role: TextScale.BodySmall
                wrapMode: Text.Wrap
            }
        }

        SectionHeader { title: qsTr("Description"); iconName: "info" }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: description.implicitHeight + 32
            radius: 12
            color: Theme.withAlpha(Theme.brandEmerald, 15 / 255)
            border.color: Theme.withAlpha(Theme.brandEmerald, 40 / 255)
            border.width: 1
            AppText {
                id: description
                objectName: "description"
                anchors.fill: parent
                anchors.margins: Spacing.large
                text: sheet.threatInfo.description
                verbatim: true
                textFormat: Text.PlainText
                color: Theme.dark ? Theme.onSurfaceVariant : Theme.grey700
                lineHeight: 1.5
                wrapMode: Text.Wrap
            }
        }

        SectionHeader { title: qsTr("File Information"); iconName: "folder" }
        DetailRow { objectName: "fileNameRow"; label: qsTr("File Name"); value: DisplayText.revealed(sheet.threatInfo.fileName) }
        DetailRow { objectName: "filePathRow"; label: qsTr("File Path"); value: DisplayText.revealed(sheet.threatInfo.filePath) }
        DetailRow {
            objectName: "fileSizeRow"
            label: qsTr("File Size")
            value: ThreatRules.formattedFileSize(sheet.threatInfo.fileSize) // qmllint disable type
        }
        DetailRow {
            objectName: "detectedAtRow"
            label: qsTr("Detected At")
            value: ThreatRules.detectionTime(sheet.threatInfo.detectedAt)
        }
        // Only a threat the signature engine found names its signature.
        DetailRow {
            objectName: "signatureRow"
            visible: sheet.threatInfo.signature !== null && sheet.threatInfo.signature !== undefined
            label: qsTr("Signature")
            value: visible ? sheet.threatInfo.signature : ""
        }

        DetailRow {
            objectName: "statusRow"
            visible: sheet.statusText !== ""
            label: qsTr("Status")
            value: sheet.statusText
        }

        SectionHeader { title: qsTr("Actions"); iconName: "flash_on" }
        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.medium
            ActionButton {
                objectName: "openLocationButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("Open Location")
                iconName: "folder_open"
                accent: Theme.brandEmerald
                onClicked: sheet.openLocationClicked()
            }
            ActionButton {
                objectName: "quarantineButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("Quarantine")
                iconName: "security"
                accent: Theme.brandGreen
                visible: sheet.actionsOffered
                enabled: sheet.actionsEnabled
                onClicked: sheet.quarantineClicked()
            }
        }
        ActionButton {
            objectName: "deleteThreatButton"
            Layout.fillWidth: true
            text: qsTr("Delete This Threat")
            iconName: "delete_forever"
            accent: Theme.red600
            textColor: Theme.white
            filled: true
            visible: sheet.actionsOffered
            enabled: sheet.actionsEnabled
            onClicked: sheet.deleteClicked()
        }
    }
}
