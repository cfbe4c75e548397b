import QtQuick
import QtQuick.Layouts
import Ostrel

// What the signature database is and how it is kept current: its folder, the
// engine's version, its age, every file with its version, build time and
// signature count, and the updater ("Update Now" when the app updates it).
// Opened from the scan screen's status card and from Settings.
BottomSheet {
    id: sheet
    objectName: "signatureDatabaseSheet"
    title: qsTr("Signature Database")
    initialFraction: 0.7
    minFraction: 0.4
    maxFraction: 0.92

    readonly property bool demo: DetectionService.reason === DetectionService.Demo
    readonly property color warningColor: Theme.levelColors[Levels.AlertMedium]

    onAboutToShow: DetectionService.refreshFacts()

    component FactRow: ColumnLayout {
        id: fact
        required property string label
        required property string value
        property bool warning: false
        property bool isData: true
        Layout.fillWidth: true
        spacing: Spacing.xxsmall
        AppText {
            Layout.fillWidth: true
            text: fact.label
            role: TextScale.Caption
            color: Theme.onSurfaceVariant
        }
        AppText {
            Layout.fillWidth: true
            text: fact.value
            verbatim: fact.isData
            textFormat: Text.PlainText
            color: fact.warning ? Theme.levelColors[Levels.AlertMedium] : Theme.onSurface
            wrapMode: Text.WrapAnywhere
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Spacing.large

        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            Layout.topMargin: Spacing.small
            text: qsTr("Signature Database")
            heading: true
            role: TextScale.TitleLarge
            font.weight: Font.Medium
        }

        AppText {
            objectName: "databaseDemoText"
            visible: sheet.demo
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            text: qsTr("Demo mode: detection is simulated and no signature database is used.")
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            visible: !sheet.demo
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            spacing: Spacing.medium

            // The scanner daemon keeps its own database: its folder's files are not shown as in use.
            FactRow {
                objectName: "databaseFolderFact"
                visible: !DetectionService.usesDaemon
                label: qsTr("Folder")
                value: DetectionService.databaseFolder
            }
            FactRow {
                objectName: "daemonSocketFact"
                visible: DetectionService.usesDaemon
                label: qsTr("Scanner daemon")
                value: DetectionService.daemonSocket
            }
            FactRow {
                objectName: "engineVersionFact"
                label: qsTr("Engine")
                value: DetectionService.engineDescription
            }
            FactRow {
                objectName: "databaseAgeFact"
                label: qsTr("Age")
                value: DetectionService.usesDaemon && DetectionService.freshnessText.length === 0
                    ? qsTr("Not reported by the scanner daemon")
                    : DetectionService.factsRead ? DetectionService.freshnessText : qsTr("Reading...")
                isData: false
                warning: DetectionService.freshnessStale
            }
            FactRow {
                objectName: "loadedSignaturesFact"
                visible: DetectionService.state === DetectionService.Signatures
                         && (!DetectionService.usesDaemon || DetectionService.daemonDatabaseVersion > 0)
                label: qsTr("In use")
                value: DetectionService.usesDaemon
                    ? qsTr("Database version %1 in the scanner daemon").arg(DetectionService.daemonDatabaseVersion)
                    : qsTr("%1 signatures loaded").arg(DetectionService.signatureCount)
                isData: false
            }
            AppText {
                objectName: "databaseProblem"
                visible: DetectionService.databaseProblem.length > 0 && !DetectionService.usesDaemon
                Layout.fillWidth: true
                text: DetectionService.databaseProblem
                textFormat: Text.PlainText
                color: sheet.warningColor
                wrapMode: Text.Wrap
            }

            SectionHeader {
                visible: DetectionService.databaseFiles.length > 0 && !DetectionService.usesDaemon
                title: qsTr("Files")
            }
            Repeater {
                objectName: "databaseFiles"
                model: DetectionService.usesDaemon ? [] : DetectionService.databaseFiles
                FactRow {
                    required property var modelData
                    label: modelData.detail
                    value: modelData.name
                    warning: modelData.warning
                }
            }

            SectionHeader {
                title: qsTr("Updates")
            }
            AppText {
                objectName: "updateModeText"
                Layout.fillWidth: true
                text: {
                    switch (DetectionService.updateMode) {
                    case DetectionService.BySystem:
                        return qsTr("Updated automatically by the system")
                    case DetectionService.ByApp:
                        return qsTr("The system's updater service is not running. Update Now downloads the signatures with freshclam into the app's own folder; the app uses whichever of that folder and the system's is newer.")
                    case DetectionService.Unavailable:
                        return qsTr("Nothing updates these signatures: the system's updater service is not running and freshclam is not installed (Debian package clamav-freshclam).")
                    case DetectionService.FixedFolder:
                        return qsTr("The folder given with --signatures is used as it is; the app does not update it.")
                    default:
                        return qsTr("Checking how the signatures are updated...")
                    }
                }
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
            ActionButton {
                objectName: "updateNowButton"
                visible: DetectionService.updateMode === DetectionService.ByApp
                text: qsTr("Update Now")
                iconName: "update"
                accent: Theme.primary
                busy: DetectionService.updating
                onActivated: DetectionService.updateNow()
            }
            AppText {
                objectName: "updateProgressText"
                visible: DetectionService.updating && DetectionService.updateProgress.length > 0
                Layout.fillWidth: true
                text: DetectionService.updateProgress
                verbatim: true
                textFormat: Text.PlainText
                role: TextScale.Caption
                color: Theme.onSurfaceVariant
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            AppText {
                objectName: "updateMessageText"
                visible: !DetectionService.updating && DetectionService.updateMessage.length > 0
                Layout.fillWidth: true
                text: DetectionService.updateMessage
                color: DetectionService.updateFailed ? Theme.error : Theme.onSurface
                wrapMode: Text.Wrap
            }
        }
    }
}
