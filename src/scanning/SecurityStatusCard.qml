import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The protection status derived from the newest scan, with the progress of a
// running scan.
Item {
    id: card

    required property bool isScanning
    // The newest ScanResult, or null when there is none.
    required property var lastResult
    required property real progress
    // The running scan is still listing its files, and how many it found so far.
    required property bool listing
    required property real listedCount
    // The newest result's time as the screen writes it.
    required property string whenText
    // Which detection the scans use: a DetectionService.State and its Reason.
    required property int detectionState
    required property int detectionReason

    // Whether the database folder held signatures at start (DetectionService.databaseFound).
    required property bool databaseFound
    // Whether the scans go through the system's scanner daemon
    // (DetectionService.usesDaemon), and whether one answered before the
    // first scan (DetectionService.daemonFound).
    property bool usesDaemon: false
    property bool daemonFound: false
    readonly property bool simulatedDetection: detectionState === DetectionService.Simulated
                                               || (detectionState === DetectionService.Unloaded && !databaseFound
                                                   && !daemonFound)

    // How fresh the signatures are (DetectionService.freshnessText), whether
    // they are outdated, and how far a load has come (files of files).
    property string freshnessText: ""
    property bool freshnessStale: false
    property int filesLoaded: 0
    property int filesTotal: 0
    // The signature database's details are asked for.
    signal databaseDetailsRequested()

    readonly property bool hasResult: lastResult !== null && lastResult !== undefined
    // A newest scan that examined no file tells nothing about the device.
    readonly property bool nothingScanned: hasResult && lastResult.nothingScanned
    readonly property bool clean: !hasResult || lastResult.threatsFound === 0
    readonly property color statusColor: isScanning ? Theme.primary
        : nothingScanned ? Theme.levelColors[Levels.QualityNone] : clean ? Theme.green500 : Theme.orange500

    implicitHeight: column.implicitHeight + 40
    Accessible.role: Accessible.Grouping
    Accessible.name: title.text

    Shadow {
        anchors.fill: surface
        anchors.topMargin: 3
        blur: 8
        offsetY: 0
        cornerRadius: surface.radius
        strength: Theme.dark ? 0.4 : 0.1
    }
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
        spacing: Spacing.medium

        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.large
            Rectangle {
                Layout.preferredWidth: 52
                Layout.preferredHeight: 52
                radius: Radius.iconBox
                color: Theme.withAlpha(card.statusColor, 0.12)
                Icon {
                    objectName: "statusIcon"
                    anchors.centerIn: parent
                    name: card.isScanning ? "shield" : card.nothingScanned ? "search_off"
                        : card.clean ? "verified_user" : "shield_moon"
                    size: 30
                    color: card.statusColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Spacing.xxsmall
                AppText {
                    heading: true
                    id: title
                    objectName: "statusTitle"
                    Layout.fillWidth: true
                    text: card.isScanning ? qsTr("Scanning in progress...")
                        : card.nothingScanned ? qsTr("No files were scanned")
                        : card.clean ? qsTr("Your device looks protected") : qsTr("Threats detected in last scan")
                    color: Theme.onSurface
                    role: TextScale.Subtitle
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "statusSubtitle"
                    verbatim: card.hasResult
                    Layout.fillWidth: true
                    text: card.hasResult ? card.lastResult.type + " \u2022 " + card.whenText : qsTr("No scans run yet")
                    textFormat: Text.PlainText
                    color: Theme.onSurfaceVariant
                    role: TextScale.Caption
                    wrapMode: Text.Wrap
                }
            }
        }

        LinearProgress {
            objectName: "scanProgress"
            visible: card.isScanning
            Layout.fillWidth: true
            value: card.progress
            indeterminate: card.progress === 0.0
        }
        AppText {
            objectName: "scanPercent"
            visible: card.isScanning
            // While listing, the files found so far (a plain count, as every figure).
            text: !card.listing ? qsTr("%1% complete").arg(Math.round(card.progress * 100))
                : card.listedCount > 0 ? qsTr("Listing files... %1 found").arg(card.listedCount)
                : qsTr("Listing files...")
            color: Theme.onSurfaceVariant
            role: TextScale.BodySmall
        }
        AppText {
            objectName: "lastScanLine"
            visible: !card.isScanning && card.hasResult
            Layout.fillWidth: true
            text: !card.hasResult ? ""
                : card.nothingScanned ? (card.lastResult.skippedFiles > 0 ? qsTr("Last scan could not read any of its files.")
                                                                        : qsTr("Last scan found no files to examine."))
                : card.lastResult.threatsFound !== 0 ? qsTr("Last scan found %1 threats.").arg(card.lastResult.threatsFound)
                : qsTr("Last scan found no threats.")
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        // Which detection runs, so that a simulated result never passes for a real one.
        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.small
            Icon {
                Layout.alignment: Qt.AlignTop
                name: card.simulatedDetection ? "science" : card.detectionState === DetectionService.Signatures
                    ? "fact_check" : "hourglass_empty"
                size: 18
                color: card.simulatedDetection ? Theme.orange500 : Theme.primary
            }
            AppText {
                objectName: "detectionLine"
                Layout.fillWidth: true
                text: {
                    switch (card.detectionState) {
                    case DetectionService.Loading:
                        return card.filesTotal > 0 ? qsTr("Loading signatures... %1 of %2 files loaded")
                                                     .arg(card.filesLoaded).arg(card.filesTotal)
                                                   : qsTr("Loading signatures...")
                    case DetectionService.Signatures:
                        return card.usesDaemon
                            ? qsTr("Signature detection: every file is checked by the system's scanner daemon (clamd)")
                            : qsTr("Signature detection: every file is checked against the signature database")
                    case DetectionService.Simulated:
                        return card.detectionReason === DetectionService.Demo ? qsTr("Simulated detection: demo mode")
                            : card.detectionReason === DetectionService.NoDatabase
                            ? qsTr("Simulated detection: no signature database found")
                            : qsTr("Simulated detection: the signature database did not load")
                    default:
                        return card.daemonFound ? qsTr("Signature detection: the system's scanner daemon (clamd) is ready")
                            : card.databaseFound ? qsTr("Signature detection: the database loads at the first scan")
                                                  : qsTr("Simulated detection: no signature database found")
                    }
                }
                color: Theme.onSurfaceVariant
                role: TextScale.BodySmall
                wrapMode: Text.Wrap
            }
        }

        // How fresh the signatures are, with the way to their details.
        RowLayout {
            visible: card.freshnessText.length > 0 && !card.simulatedDetection
            Layout.fillWidth: true
            spacing: Spacing.small
            Icon {
                name: card.freshnessStale ? "warning" : "update"
                size: 18
                color: card.freshnessStale ? Theme.levelColors[Levels.AlertMedium] : Theme.primary
            }
            AppText {
                objectName: "freshnessLine"
                Layout.fillWidth: true
                text: card.freshnessText
                color: card.freshnessStale ? Theme.levelColors[Levels.AlertMedium] : Theme.onSurfaceVariant
                role: TextScale.BodySmall
                wrapMode: Text.Wrap
            }
            ActionButton {
                objectName: "databaseDetailsButton"
                text: qsTr("Details")
                outlined: false
                accent: Theme.primary
                onActivated: card.databaseDetailsRequested()
            }
        }
    }
}
