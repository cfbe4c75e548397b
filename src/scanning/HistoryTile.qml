import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// One scan of the history: kind, files, time and a badge with the threat
// count or "Clean". The whole tile is one tap target.
AbstractButton {
    id: tile

    required property scanResult result
    // The result's time as the screen writes it.
    required property string whenText

    readonly property bool alert: result.threatsFound > 0 // qmllint disable type
    // A scan that examined no file is not called clean.
    readonly property bool nothingScanned: result.nothingScanned // qmllint disable type
    readonly property string badgeText: alert ? qsTr("%n threat(s)", "", result.threatsFound) // qmllint disable type
        : nothingScanned ? qsTr("No files were scanned") : qsTr("Clean")
    readonly property string scannedText: qsTr("%1 files scanned").arg(result.scannedFiles) // qmllint disable type
    readonly property color accent: alert ? Theme.red500
        : nothingScanned ? Theme.levelColors[Levels.QualityNone] : Theme.brandEmerald
    // Verdicts the simulation drew, not the signature engine.
    readonly property bool simulated: result.simulated // qmllint disable type

    implicitHeight: row.implicitHeight + 32
    padding: Spacing.large
    hoverEnabled: true
    Accessible.name: result.type
    Accessible.description: badgeText + (simulated ? ", " + simulatedTag.text : "") + ", " + scannedText + ", " + whenText

    background: Item {
        RoundedGradientBox {
            anchors.fill: parent
            radius: Radius.card
            startColor: tile.alert ? Theme.red50 : Theme.withAlpha(Theme.brandEmerald, Theme.dark ? 0.16 : 0.06)
            endColor: tile.alert ? Theme.orange50 : Theme.withAlpha(Theme.brandGreen, Theme.dark ? 0.1 : 0.04)
            borderColor: Theme.withAlpha(tile.alert ? Theme.red500 : Theme.brandGreen, 0.25)
            borderWidth: 1
        }
        InkRipple {
            control: tile
            radius: Radius.card
            color: Theme.withAlpha(tile.accent, 0.12)
        }
    }

    contentItem: RowLayout {
        id: row
        spacing: Spacing.mediumLarge

        RoundedGradientBox {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 12
            // A fixed grey under the white icon, in both themes.
            startColor: tile.alert ? Theme.red500 : tile.nothingScanned ? Theme.levelColors[Levels.AlertUnknown] : Theme.brandEmerald
            endColor: tile.alert ? Theme.orange500 : tile.nothingScanned ? Theme.levelColors[Levels.AlertUnknown] : Theme.brandGreen
            Icon {
                anchors.centerIn: parent
                name: tile.alert ? "warning" : tile.nothingScanned ? "search_off" : "check_circle"
                size: 24
                color: Theme.white
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Spacing.tiny
            AppText {
                Accessible.ignored: true
                Layout.fillWidth: true
                text: tile.result.type
                verbatim: true
                textFormat: Text.PlainText
                // The alert tints stay light in both themes.
                color: tile.alert ? Theme.black : Theme.onSurface
                role: TextScale.BodyLarge
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            AppText {
                Accessible.ignored: true
                Layout.fillWidth: true
                text: tile.scannedText
                color: Theme.grey600
                role: TextScale.BodySmall
                elide: Text.ElideRight
            }
            AppText {
                Accessible.ignored: true
                Layout.fillWidth: true
                text: tile.whenText
                verbatim: true
                textFormat: Text.PlainText
                color: Theme.grey500
                role: TextScale.Caption
                elide: Text.ElideRight
            }
        }

        ColumnLayout {
            spacing: Spacing.xsmall
            Rectangle {
                objectName: "historyBadge"
                Layout.alignment: Qt.AlignRight
                implicitWidth: badge.implicitWidth + 20
                implicitHeight: badge.implicitHeight + 8
                radius: height / 2
                color: Theme.withAlpha(tile.accent, 0.12)
                AppText {
                    Accessible.ignored: true
                    id: badge
                    anchors.centerIn: parent
                    text: tile.badgeText
                    color: tile.accent
                    role: TextScale.Caption
                    font.weight: Font.Bold
                }
            }
            Rectangle {
                objectName: "simulatedTag"
                visible: tile.simulated
                Layout.alignment: Qt.AlignRight
                implicitWidth: simulatedTag.implicitWidth + 20
                implicitHeight: simulatedTag.implicitHeight + 8
                radius: height / 2
                color: Theme.withAlpha(Theme.orange500, 0.12)
                AppText {
                    Accessible.ignored: true
                    id: simulatedTag
                    anchors.centerIn: parent
                    text: qsTr("Simulated")
                    color: Theme.orange500
                    role: TextScale.Caption
                    font.weight: Font.Bold
                }
            }
            Icon {
                Layout.alignment: Qt.AlignRight
                name: "chevron_right"
                size: 22
                color: Theme.grey400
            }
        }
    }
}
