import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// One threat of the list: its kind's icon on the severity colour, the file
// name, kind and severity tags, the path, and the size. The whole card is one
// tap target with a ripple clipped to its rounded shape.
AbstractButton {
    id: card
    required property threatInfo threatInfo
    // What was done with the file ("Quarantined 16 Dec 2026, 14:05"), or empty.
    property string statusText: ""
    // The verdict was drawn by the simulation: the card says so.
    required property bool simulated
    readonly property color severityColor: Theme.levelColors[ThreatRules.severityLevel(threatInfo)]

    implicitHeight: content.implicitHeight + 32
    padding: Spacing.large
    hoverEnabled: true
    Accessible.name: threatInfo.fileName
    Accessible.description: threatInfo.threatType + ", " + threatInfo.severity + ", " + threatInfo.filePath
                            + ", " + ThreatRules.formattedFileSize(threatInfo.fileSize) // qmllint disable type
                            + (statusText !== "" ? ", " + statusText : "")
                            + (simulated ? ", " + simulatedTag.text : "")

    background: Item {
        Shadow {
            anchors.fill: shape
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            blur: 4
            offsetY: 0
            cornerRadius: shape.radius
            color: card.severityColor
            strength: 20 / 255
        }
        Rectangle {
            id: shape
            anchors.fill: parent
            radius: Radius.card
            color: Theme.surfaceContainerLow
            border.color: Theme.withAlpha(card.severityColor, 60 / 255)
            border.width: 1
        }
        InkRipple {
            control: card
            radius: shape.radius
            color: Theme.withAlpha(card.severityColor, 0.12)
        }
    }

    contentItem: RowLayout {
        id: content
        spacing: Spacing.mediumLarge

        ThreatIconBox {
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50
            Layout.alignment: Qt.AlignVCenter
            severityColor: card.severityColor
            iconName: ThreatRules.threatIcon(card.threatInfo.threatType)
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 5
            AppText {
                Accessible.ignored: true
                objectName: "fileName"
                Layout.fillWidth: true
                text: DisplayText.revealed(card.threatInfo.fileName)
                verbatim: true
                textFormat: Text.PlainText
                color: Theme.onSurface
                role: TextScale.BodyLarge
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            RowLayout {
                spacing: Spacing.xsmall
                Rectangle {
                    implicitWidth: typeTag.implicitWidth + 12
                    implicitHeight: typeTag.implicitHeight + 4
                    radius: 6
                    color: Theme.withAlpha(card.severityColor, 25 / 255)
                    AppText {
                        Accessible.ignored: true
                        id: typeTag
                        anchors.centerIn: parent
                        text: card.threatInfo.threatType
                        verbatim: true
                        textFormat: Text.PlainText
                        color: card.severityColor
                        role: TextScale.Overline
                        font.weight: Font.DemiBold
                    }
                }
                Rectangle {
                    implicitWidth: severityTag.implicitWidth + 12
                    implicitHeight: severityTag.implicitHeight + 4
                    radius: 6
                    color: card.severityColor
                    AppText {
                        Accessible.ignored: true
                        id: severityTag
                        anchors.centerIn: parent
                        text: card.threatInfo.severity
                        verbatim: true
                        textFormat: Text.PlainText
                        color: Theme.white
                        role: TextScale.Overline
                        font.weight: Font.Bold
                    }
                }
                Rectangle {
                    objectName: "simulatedTag"
                    visible: card.simulated
                    implicitWidth: simulatedTag.implicitWidth + 12
                    implicitHeight: simulatedTag.implicitHeight + 4
                    radius: 6
                    color: Theme.transparent
                    border.color: Theme.orange500
                    border.width: 1
                    AppText {
                        Accessible.ignored: true
                        id: simulatedTag
                        anchors.centerIn: parent
                        text: qsTr("Simulated")
                        color: Theme.orange500
                        role: TextScale.Overline
                        font.weight: Font.Bold
                    }
                }
            }
            AppText {
                Accessible.ignored: true
                objectName: "filePath"
                Layout.fillWidth: true
                text: DisplayText.revealed(card.threatInfo.filePath)
                verbatim: true
                textFormat: Text.PlainText
                color: Theme.grey600
                role: TextScale.Caption
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                Accessible.ignored: true
                objectName: "status"
                visible: card.statusText !== ""
                Layout.fillWidth: true
                text: card.statusText
                textFormat: Text.PlainText
                color: Theme.primary
                role: TextScale.Caption
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: Spacing.xxsmall
            AppText {
                Accessible.ignored: true
                objectName: "fileSize"
                Layout.alignment: Qt.AlignRight
                text: ThreatRules.formattedFileSize(card.threatInfo.fileSize) // qmllint disable type
                verbatim: true
                textFormat: Text.PlainText
                color: Theme.grey600
                role: TextScale.Caption
            }
            Icon {
                Layout.alignment: Qt.AlignRight
                name: "chevron_right"
                size: 20
                color: Theme.grey400
            }
        }
    }
}
