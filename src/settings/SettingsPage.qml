import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// The settings screen: theme, scan settings, maintenance actions and the legal
// texts. It edits a copy of the values it is opened with (scanSettings and
// themeMode, held by its state) and emits `finished` once as it leaves the
// stack: with a settingsResult after "Save", with null after going back.
// "Save" keeps the values for the next start (SettingsStore); the theme
// applies and is kept at once, saved or not.
Page {
    id: page
    objectName: "settingsPage"

    // The values the screen opens with go straight into its state's copy.
    property alias scanSettings: settings.scanSettings
    property alias themeMode: settings.themeMode

    // The service the speed test runs on; tests hand in their own (anything
    // with testNetworkSpeed(callback) and currentStatus).
    property QtObject speedTester: null

    signal finished(var result)

    readonly property alias settingsState: settings
    readonly property var themeChoices: [
        { label: qsTr("System default"), mode: AppTheme.System },
        { label: qsTr("Light"), mode: AppTheme.Light },
        { label: qsTr("Dark"), mode: AppTheme.Dark }
    ]
    readonly property string termsOfServiceText: qsTr("Ostrel Security Terms of Service\n\n1. Acceptance of Terms\nBy using this app, you agree to these terms of service.\n\n2. Demo Application\nThis is a demonstration application. The scanning functionality is simulated and should not be relied upon for actual security purposes.\n\n3. No Warranty\nThis app is provided \"as is\" without any warranties.\n\n4. Limitation of Liability\nWe are not liable for any damages arising from the use of this app.\n\n5. Changes to Terms\nWe reserve the right to modify these terms at any time.\n\nLast updated: December 2025")
    readonly property string privacyPolicyText: qsTr("Ostrel Security Privacy Policy\n\n1. Data Collection\nWe do not collect any personal data. All scan data is stored locally on your device.\n\n2. Network Access\nThe app accesses the network only to check connectivity status and measure network speed.\n\n3. File Access\nThe app only accesses files you explicitly choose to scan. We do not upload or share your files.\n\n4. Storage\nScan history and logs are stored locally on your device and can be deleted at any time.\n\n5. Third Parties\nWe do not share any information with third parties.\n\nLast updated: December 2025")

    property bool _finished: false

    function finish(result: var) {
        if (_finished)
            return
        _finished = true
        finished(result)
    }

    function saveSettings() {
        SettingsStore.save(settings.scanSettings, settings.themeMode)
        finish(settings.saveSettings())
        page.StackView.view.pop()
    }

    function goBack() {
        finish(null)
        page.StackView.view.pop()
    }

    function chooseTheme(mode: int) {
        settings.themeMode = mode
        AppTheme.setThemeMode(mode)
        SettingsStore.saveThemeMode(mode)
    }

    function themeSubtitle(mode: int): string {
        switch (mode) {
        case AppTheme.Dark: return qsTr("Dark mode")
        case AppTheme.Light: return qsTr("Light mode")
        default: return qsTr("Follow system")
        }
    }

    // What the signature database row says: simulated detection as such,
    // else the database's age or what is wrong with its folder.
    function databaseSubtitle(): string {
        if (DetectionService.reason === DetectionService.Demo)
            return qsTr("Simulated detection: demo mode")
        if (DetectionService.state === DetectionService.Simulated)
            return DetectionService.reason === DetectionService.NoDatabase
                ? qsTr("Simulated detection: no signature database found")
                : qsTr("Simulated detection: the signature database did not load")
        if (!DetectionService.factsRead)
            return qsTr("Reading...")
        return DetectionService.databaseProblem.length > 0 ? DetectionService.databaseProblem
                                                           : DetectionService.freshnessText
    }

    function isShown(): bool {
        return page.StackView.view !== null
    }

    function showScheduleDialog() { scheduleDialog.open() }
    function showTermsOfService() { termsDialog.open() }
    function showPrivacyPolicy() { privacyDialog.open() }
    function showSignatureDatabase() { databaseSheet.open() }
    function clearCache() { clearCacheDialog.open() }
    function confirmClearHistory() { clearHistoryDialog.open() }

    // The log is read off the UI thread; the dialog opens when it arrives.
    function viewScanLogs() {
        settings.readScanLog()
    }

    function speedService(): var {
        return speedTester !== null ? speedTester : NetworkService
    }

    function testNetworkSpeed() {
        speedProgressDialog.open()
        const service = speedService()
        // The callback may come after this screen has gone; `page` is null then.
        service.testNetworkSpeed(function() {
            if (page)
                page.showSpeedResult(service)
        })
    }

    function showSpeedResult(service: var) {
        if (!isShown())
            return
        speedProgressDialog.close()
        speedResultDialog.status = service.currentStatus
        speedResultDialog.open()
    }

    // Where the quarantine screen lives (the scan screen hands it in).
    property string quarantineRoute

    function openQuarantine() {
        page.StackView.view.push(page.quarantineRoute)
    }

    // The count follows what was restored or deleted there.
    StackView.onActivated: settings.loadQuarantineCount()
    Component.onCompleted: settings.loadQuarantineCount()

    StackView.onRemoved: finish(null)
    Component.onDestruction: finish(null)

    SettingsPageState {
        id: settings
        onScanLogRead: (text) => {
            logsDialog.logText = text
            logsDialog.open()
        }
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    header: AppToolBar {
        Material.background: Theme.primary
        Material.foreground: Theme.onPrimary
        RowLayout {
            anchors.fill: parent
            spacing: Spacing.xxsmall
            BackButton {
                page: page
                iconColor: Theme.onPrimary
                onBack: page.goBack()
            }
            AppText {
                heading: true
                Layout.fillWidth: true
                text: qsTr("Settings")
                color: Theme.onPrimary
                role: TextScale.Title
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "saveButton"
                text: qsTr("Save")
                Accessible.name: text
                Material.foreground: Theme.onPrimary
                onClicked: page.saveSettings()
            }
        }
    }

    ScrollView {
        id: scroller
        objectName: "settingsList"
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth, 760)
            x: (scroller.availableWidth - width) / 2
            spacing: 0

            SectionHeader { title: qsTr("Appearance") }
            ListRow {
                objectName: "themeRow"
                iconName: "brightness_6"
                title: qsTr("Theme")
                subtitle: page.themeSubtitle(settings.themeMode)
                onClicked: themeBox.popup.open()

                trailing: AppComboBox {
                    id: themeBox
                    objectName: "themeComboBox"
                    Accessible.name: qsTr("Theme")
                    implicitWidth: 170
                    model: page.themeChoices
                    textRole: "label"
                    valueRole: "mode"
                    currentIndex: page.themeChoices.findIndex(choice => choice.mode === settings.themeMode)
                    onActivated: (index) => page.chooseTheme(valueAt(index))
                }
            }

            SectionHeader { title: qsTr("Protection Settings") }
            ListRow {
                objectName: "realTimeProtectionRow"
                switchName: "realTimeProtectionSwitch"
                hasSwitch: true
                iconName: "shield"
                title: qsTr("Real-time Protection")
                subtitle: DetectionService.canProtectInRealTime ? qsTr("Monitor system for threats in real-time")
                                                                : qsTr("Real-time protection needs a signature database")
                divider: true
                isOn: settings.scanSettings.realTimeProtection
                onSwitched: (value) => settings.scanSettings.realTimeProtection = value
            }
            ListRow {
                objectName: "autoScanUsbRow"
                switchName: "autoScanUsbSwitch"
                hasSwitch: true
                iconName: "usb"
                title: qsTr("Auto-scan USB Devices")
                subtitle: qsTr("Automatically scan when USB is connected")
                isOn: settings.scanSettings.autoScanUsb
                onSwitched: (value) => settings.scanSettings.autoScanUsb = value
            }

            SectionHeader { title: qsTr("Scan Settings") }
            ListRow {
                objectName: "deepScanRow"
                switchName: "deepScanSwitch"
                hasSwitch: true
                iconName: "search"
                title: qsTr("Deep Scan Mode")
                subtitle: qsTr("More thorough scanning (slower)")
                divider: true
                isOn: settings.scanSettings.deepScan
                onSwitched: (value) => settings.scanSettings.deepScan = value
            }
            ListRow {
                objectName: "scanOnStartupRow"
                switchName: "scanOnStartupSwitch"
                hasSwitch: true
                iconName: "play_circle_outline"
                title: qsTr("Scan on Startup")
                subtitle: qsTr("Run quick scan when app starts")
                divider: true
                isOn: settings.scanSettings.scanOnStartup
                onSwitched: (value) => settings.scanSettings.scanOnStartup = value
            }
            ListRow {
                objectName: "scheduleRow"
                iconName: "schedule"
                title: qsTr("Scheduled Scan")
                subtitle: qsTranslate("ostrel::settings::SettingsPageState", settings.scanSettings.scanSchedule)
                divider: true
                chevron: true
                onClicked: page.showScheduleDialog()
            }

            ListRow {
                objectName: "signatureDatabaseRow"
                iconName: "fact_check"
                title: qsTr("Signature Database")
                subtitle: page.databaseSubtitle()
                subtitleColor: DetectionService.freshnessStale && DetectionService.state !== DetectionService.Simulated
                               ? Theme.levelColors[Levels.AlertMedium] : Theme.onSurfaceVariant
                divider: false
                chevron: true
                onClicked: page.showSignatureDatabase()
            }

            SectionHeader { title: qsTr("Notifications") }
            ListRow {
                objectName: "notificationsRow"
                switchName: "notificationsSwitch"
                hasSwitch: true
                iconName: "notifications"
                title: qsTr("Enable Notifications")
                subtitle: qsTr("Get alerts for threats and scan results")
                isOn: settings.scanSettings.notificationsEnabled
                onSwitched: (value) => settings.scanSettings.notificationsEnabled = value
            }

            SectionHeader { title: qsTr("Network") }
            ListRow {
                objectName: "testNetworkSpeedRow"
                iconName: "wifi"
                title: qsTr("Test Network Speed")
                subtitle: qsTr("Check your current connection speed")
                chevron: true
                onClicked: page.testNetworkSpeed()
            }

            SectionHeader { title: qsTr("Storage & Data") }
            ListRow {
                objectName: "viewScanLogsRow"
                iconName: "folder"
                title: qsTr("View Scan Logs")
                subtitle: qsTr("View history of all scans")
                divider: true
                chevron: true
                onClicked: page.viewScanLogs()
            }
            ListRow {
                objectName: "clearHistoryRow"
                iconName: "delete_outline"
                iconColor: Theme.error
                title: qsTr("Clear Scan History")
                subtitle: qsTr("Remove all scan records")
                divider: true
                chevron: true
                onClicked: page.confirmClearHistory()
            }
            ListRow {
                objectName: "clearCacheRow"
                iconName: "storage"
                title: qsTr("Clear Cache")
                subtitle: qsTr("Free up storage space")
                divider: true
                chevron: true
                onClicked: page.clearCache()
            }
            ListRow {
                objectName: "quarantineRow"
                visible: page.quarantineRoute !== ""
                iconName: "security"
                title: qsTr("Quarantine")
                subtitle: settings.quarantineCount < 0 ? qsTr("Files moved out of harm's way")
                                                       : qsTr("%n file(s) in quarantine", "", settings.quarantineCount)
                chevron: true
                onClicked: page.openQuarantine()
            }

            SectionHeader { title: qsTr("About") }
            ListRow {
                objectName: "appVersionRow"
                iconName: "info"
                iconOutlined: true
                title: qsTr("App Version")
                subtitle: "1.0.0"
                divider: true
                clickable: false
            }
            ListRow {
                objectName: "privacyPolicyRow"
                iconName: "privacy_tip"
                iconOutlined: true
                title: qsTr("Privacy Policy")
                divider: true
                chevron: true
                onClicked: page.showPrivacyPolicy()
            }
            ListRow {
                objectName: "termsOfServiceRow"
                iconName: "description"
                iconOutlined: true
                title: qsTr("Terms of Service")
                chevron: true
                onClicked: page.showTermsOfService()
            }
            Item { Layout.preferredHeight: Spacing.xxlarge }
        }
    }

    // Dialogs of the settings screen.

    SignatureDatabaseSheet { id: databaseSheet }

    AppDialog {
        id: scheduleDialog
        objectName: "scheduleDialog"
        title: qsTr("Scheduled Scan")
        padding: Spacing.small
        contentItem: ColumnLayout {
            spacing: 0
            Repeater {
                model: settings.scheduleOptions
                RadioButton {
                    required property string modelData
                    objectName: "scheduleOption" + modelData
                    Layout.fillWidth: true
                    text: qsTranslate("ostrel::settings::SettingsPageState", modelData)
                    Accessible.name: text
                    checked: modelData === settings.scanSettings.scanSchedule
                    Material.accent: Theme.primary
                    onClicked: {
                        settings.scanSettings.scanSchedule = modelData
                        scheduleDialog.close()
                    }
                }
            }
        }
        footer: DialogButtonRow {
            Button {
                objectName: "scheduleCancel"
                text: qsTr("Cancel")
                flat: true
                Accessible.name: text
                Material.foreground: Theme.primary
                onClicked: scheduleDialog.close()
            }
        }
    }

    component TextDialog: InfoDialog {
        id: textDialog
        property string body
        buttonText: qsTr("Close")
        contentItem: ScrollView {
            id: bodyScroll
            implicitHeight: Math.min(bodyText.implicitHeight, page.height * 0.55)
            contentWidth: availableWidth
            // A text taller than the box keeps its scroll bar in view: there is more below.
            ScrollBar.vertical.policy: bodyText.implicitHeight > page.height * 0.55 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            Label {
                id: bodyText
                objectName: "bodyText"
                width: parent.width
                // Room for the scroll bar beside the text.
                rightPadding: Spacing.large
                text: textDialog.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: TextScale.body
                lineHeight: 1.3
                color: Theme.onSurfaceVariant
            }
        }
    }

    TextDialog {
        id: termsDialog
        objectName: "termsDialog"
        title: qsTr("Terms of Service")
        body: page.termsOfServiceText
    }

    TextDialog {
        id: privacyDialog
        objectName: "privacyDialog"
        title: qsTr("Privacy Policy")
        body: page.privacyPolicyText
    }

    InfoDialog {
        id: logsDialog
        objectName: "logsDialog"
        property string logText
        title: qsTr("Scan Logs")
        buttonText: qsTr("Close")
        width: Math.min(parent ? parent.width - 48 : 640, 640)
        // The box is as tall as the log, up to this height; a longer log scrolls.
        readonly property real maximumLogHeight: 300
        contentItem: ScrollView {
            id: logScroll
            implicitHeight: Math.min(logArea.implicitHeight, logsDialog.maximumLogHeight)
            contentWidth: availableWidth
            ScrollBar.vertical.policy: logArea.implicitHeight > logsDialog.maximumLogHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            TextArea {
                id: logArea
                objectName: "logText"
                width: parent.width
                text: logsDialog.logText
                property bool verbatim: true
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font.family: settings.monospaceFamily
                font.pixelSize: TextScale.caption
                color: Theme.onSurface
                background: null
                padding: 0
                Accessible.name: qsTr("Scan Logs")
            }
        }
    }

    ConfirmDialog {
        id: clearCacheDialog
        objectName: "clearCacheDialog"
        title: qsTr("Clear Cache?")
        message: qsTr("This will clear temporary files to free up storage space.")
        confirmText: qsTr("Clear")
        onConfirmed: settings.clearCache()
    }

    ConfirmDialog {
        id: clearHistoryDialog
        objectName: "clearHistoryDialog"
        title: qsTr("Clear Scan History?")
        message: qsTr("This will permanently delete all scan history and logs. This action cannot be undone.")
        confirmText: qsTr("Clear")
        destructive: true
        onConfirmed: settings.clearHistory()
    }

    ProgressDialog {
        id: speedProgressDialog
        objectName: "speedProgressDialog"
        message: qsTr("Testing network speed...")
    }

    InfoDialog {
        id: speedResultDialog
        objectName: "speedResultDialog"
        // The service's reading after the test (a networkStatus, or null from a
        // stand-in service that has none).
        property var status: null
        readonly property bool connected: status ? status.isConnected : false
        // Mbps, or undefined while not measured.
        readonly property var download: status ? status.downloadSpeed : undefined
        readonly property color speedColor: Theme.levelColors[settings.speedLevel(download)]
        title: qsTr("Network Speed Test")
        contentItem: ColumnLayout {
            spacing: Spacing.medium
            SettingsSpeedRow {
                objectName: "connectionRow"
                label: qsTr("Connection")
                value: speedResultDialog.status ? speedResultDialog.status.connectionType : ""
            }
            SettingsSpeedRow {
                objectName: "downloadRow"
                label: qsTr("Download")
                value: speedResultDialog.status ? speedResultDialog.status.formattedDownloadSpeed : ""
            }
            SettingsSpeedRow {
                objectName: "uploadRow"
                label: qsTr("Upload")
                value: speedResultDialog.status ? speedResultDialog.status.formattedUploadSpeed : ""
            }
            SettingsSpeedRow {
                objectName: "latencyRow"
                label: qsTr("Latency")
                value: speedResultDialog.status ? speedResultDialog.status.formattedLatency : ""
            }
            Rectangle {
                objectName: "qualityBox"
                Layout.fillWidth: true
                Layout.topMargin: Spacing.xxsmall
                implicitHeight: qualityRow.implicitHeight + 24
                radius: 12
                color: Theme.withAlpha(speedResultDialog.speedColor, 0.1)
                RowLayout {
                    id: qualityRow
                    anchors.fill: parent
                    anchors.margins: Spacing.medium
                    spacing: Spacing.small
                    Icon { name: "speed"; color: speedResultDialog.speedColor }
                    AppText {
                        objectName: "qualityText"
                        Layout.fillWidth: true
                        text: qsTr("Quality: %1").arg(settings.speedQualityLabel(speedResultDialog.connected,
                                                                        speedResultDialog.download))
                        textFormat: Text.PlainText
                        color: speedResultDialog.speedColor
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
