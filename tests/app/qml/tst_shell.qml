import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel

// The shell's navigation: splash, introduction, home and the screens they open.
TestCase {
    id: test
    name: "Shell"
    when: windowShown

    property var root: null

    SignalSpy { id: modeSpy; target: AppTheme; signalName: "themeModeChanged" }

    function openApp() {
        const component = Qt.createComponent("qrc:/Ostrel/app/OstrelSecurityApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = createTemporaryObject(component, test)
        verify(root)
        wait(30)
        return root
    }

    function current() { return root.stack.currentItem }

    // Waits until the stack shows the page with this objectName (pages are
    // replaced, so the current item itself cannot be watched).
    function waitForPage(name, timeout) {
        tryVerify(() => root.stack.currentItem && root.stack.currentItem.objectName === name && !root.stack.busy,
                  timeout === undefined ? 2000 : timeout, "expected page " + name)
        wait(30)
    }

    // Scrolls the item into view, as a user would, then clicks it.
    function click(objectName) {
        const item = findChild(root.stack.currentItem, objectName)
        verify(item, "no item " + objectName)
        for (let p = item.parent; p; p = p.parent) {
            if (p.contentY !== undefined && p.contentHeight !== undefined) {
                const y = item.mapToItem(p.contentItem, 0, 0).y
                p.contentY = Math.max(0, Math.min(y - 16, p.contentHeight - p.height))
                break
            }
        }
        wait(30)
        mouseClick(item)
    }

    // The time the splash screen (the current one) holds, on the app clock.
    function splashMs() { return current().holdMs }

    // Starts the app and moves the clock past the splash screen, until the
    // introduction screen replaced it.
    function openIntro() {
        openApp()
        AppClock.advance(splashMs())
        waitForPage("introPage")
        wait(30)
    }

    function init() {
        // Time moves only where a test moves it.
        AppClock.manual = true
        AppTheme.setThemeMode(AppTheme.Light)
        ScanRequests.takePending()
        SnackBar.clear()
    }

    function cleanup() {
        AppClock.manual = false
    }

    function pageNames() {
        const names = []
        for (let i = 0; i < root.stack.depth; ++i)
            names.push(root.stack.get(i, StackView.ForceLoad).objectName)
        return names
    }

    // Files to scan at start (the command line): the scan screen shows at
    // once, over the introduction screen, with no splash before it.
    function test_scanRequestAtStartOpensTheScanScreen() {
        ScanRequests.request(["/home/u/Downloads"])
        openApp()
        compare(current().objectName, "scanPage")
        compare(pageNames(), ["introPage", "scanPage"])
        verify(!ScanRequests.hasPending)
    }

    // Later requests (a second start): from the splash screen the same stack;
    // over another screen the scan screen is pushed; a covered scan screen is
    // uncovered, and one busy with a scan stays as it is and says so.
    function test_laterScanRequestsFindTheScanScreen() {
        AppClock.manual = false // the scans run on real time here
        openApp()
        compare(current().objectName, "splashPage")
        ScanRequests.request(["/a"])
        waitForPage("scanPage")
        compare(pageNames(), ["introPage", "scanPage"])
        // The request runs as one folder scan over what was asked.
        tryVerify(() => current().scanState.hasLastResult && current().scanState.lastResult.targetPath === "/a", 3000)
        compare(current().scanState.lastResult.type, "Folder Scan")

        // A sheet open on the screen below closes rather than stay on top.
        root.stack.pop(null, StackView.Immediate)
        click("networkHealthTile")
        waitForPage("networkStatusPage")
        current().showAddNetworkDialog()
        const sheet = findChild(current(), "addNetworkSheet")
        tryCompare(sheet, "opened", true)
        ScanRequests.request(["/b"])
        waitForPage("scanPage")
        compare(pageNames(), ["introPage", "networkStatusPage", "scanPage"])
        tryCompare(sheet, "visible", false)

        root.stack.pop(null, StackView.Immediate)
        click("dashboardTile")
        waitForPage("homePage")
        ScanRequests.request(["/b"])
        waitForPage("scanPage")
        compare(pageNames(), ["introPage", "homePage", "scanPage"])
        // Its scan ends clean; the answer is closed before going on.
        const clean = findChild(current(), "noThreatsDialog")
        tryCompare(clean, "opened", true, 3000)
        clean.close()
        tryCompare(clean, "visible", false)

        click("settingsButton")
        waitForPage("settingsPage")
        ScanRequests.request(["/c"])
        waitForPage("scanPage")
        compare(pageNames(), ["introPage", "homePage", "scanPage"])
        compare(SnackBar.showing, false)

        // While a scan runs, requests wait for it and are scanned after it,
        // together, on the same screen.
        const scanPage = current()
        scanPage.scanState.startQuickScan()
        verify(scanPage.scanState.isScanning)
        ScanRequests.request(["/d"])
        tryCompare(SnackBar, "text", "Scan queued: it starts when the current scan ends")
        ScanRequests.request(["/e", "/d"])
        compare(pageNames(), ["introPage", "homePage", "scanPage"])
        verify(ScanRequests.hasPending)
        verify(scanPage.scanState.isScanning)
        tryVerify(() => !ScanRequests.hasPending, 6000, "the queued request is taken when the scan ends")
        tryVerify(() => !scanPage.scanState.isScanning && scanPage.scanState.lastResult.targetPath === "/d; /e", 6000)
        compare(scanPage.scanState.lastResult.type, "Folder Scan")
    }

    // A request that waits for a scan whose screen goes (Back) opens a scan
    // screen of its own.
    function test_queuedRequestOutlivesItsScreen() {
        openIntro()
        click("startScanningTile")
        waitForPage("scanPage")
        AppClock.manual = false // the scans run on real time here
        current().scanState.startQuickScan()
        ScanRequests.request(["/f"])
        verify(ScanRequests.hasPending)
        root.stack.pop()
        tryVerify(() => !ScanRequests.hasPending, 3000)
        waitForPage("scanPage")
        compare(pageNames(), ["introPage", "scanPage"])
        tryVerify(() => current().scanState.hasLastResult && current().scanState.lastResult.targetPath === "/f", 3000)
    }

    // The "View" action of a message after a quarantine opens the
    // quarantine screen once, over whatever screen is showing.
    function test_vaultActionOpensTheQuarantine() {
        openIntro()
        SnackBar.actionTriggered("showQuarantine")
        waitForPage("quarantinePage")
        compare(pageNames(), ["introPage", "quarantinePage"])
        SnackBar.actionTriggered("showQuarantine")
        wait(30)
        compare(pageNames(), ["introPage", "quarantinePage"])
        SnackBar.actionTriggered("somethingElse")
        wait(30)
        compare(pageNames(), ["introPage", "quarantinePage"])
    }

    function test_splashSetsLightThenHandsOverAfterTwoSeconds() {
        AppTheme.setThemeMode(AppTheme.Dark)
        openApp()
        compare(current().objectName, "splashPage")
        tryCompare(AppTheme, "themeMode", AppTheme.Light, 1000)
        compare(splashMs(), 2000)
        AppClock.advance(splashMs() - 1)
        wait(30)
        compare(current().objectName, "splashPage", "replaced too early")
        AppClock.advance(1)
        // At once, not after a wait of its own on real time.
        waitForPage("introPage", 1000)
        compare(root.stack.depth, 1)
        compare(root.title, "Ostrel Security")
        compare(root.width, 1280)
        compare(root.height, 720)
    }

    function test_restartLeavesOnlyTheNewIntroduction() {
        openIntro()
        click("dashboardTile")
        waitForPage("homePage")
        compare(root.stack.depth, 2)
        AppTheme.setThemeMode(AppTheme.Dark)
        root.stack.pop(null, StackView.Immediate)
        click("restartButton")
        waitForPage("splashPage")
        compare(root.stack.depth, 1)
        tryCompare(AppTheme, "themeMode", AppTheme.Light, 1000)
        AppClock.advance(splashMs())
        waitForPage("introPage")
        compare(root.stack.depth, 1)
    }

    function test_skipAndBackReplace() {
        openIntro()
        click("skipButton")
        waitForPage("homePage")
        compare(root.stack.depth, 1)
        click("backButton")
        waitForPage("introPage")
        compare(root.stack.depth, 1)
    }

    function test_introTilesOpenTheirScreens_data() {
        return [
            { tag: "Start Scanning", control: "startScanningTile", target: "scanPage" },
            { tag: "Security Center", control: "securityCenterTile", target: "securityCenterPage" },
            { tag: "Check Network Health", control: "networkHealthTile", target: "networkStatusPage" },
            { tag: "Go to Dashboard", control: "dashboardTile", target: "homePage" },
        ]
    }

    function test_introTilesOpenTheirScreens(data) {
        openIntro()
        click(data.control)
        waitForPage(data.target)
        compare(root.stack.depth, 2)
        root.stack.pop()
        waitForPage("introPage")
    }

    function test_homeCardsOpenTheirScreens_data() {
        return [
            { tag: "Run a Scan", control: "runScanCard", target: "scanPage" },
            { tag: "Security Center", control: "securityCenterCard", target: "securityCenterPage" },
            { tag: "Network Status", control: "networkStatusCard", target: "networkStatusPage" },
            { tag: "Device Performance", control: "devicePerformanceCard", target: "devicePerformancePage" },
        ]
    }

    function test_homeCardsOpenTheirScreens(data) {
        openIntro()
        click("skipButton")
        waitForPage("homePage")
        wait(30)
        click(data.control)
        waitForPage(data.target)
        root.stack.pop()
        waitForPage("homePage")
        compare(root.stack.depth, 1)
    }

    // The platform's back key goes back from every screen, as the arrow does;
    // from home it returns to the introduction, as home's Back does.
    function test_backKeyGoesBackEverywhere_data() {
        return [
            { tag: "Run a Scan", path: ["runScanCard"], pages: ["scanPage"] },
            { tag: "Settings", path: ["runScanCard", "settingsButton"], pages: ["scanPage", "settingsPage"] },
            { tag: "Security Center", path: ["securityCenterCard"], pages: ["securityCenterPage"] },
            { tag: "Network Status", path: ["networkStatusCard"], pages: ["networkStatusPage"] },
            { tag: "Device Performance", path: ["devicePerformanceCard"], pages: ["devicePerformancePage"] },
        ]
    }

    function test_backKeyGoesBackEverywhere(data) {
        openIntro()
        click("skipButton")
        waitForPage("homePage")
        for (let i = 0; i < data.path.length; ++i) {
            click(data.path[i])
            waitForPage(data.pages[i])
        }
        const back = ["homePage"].concat(data.pages).reverse().slice(1)
        for (const name of back) {
            keyClick(Qt.Key_Left, Qt.AltModifier)
            waitForPage(name)
        }
        compare(root.stack.depth, 1)
        keyClick(Qt.Key_Left, Qt.AltModifier)
        waitForPage("introPage")
    }

    // A second tap (or a double click) that arrives while the first one's
    // screen slides in opens nothing more: one Back returns.
    function test_secondTapOpensNoSecondScreen_data() {
        return [
            { tag: "two clicks", double: false },
            { tag: "double click", double: true },
            { tag: "space twice", keys: Qt.Key_Space },
            { tag: "enter twice", keys: Qt.Key_Return },
        ]
    }

    function test_secondTapOpensNoSecondScreen(data) {
        openIntro()
        const tile = findChild(current(), "networkHealthTile")
        if (data.keys !== undefined) {
            tile.forceActiveFocus()
            keyClick(data.keys)
            keyClick(data.keys)
        } else if (data.double) {
            mouseDoubleClickSequence(tile)
        } else {
            mouseClick(tile)
            mouseClick(tile)
        }
        waitForPage("networkStatusPage")
        wait(300)
        compare(root.stack.depth, 2)
    }

    // A tap on the screen that slides in counts: during each transition of
    // the shell, the screen it asks for opens (at once or when the transition
    // ends). `steps` lead to the transition, which the last one starts.
    function test_tapDuringATransitionOpensItsScreen_data() {
        return [
            { tag: "splash hand-over", steps: [], tap: "startScanningTile", target: "scanPage" },
            { tag: "intro tile", steps: ["startScanningTile"], tap: "settingsButton", target: "settingsPage" },
            { tag: "Skip", steps: ["skipButton"], tap: "securityCenterCard", target: "securityCenterPage" },
            { tag: "home's Back", steps: ["skipButton", "backButton"], tap: "securityCenterTile", target: "securityCenterPage" },
            { tag: "Restart, then its splash hand-over", steps: ["restartButton", "clock"], tap: "startScanningTile", target: "scanPage" },
        ]
    }

    function test_tapDuringATransitionOpensItsScreen(data) {
        openApp()
        AppClock.advance(splashMs())
        for (let i = 0; i < data.steps.length; ++i) {
            const step = data.steps[i]
            const next = data.steps[i + 1]
            if (i === 0)
                waitForPage("introPage")
            if (step === "clock")
                AppClock.advance(splashMs()) // the splash hands over while it still slides in
            else if (next === undefined || next === "clock")
                mouseClick(findChild(current(), step)) // starts the transition
            else
                click(step)
            if (next !== undefined && next !== "clock") {
                tryVerify(() => !root.stack.busy, 2000)
                wait(30)
            }
        }
        verify(root.stack.busy, "a transition runs")
        const control = findChild(current(), data.tap)
        verify(control, "no " + data.tap + " on " + current().objectName)
        mouseClick(control)
        waitForPage(data.target)
    }

    function test_sameThemeModeDoesNotNotify() {
        AppTheme.setThemeMode(AppTheme.Light)
        modeSpy.clear()
        AppTheme.setThemeMode(AppTheme.Light)
        compare(modeSpy.count, 0)
        AppTheme.setThemeMode(AppTheme.Dark)
        compare(modeSpy.count, 1)
        AppTheme.setThemeMode(AppTheme.Dark)
        compare(modeSpy.count, 1)
    }

    function test_smallWindowKeepsTextApart() {
        openIntro()
        root.width = 360
        root.height = 600
        wait(30)
        const subtitle = findChild(current(), "introSubtitle")
        verify(subtitle.mapToItem(root.contentItem, 0, subtitle.height).y <= root.height * 0.30,
               "intro brand runs under the panel")
        const restart = findChild(current(), "restartButton")
        const brand = findChild(current(), "introBrand")
        verify(restart.mapToItem(root.contentItem, 0, restart.height).y <= brand.mapToItem(root.contentItem, 0, 0).y,
               "header buttons overlap the brand block")
        click("skipButton")
        waitForPage("homePage")
        // The welcome lines stay inside the band above the overlapping panel.
        const welcome = findChild(current(), "welcomeSubtitle")
        verify(welcome)
        const bottom = welcome.mapToItem(root.contentItem, 0, welcome.height).y
        verify(bottom <= root.height * 0.24, "welcome text runs under the panel: " + bottom)
    }
}
