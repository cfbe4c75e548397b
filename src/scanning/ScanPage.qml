import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// The device scans screen: protection status, the scan buttons and the scan
// history; the way to settings, the about dialog and a scan's threats.
Page {
    id: page
    objectName: "scanPage"
    background: Rectangle { color: Theme.scaffoldBackground }

    // Where outcomes and settings open: the shell names the screens (see
    // Routes.propertiesFor); tests point these at stand-ins.
    property string threatDetailsRoute
    property string settingsRoute
    property string quarantineRoute
    // Anything with open() and the signals picked(url), cancelled() and
    // failed(string): the platform's folder dialog unless a test hands in another.
    property var folderPicker: platformPicker

    // The screen's own state, or the state of the start's quick scan while
    // that runs (the screen shows its progress and outcome).
    readonly property ScanPageState scanState: startupState !== null ? startupState : ownState
    property ScanPageState startupState: null
    readonly property bool canGoBack: StackView.view !== null && StackView.view.depth > 1

    ScanPageState { id: ownState }
    FolderPicker { id: platformPicker }

    Component.onCompleted: {
        startupState = StartupScan.adopt(page)
        scanState.loadHistory()
    }
    Component.onDestruction: StartupScan.release(page)

    Connections {
        target: scanState
        function onFolderPickerRequested() { page.folderPicker.open() }
        function onThreatDetailsRequested(result: scanResult) { page.viewThreatDetails(result) }
        function onNoThreatsFound(scannedFiles: real) {
            noThreatsDialog.scannedFiles = scannedFiles
            noThreatsDialog.open()
        }
        function onNoFilesScanned(skippedFiles: real) {
            noFilesDialog.skippedFiles = skippedFiles
            noFilesDialog.open()
        }
    }
    Connections {
        target: page.folderPicker
        function onPicked(folder: url) { scanState.folderChosen(folder) }
        function onFailed(error: string) { scanState.folderPickerFailed(error) }
    }

    // Scans files and folders the app was asked to scan from outside (the file
    // manager, the command line) as one folder scan; while a scan runs it says
    // so and leaves them.
    function requestScan(paths: list<string>) {
        if (scanState.isScanning) {
            SnackBar.show(qsTr("A scan is already running. Scan these files again when it ends."))
            return
        }
        scanState.scanPaths(paths)
    }

    function formatDateTime(when: scanDateTime): string {
        return scanState.formatDateTime(when)
    }

    function viewThreatDetails(result: scanResult) {
        const details = page.StackView.view.push(page.threatDetailsRoute, { scanResult: result })
        // What the threats screen did with the files goes into the history.
        if (details && details.threatStatusesChanged)
            details.threatStatusesChanged.connect(scanState.keepThreatStatuses)
    }

    function openHistoryEntry(index: int) {
        const result = scanState.resultAt(index)
        if (scanState.hasThreatDetails(result))
            viewThreatDetails(result)
    }

    function openSettings() {
        const settings = page.StackView.view.push(page.settingsRoute, {
            scanSettings: scanState.scanSettings,
            themeMode: AppTheme.themeMode,
            quarantineRoute: page.quarantineRoute
        })
        settings.finished.connect(page.applySettingsResult)
    }

    // The settings screen's answer: a settingsResult after "Save", null after going back.
    function applySettingsResult(result: var) {
        if (!result)
            return
        AppTheme.setThemeMode(result.themeMode)
        scanState.applySettings(result.scanSettings)
    }

    function openAbout() {
        aboutDialog.open()
    }

    function clearHistory() {
        clearDialog.open()
    }

    function goBack() {
        if (page.canGoBack)
            page.StackView.view.pop()
        else
            exitDialog.open()
    }

    BrandScaffold {
        anchors.fill: parent
        headerGap: 19.5

        header: ColumnLayout {
            anchors.fill: parent
            spacing: Spacing.xxsmall

            RowLayout {
                Layout.fillWidth: true
                spacing: Spacing.small
                BackButton {
                    page: page
                    visible: page.canGoBack
                    // Without a screen to go back to, the key asks before the app exits.
                    answersBackKey: true
                    implicitWidth: 40
                    implicitHeight: 40
                    iconSize: 22
                    background: null
                    onBack: page.goBack()
                }
                Item { Layout.fillWidth: true }
                NetworkIndicator {
                    objectName: "networkIndicator"
                    Layout.alignment: Qt.AlignVCenter
                }
                HeaderIconButton {
                    objectName: "settingsButton"
                    iconName: "settings"
                    tooltip: qsTr("Settings")
                    onClicked: page.openSettings()
                }
                HeaderIconButton {
                    objectName: "aboutButton"
                    iconName: "info"
                    tooltip: qsTr("About")
                    onClicked: page.openAbout()
                }
            }
            Item { Layout.fillHeight: true }
            RowLayout {
                Layout.fillWidth: true
                spacing: Spacing.mediumLarge
                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: Radius.iconBox
                    color: Theme.whiteAlpha(0.2)
                    Icon { anchors.centerIn: parent; name: "shield_moon"; size: 28; color: Theme.white }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Spacing.tiny
                    AppText {
                        heading: true
                        Layout.fillWidth: true
                        text: qsTr("Device Scans")
                        color: Theme.white
                        role: TextScale.Headline
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "headerSubtitle"
                        Layout.fillWidth: true
                        text: scanState.isScanning ? qsTr("Scanning in progress...") : qsTr("Keep your device protected")
                        color: Theme.whiteAlpha(0.9)
                        elide: Text.ElideRight
                    }
                }
            }
        }

        ListView {
            id: historyList
            objectName: "historyList"
            anchors.fill: parent
            clip: true
            model: scanState.scanHistory
            spacing: Spacing.medium
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { id: historyScrollBar }

            readonly property real contentMargin: Spacing.xlarge
            readonly property real columnWidth: Math.min(width - 2 * contentMargin, 880)
            readonly property real columnX: (width - columnWidth) / 2

            // Tab stops at one entry, the current one (the newest while the list
            // is not in use); the arrow keys move the keyboard focus from entry to entry.
            onCountChanged: if (!activeFocus) currentIndex = 0
            function focusEntry(index: int) {
                if (index < 0 || index >= count)
                    return
                restsAtStart = false
                positionViewAtIndex(index, ListView.Contain)
                restsAtStart = contentY - originY < 0.5
                const entry = itemAtIndex(index) as HistoryTile
                if (entry)
                    entry.forceActiveFocus(Qt.TabFocusReason)
            }

            // The list rests at its start until the user scrolls it (drag, flick,
            // wheel, scroll bar) or the keyboard moves to an entry. While it
            // rests there it stays there whatever the view does on its own: the
            // header changes height as a scan starts and ends, and when the first
            // result replaces the empty-history box the content first shrinks,
            // the view clamps its position to the shorter content, and only then
            // the header grows above it.
            property bool restsAtStart: true
            function keepStart() {
                if (restsAtStart && !moving && Math.abs(contentY - originY) > 0.5)
                    contentY = originY
            }
            onOriginYChanged: keepStart()
            onContentHeightChanged: keepStart()
            onHeightChanged: keepStart()
            onContentYChanged: {
                if (moving || historyScrollBar.pressed)
                    restsAtStart = contentY - originY < 0.5
                else
                    Qt.callLater(keepStart) // qmllint disable type
            }
            onMovementEnded: restsAtStart = contentY - originY < 0.5

            header: Item {
                width: historyList.width
                implicitHeight: headerColumn.implicitHeight + historyList.contentMargin + 12

                ColumnLayout {
                    id: headerColumn
                    x: historyList.columnX
                    y: historyList.contentMargin
                    width: historyList.columnWidth
                    spacing: Spacing.xlarge

                    SecurityStatusCard {
                        objectName: "securityStatusCard"
                        Layout.fillWidth: true
                        isScanning: scanState.isScanning
                        lastResult: scanState.hasLastResult ? scanState.lastResult : null
                        progress: scanState.progress
                        listing: scanState.listing
                        listedCount: scanState.listedCount // qmllint disable type
                        whenText: scanState.hasLastResult ? page.formatDateTime(scanState.lastResult.dateTime) : ""
                        detectionState: DetectionService.state
                        detectionReason: DetectionService.reason
                        databaseFound: DetectionService.databaseFound
                        usesDaemon: DetectionService.usesDaemon
                        daemonFound: DetectionService.daemonFound
                        freshnessText: DetectionService.freshnessText
                        freshnessStale: DetectionService.freshnessStale
                        filesLoaded: DetectionService.filesLoaded
                        filesTotal: DetectionService.filesTotal
                        onDatabaseDetailsRequested: databaseSheet.open()
                    }

                    ScanActions {
                        objectName: "scanActions"
                        Layout.fillWidth: true
                        isScanning: scanState.isScanning
                        onQuickScan: scanState.startQuickScan()
                        onFolderScan: scanState.startFolderScan()
                        onUsbScan: scanState.startUsbScan()
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: Spacing.xxsmall
                        spacing: Spacing.small
                        Icon { name: "history"; size: 22; color: Theme.brandEmerald }
                        AppText {
                            heading: true
                            Layout.fillWidth: true
                            text: qsTr("Scan History")
                            color: Theme.onSurface
                            role: TextScale.Subtitle
                            font.weight: Font.Bold
                        }
                        Button {
                            objectName: "clearHistoryButton"
                            visible: historyList.count > 0
                            text: qsTr("Clear")
                            flat: true
                            Accessible.name: text
                            Material.foreground: Theme.red400
                            icon.source: ""
                            contentItem: RowLayout {
                                spacing: Spacing.xxsmall
                                Icon { name: "delete"; size: 18; color: Theme.red400 }
                                AppText { text: qsTr("Clear"); color: Theme.red400; font.weight: Font.Medium; Accessible.ignored: true }
                            }
                            onClicked: page.clearHistory()
                        }
                    }
                }
            }

            // The list places its entries from the top; each tile keeps its
            // own place across, in the centred column.
            delegate: HistoryTile {
                id: tile
                required property int index
                objectName: "historyTile" + tile.index
                x: historyList.columnX
                width: historyList.columnWidth
                whenText: page.formatDateTime(tile.result.dateTime)
                onClicked: page.openHistoryEntry(tile.index)
                focusPolicy: tile.ListView.isCurrentItem ? Qt.StrongFocus : Qt.NoFocus
                onActiveFocusChanged: if (activeFocus) historyList.currentIndex = tile.index
                Keys.onUpPressed: historyList.focusEntry(tile.index - 1)
                Keys.onDownPressed: historyList.focusEntry(tile.index + 1)
            }

            footer: Item {
                width: historyList.width
                implicitHeight: historyList.count === 0 ? emptyBox.height + 2 * historyList.contentMargin
                                                        : historyList.contentMargin

                Rectangle {
                    id: emptyBox
                    objectName: "emptyHistory"
                    visible: historyList.count === 0
                    x: historyList.columnX
                    width: historyList.columnWidth
                    height: emptyColumn.implicitHeight + 48
                    radius: Radius.card
                    color: Theme.withAlpha(Theme.brandEmerald, 0.06)
                    border.color: Theme.withAlpha(Theme.brandEmerald, 0.15)

                    ColumnLayout {
                        id: emptyColumn
                        anchors.centerIn: parent
                        width: parent.width - 48
                        spacing: Spacing.small
                        Icon {
                            Layout.alignment: Qt.AlignHCenter
                            name: "search_off"
                            size: 44
                            color: Theme.withAlpha(Theme.brandEmerald, 0.6)
                        }
                        AppText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("No scans yet")
                            color: Theme.onSurface
                            role: TextScale.Subtitle
                            font.weight: Font.DemiBold
                        }
                        AppText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("Tap Quick Scan to start protecting your device")
                            color: Theme.greyText
                            role: TextScale.BodySmall
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    // The result of a scan without threats: its icon beside the title.
    component OutcomeDialog: InfoDialog {
        id: outcome
        required property string iconName
        required property color iconColor
        header: RowLayout {
            spacing: Spacing.medium
            Item { Layout.preferredWidth: Spacing.medium }
            Icon {
                Layout.topMargin: Spacing.xxlarge
                name: outcome.iconName
                size: 28
                color: outcome.iconColor
            }
            Label {
                Layout.topMargin: Spacing.xxlarge
                Layout.fillWidth: true
                text: outcome.title
                font.pixelSize: TextScale.titleLarge
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
        }
    }

    OutcomeDialog {
        id: noThreatsDialog
        objectName: "noThreatsDialog"
        property real scannedFiles: 0
        title: qsTr("No Threats Found")
        message: qsTr("Scanned %1 files. Your system is clean!").arg(scannedFiles)
        iconName: "check_circle"
        iconColor: Theme.green500
    }

    // A scan that examined no file calls nothing clean.
    OutcomeDialog {
        id: noFilesDialog
        objectName: "noFilesDialog"
        property real skippedFiles: 0
        title: qsTr("No files were scanned")
        message: skippedFiles > 0
                 ? qsTr("None of the files could be read, so this scan cannot say whether they are safe.")
                 : qsTr("The scan found no files to examine.")
        iconName: "search_off"
        iconColor: Theme.levelColors[Levels.QualityNone]
    }

    ConfirmDialog {
        id: clearDialog
        objectName: "clearHistoryDialog"
        title: qsTr("Clear Scan History?")
        message: qsTr("This will delete all scan history records. This action cannot be undone.")
        confirmText: qsTr("Clear")
        confirmFilled: true
        confirmColor: Theme.red600
        confirmTextColor: Theme.white
        background: Rectangle { radius: Radius.dialog; color: Theme.surfaceContainerHigh }
        onConfirmed: scanState.clearHistory()
    }

    ConfirmDialog {
        id: exitDialog
        objectName: "exitDialog"
        title: qsTr("Exit Ostrel Security?")
        message: qsTr("Are you sure you want to close the app?")
        confirmText: qsTr("Exit")
        onConfirmed: Qt.quit()
    }

    SignatureDatabaseSheet { id: databaseSheet }

    AboutOstrelDialog {
        id: aboutDialog
    }
}
