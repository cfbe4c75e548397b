import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import OstrelTesting
import "../../support/qml"

Item {
    id: window
    width: 480
    height: 900

    StackView {
        id: stack
        anchors.fill: parent
    }

    Component {
        id: openerPage
        Item {}
    }

    // Plays the network service: holds the callback until the test answers it.
    QtObject {
        id: fakeNetwork
        property var pending: null
        property var currentStatus: null
        property int calls: 0
        function testNetworkSpeed(done: var) {
            calls++
            pending = done
        }
    }

    TestCase {
        id: test
        name: "SettingsPage"
        when: windowShown

        property var page: null
        property var results: []
        // The scan settings a test hands in, built from the defaults (never written).
        property scanSettings handedIn
        property scanSettings defaults

        KeyboardDriver { id: keys; test: test; window: window.Window.window }

        function init() {
            SnackBar.clear()
            SettingsTestFiles.reset()
            AppTheme.setThemeMode(AppTheme.Light)
            fakeNetwork.pending = null
            fakeNetwork.currentStatus = null
            fakeNetwork.calls = 0
            stack.clear(StackView.Immediate)
            stack.push(openerPage, {}, StackView.Immediate)
        }

        function cleanup() {
            // A page still sliding out keeps the stack busy, and a busy stack takes no clicks.
            tryCompare(stack, "busy", false)
            stack.clear(StackView.Immediate)
            page = null
        }

        // Opens the screen with `props` and, when given, scan settings whose
        // named fields (`settings`, a plain object) differ from the defaults.
        function open(props: var, settings: var) {
            const values = props || {}
            if (settings) {
                test.handedIn = test.defaults
                for (const key in settings)
                    test.handedIn[key] = settings[key]
                values.scanSettings = test.handedIn
            }
            values.speedTester = fakeNetwork
            page = stack.push(Routes.settings, values, StackView.Immediate)
            verify(page)
            results = []
            page.finished.connect(function(result) { test.results.push(result) })
            tryCompare(stack, "busy", false)
            waitForRendering(page)
        }

        function child(name: string): var {
            const item = findChild(page, name)
            verify(item, "no item named " + name)
            return item
        }

        function subtitleOf(rowName: string): string {
            return findChild(child(rowName), "subtitle").text
        }

        // Scrolls the list so that `item` shows below the app bar, then clicks it.
        function clickInList(item: var) {
            const flick = child("settingsList").contentItem
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - 8, flick.contentHeight - flick.height))
            waitForRendering(page)
            mouseClick(item)
        }

        function clickRow(rowName: string) {
            clickInList(child(rowName))
        }

        function waitForOpened(dialog: var) {
            tryVerify(() => dialog.opened, 2000, dialog.objectName + " opens")
        }

        function waitForClosed(dialog: var) {
            tryVerify(() => !dialog.visible, 2000, dialog.objectName + " closes")
        }

        function test_opensWithTheValuesHandedIn_data() {
            return [
                { tag: "system", mode: AppTheme.System, subtitle: "Follow system", entry: "System default" },
                { tag: "light", mode: AppTheme.Light, subtitle: "Light mode", entry: "Light" },
                { tag: "dark", mode: AppTheme.Dark, subtitle: "Dark mode", entry: "Dark" },
            ]
        }

        function test_opensWithTheValuesHandedIn(data) {
            open({ themeMode: data.mode },
                 { autoScanUsb: true, deepScan: true, realTimeProtection: false,
                   notificationsEnabled: false, scanOnStartup: true, scanSchedule: "Monthly" })
            compare(subtitleOf("themeRow"), data.subtitle)
            compare(child("themeComboBox").displayText, data.entry)
            compare(child("autoScanUsbSwitch").checked, true)
            compare(child("deepScanSwitch").checked, true)
            compare(child("realTimeProtectionSwitch").checked, false)
            compare(child("notificationsSwitch").checked, false)
            compare(child("scanOnStartupSwitch").checked, true)
            compare(subtitleOf("scheduleRow"), "Monthly")
        }

        function test_themeAppliesAtOnceAndBackReturnsNothing() {
            AppTheme.setThemeMode(AppTheme.Dark)
            open({ themeMode: AppTheme.Dark })
            const box = child("themeComboBox")
            mouseClick(box)
            tryVerify(() => box.popup.opened)
            const light = box.popup.contentItem.itemAtIndex(1)
            verify(light)
            mouseClick(light)
            compare(AppTheme.themeMode, AppTheme.Light)
            compare(subtitleOf("themeRow"), "Light mode")

            mouseClick(child("backButton"))
            tryCompare(stack, "depth", 1)
            compare(results.length, 1)
            compare(results[0], null)
            compare(AppTheme.themeMode, AppTheme.Light)
        }

        function test_switchesAndScheduleAreHandedBackOnSave() {
            open({ themeMode: AppTheme.Light }, { scanSchedule: "Never" })
            clickInList(child("deepScanSwitch"))
            clickRow("autoScanUsbRow")          // a tap anywhere on the row toggles too
            clickInList(child("realTimeProtectionSwitch"))
            clickInList(child("notificationsSwitch"))
            clickInList(child("scanOnStartupSwitch"))
            compare(child("deepScanSwitch").checked, true)
            compare(child("autoScanUsbSwitch").checked, true)

            clickRow("scheduleRow")
            const dialog = child("scheduleDialog")
            waitForOpened(dialog)
            compare(findChild(dialog.contentItem, "scheduleOptionNever").checked, true)
            mouseClick(findChild(dialog.contentItem, "scheduleOptionWeekly"))
            waitForClosed(dialog)
            compare(subtitleOf("scheduleRow"), "Weekly")

            mouseClick(child("saveButton"))
            tryCompare(stack, "depth", 1)
            compare(results.length, 1)
            const result = results[0]
            compare(result.scanSettings.autoScanUsb, true)
            compare(result.scanSettings.deepScan, true)
            compare(result.scanSettings.realTimeProtection, false)
            compare(result.scanSettings.notificationsEnabled, false)
            compare(result.scanSettings.scanOnStartup, true)
            compare(result.scanSettings.scanSchedule, "Weekly")
            compare(result.themeMode, AppTheme.Light)
        }

        // "Save" keeps the values: the next start's scan screen opens its
        // settings with them. The theme chosen is kept at once.
        function test_savedValuesComeBackAfterARestart() {
            const openFromScanScreen = () => {
                const scan = stack.push(Routes.scan, Routes.propertiesFor(Routes.scan), StackView.Immediate)
                tryCompare(stack, "busy", false)
                mouseClick(findChild(scan, "settingsButton"))
                tryCompare(stack, "busy", false)
                page = stack.currentItem
                compare(page.objectName, "settingsPage")
                waitForRendering(page)
            }
            openFromScanScreen()
            compare(child("deepScanSwitch").checked, false)
            clickInList(child("deepScanSwitch"))
            clickInList(child("scanOnStartupSwitch"))
            clickRow("scheduleRow")
            const dialog = child("scheduleDialog")
            waitForOpened(dialog)
            mouseClick(findChild(dialog.contentItem, "scheduleOptionMonthly"))
            waitForClosed(dialog)
            page.chooseTheme(AppTheme.Dark)
            mouseClick(child("saveButton"))
            tryCompare(stack, "busy", false)
            verify(!SnackBar.showing)

            // The next start: nothing in memory, what the file holds.
            stack.clear(StackView.Immediate)
            SettingsTestFiles.restartSettings()
            compare(SettingsStore.themeMode, AppTheme.Dark)
            stack.push(openerPage, {}, StackView.Immediate)
            openFromScanScreen()
            compare(child("deepScanSwitch").checked, true)
            compare(child("scanOnStartupSwitch").checked, true)
            compare(child("autoScanUsbSwitch").checked, false)
            compare(subtitleOf("scheduleRow"), "Monthly")
            compare(page.themeMode, AppTheme.Dark)

            // Going back without "Save" keeps nothing but a theme chosen.
            clickInList(child("deepScanSwitch"))
            page.chooseTheme(AppTheme.System)
            page.goBack()
            tryCompare(stack, "busy", false)
            SettingsTestFiles.restartSettings()
            compare(SettingsStore.scanSettings.deepScan, true)
            compare(SettingsStore.themeMode, AppTheme.System)
        }

        function test_scheduleDialogCancelAndDismissKeepTheSchedule_data() {
            return [ { tag: "Cancel", how: "cancel" }, { tag: "Escape", how: "escape" },
                     { tag: "tap outside", how: "outside" } ]
        }

        function test_scheduleDialogCancelAndDismissKeepTheSchedule(data) {
            open({}, { scanSchedule: "Daily" })
            clickRow("scheduleRow")
            const dialog = child("scheduleDialog")
            waitForOpened(dialog)
            compare(findChild(dialog.contentItem, "scheduleOptionDaily").checked, true)
            if (data.how === "cancel")
                mouseClick(child("scheduleCancel"))
            else if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(window, 5, 5)
            waitForClosed(dialog)
            compare(subtitleOf("scheduleRow"), "Daily")
            mouseClick(child("saveButton"))
            tryCompare(stack, "depth", 1)
            compare(results[0].scanSettings.scanSchedule, "Daily")
        }

        function test_legalTexts_data() {
            return [
                { tag: "terms", row: "termsOfServiceRow", dialog: "termsDialog", title: "Terms of Service",
                  text: "Ostrel Security Terms of Service\n\n1. Acceptance of Terms\nBy using this app, you agree to these terms of service.\n\n2. Demo Application\nThis is a demonstration application. The scanning functionality is simulated and should not be relied upon for actual security purposes.\n\n3. No Warranty\nThis app is provided \"as is\" without any warranties.\n\n4. Limitation of Liability\nWe are not liable for any damages arising from the use of this app.\n\n5. Changes to Terms\nWe reserve the right to modify these terms at any time.\n\nLast updated: December 2025" },
                { tag: "privacy", row: "privacyPolicyRow", dialog: "privacyDialog", title: "Privacy Policy",
                  text: "Ostrel Security Privacy Policy\n\n1. Data Collection\nWe do not collect any personal data. All scan data is stored locally on your device.\n\n2. Network Access\nThe app accesses the network only to check connectivity status and measure network speed.\n\n3. File Access\nThe app only accesses files you explicitly choose to scan. We do not upload or share your files.\n\n4. Storage\nScan history and logs are stored locally on your device and can be deleted at any time.\n\n5. Third Parties\nWe do not share any information with third parties.\n\nLast updated: December 2025" },
            ]
        }

        function test_legalTexts(data) {
            open()
            clickRow(data.row)
            const dialog = child(data.dialog)
            waitForOpened(dialog)
            compare(dialog.title, data.title)
            compare(findChild(dialog.contentItem, "bodyText").text, data.text)
            mouseClick(findChild(dialog.footer, "dialogOk"))
            waitForClosed(dialog)
        }

        function fillCache(): string {
            const cache = SettingsTestFiles.cacheFolder()
            const outside = SettingsTestFiles.outsideFolder()
            verify(cache.length > 0)
            verify(SettingsTestFiles.writeFile(outside + "/precious.txt", "keep"))
            verify(SettingsTestFiles.writeFile(cache + "/a.tmp", "a"))
            verify(SettingsTestFiles.makeFolder(cache + "/sub/deeper"))
            verify(SettingsTestFiles.writeFile(cache + "/sub/deeper/b.tmp", "b"))
            verify(SettingsTestFiles.makeLink(outside + "/precious.txt", cache + "/link"))
            verify(SettingsTestFiles.makeLink(outside, cache + "/sub/outside-link"))
            return cache
        }

        // Under the test services detection is simulated (demo mode): the row
        // and its sheet say so, and no update is offered.
        function test_signatureDatabaseSheet() {
            open()
            compare(subtitleOf("signatureDatabaseRow"), "Simulated detection: demo mode")
            clickRow("signatureDatabaseRow")
            const sheet = child("signatureDatabaseSheet")
            waitForOpened(sheet)
            const demoText = findChild(sheet.contentItem, "databaseDemoText")
            verify(demoText)
            verify(demoText.visible)
            compare(demoText.text, "Demo mode: detection is simulated and no signature database is used.")
            verify(!findChild(sheet.contentItem, "updateNowButton").visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible, 2000, "the sheet closes")
        }

        function test_clearCache() {
            const cache = fillCache()
            open()
            clickRow("clearCacheRow")
            const dialog = child("clearCacheDialog")
            waitForOpened(dialog)
            compare(dialog.title, "Clear Cache?")
            compare(dialog.message, "This will clear temporary files to free up storage space.")
            mouseClick(findChild(dialog.footer, "dialogCancel"))
            waitForClosed(dialog)
            compare(SettingsTestFiles.entries(cache), ["a.tmp", "link", "sub"])
            compare(SnackBar.showing, false)

            clickRow("clearCacheRow")
            waitForOpened(dialog)
            mouseClick(findChild(dialog.footer, "dialogConfirm"))
            waitForClosed(dialog)
            compare(SettingsTestFiles.entries(cache), [])
            compare(SettingsTestFiles.entries(SettingsTestFiles.outsideFolder()), ["precious.txt"])
            tryCompare(SnackBar, "text", "Cache cleared successfully")
            compare(SnackBar.background, Theme.primary)
        }

        function test_clearCacheRefusesALinkInItsPlace() {
            // Someone put a link where the app's temporary folder belongs.
            const outside = SettingsTestFiles.outsideFolder()
            verify(SettingsTestFiles.writeFile(outside + "/precious.txt", "keep"))
            verify(SettingsTestFiles.replaceWithLink(SettingsTestFiles.cacheFolder(), outside))
            open()
            clickRow("clearCacheRow")
            const dialog = child("clearCacheDialog")
            waitForOpened(dialog)
            mouseClick(findChild(dialog.footer, "dialogConfirm"))
            waitForClosed(dialog)
            tryVerify(() => SnackBar.text.startsWith("Error clearing cache: "))
            compare(SnackBar.background, Theme.error)
            compare(SettingsTestFiles.entries(SettingsTestFiles.outsideFolder()), ["precious.txt"])
        }

        function test_clearHistory_data() {
            return [
                { tag: "both files", files: ["history.json", "scan.log"], confirm: true },
                { tag: "no data folder", files: null, confirm: true },
                { tag: "cancelled", files: ["history.json", "scan.log"], confirm: false },
            ]
        }

        function test_clearHistory(data) {
            const folder = SettingsTestFiles.dataFolder()
            if (data.files) {
                verify(SettingsTestFiles.makeFolder(folder))
                verify(SettingsTestFiles.writeFile(folder + "/other.txt", "stays"))
                for (const name of data.files)
                    verify(SettingsTestFiles.writeFile(folder + "/" + name, "x"))
            }
            open()
            clickRow("clearHistoryRow")
            const dialog = child("clearHistoryDialog")
            waitForOpened(dialog)
            compare(dialog.title, "Clear Scan History?")
            compare(dialog.message, "This will permanently delete all scan history and logs. This action cannot be undone.")
            compare(findChild(dialog.footer, "dialogConfirm").Material.foreground, Theme.error)
            mouseClick(findChild(dialog.footer, data.confirm ? "dialogConfirm" : "dialogCancel"))
            waitForClosed(dialog)

            if (!data.confirm) {
                compare(SettingsTestFiles.entries(folder), ["history.json", "other.txt", "scan.log"])
                compare(SnackBar.showing, false)
                return
            }
            tryCompare(SnackBar, "text", "Scan history cleared")
            compare(SnackBar.background, Theme.primary)
            if (data.files)
                compare(SettingsTestFiles.entries(folder), ["other.txt"])
            else
                verify(!SettingsTestFiles.exists(folder), "the data folder is not created")
        }

        function test_viewScanLogs_data() {
            const lines = "[2025-03-07T09:05:03.041] Quick Scan on -: 600 files, 2 threats\n"
                        + "[2025-03-07T09:06:00.000] Folder Scan on /data/<b>x</b> &amp;: 12 files, 0 threats\n"
                        + "[2025-03-08T10:00:00.500250] Folder Scan on C:\\Data: 1 files, 1 threats\n"
            return [
                { tag: "no data folder", content: null, text: "No scan logs found." },
                { tag: "empty log", content: "", text: "No scan logs found." },
                { tag: "three lines, markup shown as typed", content: lines, text: lines },
                { tag: "a long log scrolls", content: lines.repeat(40), text: lines.repeat(40) },
            ]
        }

        function test_viewScanLogs(data) {
            const folder = SettingsTestFiles.dataFolder()
            if (data.content !== null) {
                verify(SettingsTestFiles.makeFolder(folder))
                verify(SettingsTestFiles.writeFile(folder + "/scan.log", data.content))
            }
            open()
            clickRow("viewScanLogsRow")
            const dialog = child("logsDialog")
            waitForOpened(dialog)
            compare(dialog.title, "Scan Logs")
            const log = findChild(dialog.contentItem, "logText")
            compare(log.text, data.text)
            compare(log.textFormat, TextEdit.PlainText)
            compare(log.font.pixelSize, 12)
            verify(log.font.family !== Qt.application.font.family, "a monospace family")
            // As tall as the log, up to 300; a longer log scrolls inside that.
            compare(dialog.contentItem.height, Math.min(log.implicitHeight, 300))
            if (data.content !== null && data.content.length > 1000)
                compare(dialog.contentItem.height, 300)
            else
                verify(dialog.contentItem.height < 300)
            verify(!SettingsTestFiles.exists(folder) || data.content !== null, "the data folder is not created")
            mouseClick(findChild(dialog.footer, "dialogOk"))
            waitForClosed(dialog)
        }

        function test_unreadableLogShowsAnError() {
            const folder = SettingsTestFiles.dataFolder()
            verify(SettingsTestFiles.makeFolder(folder))
            verify(SettingsTestFiles.writeBytes(folder + "/scan.log", "41ff0a"))
            open()
            clickRow("viewScanLogsRow")
            tryVerify(() => SnackBar.text.startsWith("Could not read logs: "))
            compare(SnackBar.background, Theme.error)
            compare(child("logsDialog").visible, false)
        }

        function test_speedTest_data() {
            return [
                { tag: "fast", status: { isConnected: true, connectionType: "Ethernet", downloadSpeed: 25,
                    formattedDownloadSpeed: "25.0 Mbps", formattedUploadSpeed: "3.8 Mbps", formattedLatency: "23 ms" },
                  quality: "Quality: Fast", color: "primary" },
                { tag: "failed download", status: { isConnected: true, connectionType: "WiFi", downloadSpeed: undefined,
                    formattedDownloadSpeed: "--", formattedUploadSpeed: "--", formattedLatency: "40 ms" },
                  quality: "Quality: Measuring...", color: "onSurfaceVariant" },
                { tag: "disconnected", status: { isConnected: false, connectionType: "No Connection", downloadSpeed: 0.5,
                    formattedDownloadSpeed: "500 Kbps", formattedUploadSpeed: "75 Kbps", formattedLatency: "--" },
                  quality: "Quality: No connection", color: "error" },
            ]
        }

        function test_speedTest(data) {
            open()
            clickRow("testNetworkSpeedRow")
            const progress = child("speedProgressDialog")
            waitForOpened(progress)
            compare(progress.message, "Testing network speed...")
            compare(fakeNetwork.calls, 1)
            // It cannot be dismissed while the test runs.
            keyClick(Qt.Key_Escape)
            mouseClick(window, 5, 5)
            wait(50)
            verify(progress.opened)

            fakeNetwork.currentStatus = data.status
            fakeNetwork.pending()
            waitForClosed(progress)
            const result = child("speedResultDialog")
            waitForOpened(result)
            compare(result.title, "Network Speed Test")
            const value = row => findChild(findChild(result.contentItem, row), "value").text
            compare(value("connectionRow"), data.status.connectionType)
            compare(value("downloadRow"), data.status.formattedDownloadSpeed)
            compare(value("uploadRow"), data.status.formattedUploadSpeed)
            compare(value("latencyRow"), data.status.formattedLatency)
            const quality = findChild(result.contentItem, "qualityText")
            compare(quality.text, data.quality)
            compare(quality.color, Theme[data.color])
            mouseClick(findChild(result.footer, "dialogOk"))
            waitForClosed(result)
        }

        function test_speedTestEndingAfterTheScreenClosedShowsNothing() {
            open()
            clickRow("testNetworkSpeedRow")
            waitForOpened(child("speedProgressDialog"))
            const done = fakeNetwork.pending
            stack.pop(StackView.Immediate)
            compare(results.length, 1)
            compare(results[0], null)
            page = null
            wait(0)
            fakeNetwork.currentStatus = { isConnected: true, downloadSpeed: 50 }
            done()
            wait(50)
            compare(stack.depth, 1)
        }

        function test_keyboardOnly() {
            open({}, { scanSchedule: "Daily" })
            compare(keys.tabs(16, false), [
                "backButton", "saveButton", "themeComboBox", "realTimeProtectionSwitch", "autoScanUsbSwitch",
                "deepScanSwitch", "scanOnStartupSwitch", "scheduleRow", "signatureDatabaseRow", "notificationsSwitch",
                "testNetworkSpeedRow",
                "viewScanLogsRow", "clearHistoryRow", "clearCacheRow", "privacyPolicyRow", "termsOfServiceRow"])
            compare(keys.tabs(1, true), ["privacyPolicyRow"])
            // Space and Enter flip a switch.
            keys.tabTo("deepScanSwitch")
            keyClick(Qt.Key_Space)
            compare(page.settingsState.scanSettings.deepScan, true)
            keyClick(Qt.Key_Return)
            compare(page.settingsState.scanSettings.deepScan, false)
            keyClick(Qt.Key_Space)
            // A row opens its dialog with Enter; Escape closes it and keeps the schedule.
            keys.tabTo("scheduleRow")
            keyClick(Qt.Key_Return)
            const schedule = child("scheduleDialog")
            waitForOpened(schedule)
            keyClick(Qt.Key_Escape)
            waitForClosed(schedule)
            compare(subtitleOf("scheduleRow"), "Daily")
            // The speed test's progress stays through Escape; its result closes with it.
            keys.tabTo("testNetworkSpeedRow")
            keyClick(Qt.Key_Enter)
            const progress = child("speedProgressDialog")
            waitForOpened(progress)
            keyClick(Qt.Key_Escape)
            wait(50)
            verify(progress.opened)
            fakeNetwork.currentStatus = { isConnected: false, connectionType: "No Connection", downloadSpeed: 0,
                                          formattedDownloadSpeed: "--", formattedUploadSpeed: "--", formattedLatency: "--" }
            fakeNetwork.pending()
            const result = child("speedResultDialog")
            waitForOpened(result)
            keyClick(Qt.Key_Escape)
            waitForClosed(result)
            // Save with the keyboard hands the values back.
            keys.tabTo("saveButton")
            keyClick(Qt.Key_Return)
            tryCompare(stack, "depth", 1)
            compare(results[0].scanSettings.deepScan, true)
            compare(results[0].scanSettings.scanSchedule, "Daily")
        }
    }
}
