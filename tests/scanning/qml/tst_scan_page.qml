import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import OstrelTesting
import "../../support/qml"

Item {
    id: root
    width: 800
    height: 900

    StackView {
        id: stack
        anchors.fill: parent
    }

    FakeFolderPicker { id: picker }
    FolderPicker { id: platformPicker }
    ScriptedRandom { id: random }

    Component {
        id: pickerComponent
        FolderPicker {}
    }

    Component {
        id: lonePageHost
        StackView { anchors.fill: parent }
    }

    TestCase {
        id: test
        name: "ScanPage"
        when: windowShown

        property var page
        // A platform dialog a test opened: closed after the test, also when it failed.
        property var pickerDialog: null

        KeyboardDriver { id: keys; test: test; window: root.Window.window }

        function init() {
            SnackBar.clear()
            picker.answer = "cancel"
            picker.opened = 0
            random.draws = [1]
            // A screen below, as when opened from the home dashboard.
            stack.push(Qt.resolvedUrl("FakeThreatDetailsPage.qml"), {}, StackView.Immediate)
            page = stack.push(Routes.scan, {
                folderPicker: picker,
                settingsRoute: Qt.resolvedUrl("FakeSettingsPage.qml"),
                threatDetailsRoute: Qt.resolvedUrl("FakeThreatDetailsPage.qml")
            }, StackView.Immediate)
            page.scanState.randomSource = random
            // Start every test from an empty history.
            page.scanState.clearHistory()
            SnackBar.clear()
            tryCompare(page.scanState.scanHistory, "count", 0)
        }

        function cleanup() {
            AppClock.manual = false
            if (pickerDialog && pickerDialog.visible)
                pickerDialog.reject()
            pickerDialog = null
            root.width = 800
            root.height = 900
            stack.clear(StackView.Immediate)
            AppTheme.setThemeMode(AppTheme.Light)
        }

        function item(name: string): var {
            // Delegates of a page that was covered are made again once it shows.
            tryVerify(() => findChild(page, name) !== null, 1000, "no item " + name)
            return findChild(page, name)
        }

        function runQuickScan() {
            mouseClick(item("quickScanButton"))
            tryCompare(page.scanState, "isScanning", false, 5000)
        }

        function test_emptyHistory() {
            compare(item("statusTitle").text, "Your device looks protected")
            compare(item("statusSubtitle").text, "No scans run yet")
            verify(!item("lastScanLine").visible)
            // The test's services detect as demo mode does: the card says so.
            compare(item("detectionLine").text, "Simulated detection: demo mode")
            verify(!item("clearHistoryButton").visible)
            verify(item("emptyHistory").visible)
            // A screen lies below (see init), so the way back is shown.
            compare(stack.depth, 2)
            verify(item("backButton").visible)
        }

        function test_quickScanToCleanDialog() {
            mouseClick(item("quickScanButton"))
            verify(page.scanState.isScanning)
            compare(item("headerSubtitle").text, "Scanning in progress...")
            compare(item("statusTitle").text, "Scanning in progress...")
            compare(item("scanPercent").text, "0% complete")
            verify(item("scanProgress").indeterminate)
            verify(!item("quickScanButton").enabled && !item("fullScanButton").enabled && !item("usbScanButton").enabled)
            // Another press does nothing while the scan runs.
            mouseClick(item("fullScanButton"))
            compare(picker.opened, 0)
            // Read in the first step itself: on a slow (sanitizer) build the
            // next one, 40 ms later, may already have come when a wait returns.
            const percent = item("scanPercent")
            const bar = item("scanProgress")
            let firstStep = null
            const readFirstStep = () => {
                if (firstStep === null)
                    firstStep = { text: percent.text, indeterminate: bar.indeterminate }
            }
            page.scanState.progressChanged.connect(readFirstStep)
            tryVerify(() => firstStep !== null, 1000)
            page.scanState.progressChanged.disconnect(readFirstStep)
            compare(firstStep.text, "3% complete")
            verify(!firstStep.indeterminate)

            const dialog = item("noThreatsDialog")
            tryCompare(dialog, "opened", true, 5000)
            compare(dialog.message, "Scanned 600 files. Your system is clean!")
            // Recorded before the dialog opened.
            compare(page.scanState.scanHistory.count, 1)
            compare(item("statusTitle").text, "Your device looks protected")
            compare(item("lastScanLine").text, "Last scan found no threats.")
            verify(item("statusSubtitle").text.startsWith("Quick Scan \u2022 "))
            mouseClick(findChild(dialog, "dialogOk"))
            tryCompare(dialog, "visible", false)

            // A clean entry opens nothing.
            const tile = item("historyTile0")
            compare(findChild(tile, "historyBadge").children[0].text, "Clean")
            const depth = stack.depth
            mouseClick(tile)
            wait(50)
            compare(stack.depth, depth)
        }

        function test_quickScanWithThreatsOpensDetails() {
            random.draws = [0, 3, 0]
            const depth = stack.depth
            runQuickScan()
            tryCompare(stack, "depth", depth + 1)
            const details = stack.currentItem
            compare(details.objectName, "fakeThreatDetailsPage")
            compare(details.scanResult.threatsFound, 5)
            compare(details.scanResult.detectedThreats.length, 5)
            compare(details.scanResult.detectedThreats[1].fileName, "trojan.exe")
            compare(details.scanResult.detectedThreats[0].threatType, "Spyware")
            compare(details.scanResult.type, "Quick Scan")
            stack.pop(StackView.Immediate)

            compare(item("statusTitle").text, "Threats detected in last scan")
            compare(item("lastScanLine").text, "Last scan found 5 threats.")
            compare(findChild(item("historyTile0"), "historyBadge").children[0].text, "5 threats")
            mouseClick(item("historyTile0"))
            tryCompare(stack, "depth", depth + 1)
            compare(stack.currentItem.scanResult.scannedFiles, 600)
        }

        function test_badgeWording_data() {
            return [
                { tag: "one threat", draws: [0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
                  badge: "1 threat", line: "Last scan found 1 threats." },
                { tag: "two threats", draws: [0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
                  badge: "2 threats", line: "Last scan found 2 threats." }
            ]
        }

        function test_badgeWording(data) {
            random.draws = data.draws
            runQuickScan()
            tryVerify(() => stack.currentItem.objectName === "fakeThreatDetailsPage")
            stack.pop(StackView.Immediate)
            compare(findChild(item("historyTile0"), "historyBadge").children[0].text, data.badge)
            compare(item("lastScanLine").text, data.line)
        }

        function test_clearHistory() {
            runQuickScan()
            mouseClick(findChild(item("noThreatsDialog"), "dialogOk"))
            tryCompare(item("noThreatsDialog"), "visible", false)
            const clear = item("clearHistoryButton")
            verify(clear.visible)
            const dialog = item("clearHistoryDialog")

            mouseClick(clear)
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog, "dialogCancel"))
            tryCompare(dialog, "visible", false)
            compare(page.scanState.scanHistory.count, 1)

            mouseClick(clear)
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(page.scanState.scanHistory.count, 1)

            mouseClick(clear)
            tryCompare(dialog, "opened", true)
            compare(findChild(dialog, "dialogConfirm").text, "Clear")
            // White text on the red confirm button.
            verify(Qt.colorEqual(findChild(dialog, "dialogConfirm").contentItem.color, Theme.white))
            mouseClick(findChild(dialog, "dialogConfirm"))
            tryCompare(page.scanState.scanHistory, "count", 0)
            compare(SnackBar.text, "Scan history cleared")
            verify(item("emptyHistory").visible)
            verify(!clear.visible)
        }

        function test_settingsSaveAndBack() {
            const depth = stack.depth
            mouseClick(item("settingsButton"))
            tryCompare(stack, "depth", depth + 1)
            let settings = stack.currentItem
            compare(settings.objectName, "fakeSettingsPage")
            const handed = settings.scanSettings
            compare([handed.autoScanUsb, handed.deepScan, handed.realTimeProtection,
                     handed.notificationsEnabled, handed.scanOnStartup, handed.scanSchedule, settings.themeMode],
                    [false, false, true, true, false, "Never", AppTheme.Light])
            // Back: nothing changes here.
            settings.finished(null)
            stack.pop(StackView.Immediate)
            compare(page.scanState.scanSettings.deepScan, false)
            compare(AppTheme.themeMode, AppTheme.Light)

            mouseClick(item("settingsButton"))
            tryCompare(stack, "depth", depth + 1)
            settings = stack.currentItem
            settings.scanSettings.autoScanUsb = true
            settings.scanSettings.deepScan = true
            settings.scanSettings.realTimeProtection = false
            settings.scanSettings.notificationsEnabled = false
            settings.scanSettings.scanOnStartup = true
            settings.scanSettings.scanSchedule = "Weekly"
            settings.themeMode = AppTheme.Dark
            settings.save()
            stack.pop(StackView.Immediate)
            const kept = page.scanState.scanSettings
            compare([kept.autoScanUsb, kept.deepScan, kept.realTimeProtection,
                     kept.notificationsEnabled, kept.scanOnStartup, kept.scanSchedule],
                    [true, true, false, false, true, "Weekly"])
            compare(AppTheme.themeMode, AppTheme.Dark)
        }

        // The real settings screen edits a copy: its switches change nothing
        // here until "Save", and going back hands nothing back.
        function test_settingsScreenEditsACopy() {
            page.settingsRoute = Routes.settings
            const depth = stack.depth
            const openSettings = () => {
                tryCompare(stack, "busy", false)
                mouseClick(item("settingsButton"))
                tryCompare(stack, "depth", depth + 1)
                tryCompare(stack, "busy", false)
                return stack.currentItem
            }
            let settings = openSettings()
            mouseClick(findChild(settings, "deepScanSwitch"))
            verify(settings.settingsState.scanSettings.deepScan)
            compare(page.scanState.scanSettings.deepScan, false)
            mouseClick(findChild(settings, "backButton"))
            tryCompare(stack, "depth", depth)
            compare(page.scanState.scanSettings.deepScan, false)

            settings = openSettings()
            const deepSwitch = findChild(settings, "deepScanSwitch")
            compare(deepSwitch.checked, false)
            mouseClick(deepSwitch)
            compare(page.scanState.scanSettings.deepScan, false)
            mouseClick(findChild(settings, "saveButton"))
            tryCompare(stack, "depth", depth)
            verify(page.scanState.scanSettings.deepScan)
            // Cleared while it still slides out, the stack would stay busy for the next test.
            tryCompare(stack, "busy", false)
        }

        function test_platformPickerStartsInTheHomeFolder() {
            const dialog = findChild(platformPicker, "folderDialog")
            verify(dialog !== null)
            compare(dialog.currentFolder, HomeFolder.url)
            verify(String(HomeFolder.url).startsWith("file:///"))
        }

        // Qt Quick's dialog stays hidden when it cannot show, without an error
        // of its own: the picker reports that as a failure.
        function test_platformPickerReportsADialogThatCannotShow() {
            // Outside any window, the dialog has nowhere to show.
            const lone = createTemporaryObject(pickerComponent, null)
            let error = ""
            lone.failed.connect(text => { error = text })
            lone.open()
            compare(error, "the folder dialog could not be shown")
        }

        function test_platformPickerFitsTheApp() {
            // The window follows the narrow root on its next resize, not at once.
            root.width = 360
            tryCompare(root.Window.window, "width", 360)
            const quickPicker = createTemporaryObject(pickerComponent, root)
            const dialog = findChild(quickPicker, "folderDialog")
            pickerDialog = dialog
            // A folder whose last names the test chooses, long enough not to fit
            // at any checkout path; not the test's own folder, whose path
            // length would decide whether the test passes.
            const folder = ScanTestFolders.makeFolder("a-folder-with-a-long-name/and-one-more-long-folder-name")
            verify(String(folder).length > 0)
            dialog.currentFolder = folder
            let errors = 0
            const countError = () => { ++errors }
            quickPicker.failed.connect(countError)
            quickPicker.open()
            quickPicker.failed.disconnect(countError)
            compare(errors, 0)
            tryCompare(dialog, "visible", true)
            const overlay = quickPicker.Overlay.overlay
            // Drawn without a shader: the app's dialog surface with its shadow.
            tryVerify(() => findChild(overlay, "folderPickerSurface") !== null)
            // The path bar keeps the chosen folder in view and names the whole path.
            const bar = quickPicker.findPathBar(overlay)
            verify(bar)
            compare(bar.Accessible.name, decodeURIComponent(String(folder)).replace(/^file:\/\//, ""))
            const crumbs = bar.contentItem
            tryVerify(() => crumbs.contentWidth > crumbs.width, 5000, "the path fits; the test wants a longer one")
            tryVerify(() => Math.abs(crumbs.contentX + crumbs.width - (crumbs.originX + crumbs.contentWidth)) < 1)
            verify(bar.mapToItem(null, 0, 0).x + bar.width <= root.width)
            // Its start, scrolled away, is marked.
            const start = findChild(overlay, "folderPickerPathStart")
            verify(start.visible)
            compare(start.mapToItem(crumbs, 0, 0).x, 0)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_folderPickerAnswers() {
            picker.answer = "cancel"
            mouseClick(item("fullScanButton"))
            compare(picker.opened, 1)
            verify(!page.scanState.isScanning)
            compare(page.scanState.scanHistory.count, 0)

            picker.answer = "fail"
            mouseClick(item("usbScanButton"))
            compare(SnackBar.text, "Could not open folder: picker unavailable")
            compare(page.scanState.scanHistory.count, 0)

            picker.answer = "folder"
            picker.folder = "file:///nonexistent-ostrel-folder"
            mouseClick(item("usbScanButton"))
            // Nothing there, nothing examined: not called clean.
            const dialog = item("noFilesDialog")
            tryCompare(dialog, "opened", true, 5000)
            compare(dialog.title, "No files were scanned")
            compare(page.scanState.lastResult.type, "Folder Scan")
            compare(page.scanState.lastResult.targetPath, "/nonexistent-ostrel-folder")
        }

        function test_loadedHistoryKeepsStatusCardInView() {
            runQuickScan()
            mouseClick(findChild(item("noThreatsDialog"), "dialogOk"))
            stack.pop(StackView.Immediate)
            // Reopened in a short window, the screen loads the saved entry and
            // its list header grows while the list is taller than the view.
            root.height = 480
            page = stack.push(Routes.scan, {}, StackView.Immediate)
            tryCompare(page.scanState.scanHistory, "count", 1)
            tryVerify(() => item("lastScanLine").visible)
            const list = item("historyList")
            compare(list.contentY, list.originY)
            verify(item("securityStatusCard").mapToItem(list, 0, 0).y >= 0)
        }

        // When the first result replaces the empty-history box, the list's
        // content first shrinks and the view clamps its position to it before
        // the header grows; the status card must still start at the panel's edge,
        // in windows whose finished content just overflows the list.
        function test_statusCardStaysAtTheTopAfterTheFirstResult_data() {
            return [1, 2, 4, 8, 16, 28].map(overflow => ({ tag: "content " + overflow + " px taller than the list", overflow: overflow }))
        }

        function test_statusCardStaysAtTheTopAfterTheFirstResult(data) {
            const list = item("historyList")
            // The content's height with one entry, measured in a tall window.
            random.draws = [1]
            runQuickScan()
            mouseClick(findChild(item("noThreatsDialog"), "dialogOk"))
            tryCompare(item("noThreatsDialog"), "visible", false)
            const finished = list.contentHeight
            page.scanState.clearHistory()
            tryCompare(list, "count", 0)

            // The list takes 76 % of the window's height.
            root.height = (finished - data.overflow) / 0.76
            tryCompare(list, "contentY", list.originY)
            runQuickScan()
            tryCompare(list, "contentHeight", finished)
            wait(50)
            compare(list.contentY, list.originY)
            verify(item("securityStatusCard").mapToItem(list, 0, 0).y >= 0)

            // Scrolled by the user, the list stays where it was put.
            mouseClick(findChild(item("noThreatsDialog"), "dialogOk"))
            tryCompare(item("noThreatsDialog"), "visible", false)
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(() => !list.moving)
            const scrolled = list.contentY
            verify(scrolled > list.originY)
            wait(50)
            compare(list.contentY, scrolled)
        }

        // A scan with threats, its details and back, then a folder scan, in a
        // window whose content with the first result just overflows the list.
        function test_statusCardStaysAtTheTopAfterAFolderScan() {
            root.height = 620
            random.draws = [0, 3, 0]
            runQuickScan()
            tryVerify(() => stack.currentItem.objectName === "fakeThreatDetailsPage")
            stack.pop()
            tryCompare(stack, "busy", false)
            const list = item("historyList")
            compare(list.contentY, list.originY)

            picker.answer = "folder"
            picker.folder = ScanTestFolders.makeFolder("scanned")
            mouseClick(item("fullScanButton"))
            const dialog = item("noFilesDialog")
            tryCompare(dialog, "opened", true, 5000)
            compare(page.scanState.lastResult.type, "Folder Scan")
            compare(list.contentY, list.originY)
            verify(item("securityStatusCard").mapToItem(list, 0, 0).y >= 0)
        }

        // A scan that examined no file says so in its dialog, its history
        // entry and the status card; none of them calls it clean.
        function test_emptyFolderIsNotCalledClean() {
            picker.answer = "folder"
            picker.folder = ScanTestFolders.makeFolder("empty")
            mouseClick(item("fullScanButton"))
            const dialog = item("noFilesDialog")
            tryCompare(dialog, "opened", true, 5000)
            compare(dialog.title, "No files were scanned")
            compare(dialog.message, "The scan found no files to examine.")
            verify(!item("noThreatsDialog").visible)
            compare(item("statusTitle").text, "No files were scanned")
            compare(item("statusIcon").name, "search_off")
            compare(item("lastScanLine").text, "Last scan found no files to examine.")
            const tile = item("historyTile0")
            compare(findChild(tile, "historyBadge").children[0].text, "No files were scanned")
            verify(!tile.Accessible.description.includes("Clean"))
            mouseClick(findChild(dialog, "dialogOk"))
            tryCompare(dialog, "visible", false)
        }

        // The test's services simulate detection: the records say so, and the
        // threats they open carry the mark on to the threat screens.
        function test_simulatedScansAreMarked() {
            runQuickScan()
            mouseClick(findChild(item("noThreatsDialog"), "dialogOk"))
            tryCompare(item("noThreatsDialog"), "visible", false)
            verify(page.scanState.lastResult.simulated)
            verify(findChild(item("historyTile0"), "simulatedTag").visible)
            verify(item("historyTile0").Accessible.description.includes("Simulated"))

            random.draws = [0, 3, 0]
            runQuickScan()
            tryVerify(() => stack.currentItem.objectName === "fakeThreatDetailsPage")
            verify(stack.currentItem.scanResult.simulated)
        }

        function test_leavingMidScanIsSilent() {
            AppClock.manual = true
            mouseClick(item("quickScanButton"))
            AppClock.advance(100)
            verify(page.scanState.isScanning)
            stack.pop(StackView.Immediate)
            wait(0) // the closed screen is deleted, as the next turn of the event loop does
            // Longer than the whole quick scan.
            AppClock.advance(1500)
            compare(SnackBar.showing, false)
            // Reopening shows the history as the file has it: nothing was recorded.
            page = stack.push(Routes.scan, {}, StackView.Immediate)
            tryCompare(page.scanState.scanHistory, "count", 0)
        }

        function test_aboutDialog() {
            mouseClick(item("aboutButton"))
            const about = item("aboutDialog")
            tryCompare(about, "opened", true)
            compare(findChild(about, "aboutName").text, "Ostrel Security")
            compare(findChild(about, "aboutVersion").text, "1.0.0")
            compare(findChild(about, "aboutLegalese").text, "We don't collect user data. Demo scanner only.")
            mouseClick(findChild(about, "viewLicensesButton"))
            const licences = findChild(about, "licensesDialog")
            tryCompare(licences, "opened", true)
            compare(findChild(licences, "licensesList").count, 4)
            mouseClick(findChild(licences, "dialogOk"))
            tryCompare(licences, "visible", false)
            mouseClick(findChild(about, "aboutCloseButton"))
            tryCompare(about, "visible", false)
        }

        function test_exitDialogWhenAlone() {
            // One active scan screen at a time, as in the app (two would share the shortcut).
            stack.clear(StackView.Immediate)
            const host = createTemporaryObject(lonePageHost, root)
            const lone = host.push(Routes.scan, {}, StackView.Immediate)
            verify(!findChild(lone, "backButton").visible)
            host.forceActiveFocus()
            keyClick(Qt.Key_Left, Qt.AltModifier)
            const dialog = findChild(lone, "exitDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Exit Ostrel Security?")
            mouseClick(findChild(dialog, "dialogCancel"))
            tryCompare(dialog, "visible", false)
            compare(host.depth, 1)
        }

        function test_keyboardOnly() {
            compare(keys.tabs(6, false), ["backButton", "settingsButton", "aboutButton", "quickScanButton",
                                          "fullScanButton", "usbScanButton"])
            compare(keys.tabs(2, true), ["fullScanButton", "quickScanButton"])
            // Two clean scans, each started with Enter; Escape closes the result.
            const dialog = item("noThreatsDialog")
            for (let run = 0; run < 2; ++run) {
                keys.tabTo("quickScanButton")
                keyClick(Qt.Key_Return)
                verify(page.scanState.isScanning)
                tryCompare(dialog, "opened", true, 5000)
                keyClick(Qt.Key_Escape)
                tryCompare(dialog, "visible", false)
            }
            // The history: Tab reaches "Clear", then the newest entry and leaves the list; the
            // arrows move along it.
            keys.tabTo("clearHistoryButton")
            keyClick(Qt.Key_Tab)
            compare(keys.focused(), "historyTile0")
            compare(keys.tabs(1, false), ["backButton"])
            compare(keys.tabs(1, true), ["historyTile0"])
            keyClick(Qt.Key_Down)
            compare(keys.focused(), "historyTile1")
            compare(item("historyList").currentIndex, 1)
            keyClick(Qt.Key_Down)
            compare(keys.focused(), "historyTile1")
            keyClick(Qt.Key_Up)
            compare(keys.focused(), "historyTile0")
            compare(item("historyList").currentIndex, 0)
            // Clear asks first; Escape answers no.
            keys.tabTo("clearHistoryButton")
            keyClick(Qt.Key_Space)
            const clear = item("clearHistoryDialog")
            tryCompare(clear, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(clear, "visible", false)
            compare(page.scanState.scanHistory.count, 2)
        }

        function test_aboutAndLicencesWithTheKeyboard() {
            keys.tabTo("aboutButton")
            keyClick(Qt.Key_Return)
            const about = item("aboutDialog")
            tryCompare(about, "opened", true)
            keys.tabTo("viewLicensesButton")
            keyClick(Qt.Key_Return)
            const licences = findChild(about, "licensesDialog")
            tryCompare(licences, "opened", true)
            // Escape closes the topmost dialog only.
            keyClick(Qt.Key_Escape)
            tryCompare(licences, "visible", false)
            verify(about.visible)
            keys.tabTo("aboutCloseButton")
            keyClick(Qt.Key_Return)
            tryCompare(about, "visible", false)
        }
    }
}
