import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import OstrelTesting

Item {
    id: window
    width: 480
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
    }

    Component {
        id: openerPage
        Item {}
    }

    TestCase {
        id: test
        name: "NetworkStatusPage"
        when: windowShown

        property var page: null
        // The simulated Wi-Fi scan's time on the app clock, which the tests move.
        readonly property int scanMs: 2000

        function init() {
            AppClock.manual = true
            NetworkTesting.holdLookups(false)
            NetworkTesting.releaseLookups()
            NetworkTesting.setConnected(true)
            tryCompare(NetworkService, "isTestingSpeed", false)
            SnackBar.clear()
            Clipboard.setText("")
            stack.clear(StackView.Immediate)
            stack.push(openerPage, {}, StackView.Immediate)
            page = stack.push(Routes.networkStatus, {}, StackView.Immediate)
            verify(page)
            tryCompare(stack, "busy", false)
            waitForRendering(page)
        }

        function cleanup() {
            NetworkTesting.holdLookups(false)
            NetworkTesting.releaseLookups()
            if (page)
                page.leave()
            stack.clear(StackView.Immediate)
            page = null
            tryCompare(NetworkService, "isTestingSpeed", false)
            SnackBar.clear()
            AppClock.manual = false
        }

        function child(name: string, parentItem: var): var {
            const item = findChild(parentItem === undefined ? page : parentItem, name)
            verify(item, "no item named " + name)
            return item
        }

        function sheet(name: string): var {
            return child(name)
        }

        function click(item: var) {
            verify(item.visible, item.objectName + " is visible")
            mouseClick(item)
        }

        function showTab(index: int) {
            const names = ["statusTabButton", "scanTabButton", "savedTabButton"]
            click(child(names[index]))
            const pages = child("tabPages")
            tryCompare(pages, "currentIndex", index)
            // Settled: the chosen page fills the view.
            tryVerify(() => Math.abs(pages.itemAt(index).mapToItem(pages, 0, 0).x) < 0.5)
        }

        // "Refresh Status", scrolled into view below the cards.
        function refreshButton(): var {
            const tab = child("statusTab")
            const button = child("refreshStatusButton")
            tab.contentY = Math.max(0, button.mapToItem(tab.contentItem, 0, 0).y + button.height + 24 - tab.height)
            waitForRendering(tab)
            return button
        }

        function expectSnack(text: string) {
            tryVerify(() => SnackBar.showing && SnackBar.text === text, 5000,
                      "the message \"" + text + "\" shows (now: \"" + SnackBar.text + "\")")
        }

        function detailValue(section: var, label: string): string {
            return child("value", child("detail_" + label, section)).text
        }

        // A finished scan's list; its message (see test_scan) is cleared.
        function scanNow() {
            showTab(1)
            click(child("scanButton"))
            AppClock.advance(scanMs)
            compare(page.pageState.isScanning, false)
            SnackBar.clear()
            waitForRendering(page)
        }

        function openTile(name: string) {
            const list = child("networkList")
            list.positionViewAtIndex(Number(name.replace("networkTile", "")), ListView.Contain)
            const tile = child(name)
            click(tile)
        }

        // --- Frame and Status tab ---

        function test_frame() {
            verify(child("backButton").visible)
            compare(child("title").text, "Network Status")
            compare(child("subtitle").text, "Monitor your connection")
            compare(child("speedTestButton").Accessible.name, "Run Speed Test")
            compare(child("tabPages").currentIndex, 0)
            compare(child("connectionTypeRow").value, "WiFi")
            compare(child("downloadRow").value, "1.3 Mbps")
            compare(child("latencyRow").value, "250 ms")
            verify(child("lastCheckedText").text.startsWith("Last Checked: "))
        }

        function test_noBackArrowAlone() {
            stack.clear(StackView.Immediate)
            page = stack.push(Routes.networkStatus, {}, StackView.Immediate)
            verify(!child("backButton").visible)
        }

        function test_tabsByKeyboard() {
            const bar = child("tabBar")
            child("statusTabButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            tryCompare(child("tabPages"), "currentIndex", 1)
            keyClick(Qt.Key_Right)
            tryCompare(child("tabPages"), "currentIndex", 2)
            keyClick(Qt.Key_Left)
            tryCompare(bar, "currentIndex", 1)
        }

        // The dialog stays while the service measures; both buttons are busy
        // and do nothing when pressed again.
        function test_speedTest() {
            NetworkTesting.holdLookups(true)
            const lookups = NetworkTesting.lookups()
            click(child("speedTestButton"))
            const dialog = child("speedTestDialog")
            tryCompare(dialog, "opened", true)
            verify(NetworkService.isTestingSpeed)
            verify(child("refreshStatusButton").busy)
            verify(child("busySpinner", child("refreshStatusButton")).visible)
            page.runSpeedTest()
            child("refreshStatusButton").clicked()
            compare(NetworkTesting.lookups(), lookups + 1)
            // Tap outside and Escape leave it open.
            mouseClick(window, 5, 5)
            keyClick(Qt.Key_Escape)
            verify(dialog.opened)
            NetworkTesting.releaseLookups()
            tryCompare(dialog, "visible", false)
            expectSnack("Speed: 1.3 Mbps | Latency: 250 ms")
            compare(SnackBar.pending, 0)
            compare(SnackBar.cornerRadius, 10)
            verify(!child("refreshStatusButton").busy)
        }

        // Disconnected: nothing is measured; the held figures are reported.
        function test_speedTestDisconnected() {
            NetworkTesting.setConnected(false)
            tryCompare(child("connectionTypeRow"), "value", "No Connection")
            compare(child("downloadRow").value, "1.3 Mbps")
            const lookups = NetworkTesting.lookups()
            click(child("speedTestButton"))
            tryCompare(child("speedTestDialog"), "visible", false)
            expectSnack("Speed: 1.3 Mbps | Latency: 250 ms")
            compare(NetworkTesting.lookups(), lookups)
        }

        function test_refresh() {
            const lookups = NetworkTesting.lookups()
            click(refreshButton())
            expectSnack("Network status refreshed")
            compare(NetworkTesting.lookups(), lookups + 1)
        }

        function test_closedDuringSpeedTest() {
            NetworkTesting.holdLookups(true)
            click(child("speedTestButton"))
            tryCompare(child("speedTestDialog"), "opened", true)
            stack.pop(StackView.Immediate)
            page = null
            tryCompare(stack, "depth", 1)
            NetworkTesting.releaseLookups()
            tryCompare(NetworkService, "isTestingSpeed", false)
            wait(100)
            compare(SnackBar.showing, false)
        }

        // --- Scan tab ---

        function test_scan() {
            showTab(1)
            compare(child("scanSummary").text, "Tap scan to discover nearby WiFi networks")
            verify(child("scanEmptyState").visible)
            verify(!child("sampleNotice").visible)
            click(child("scanButton"))
            compare(child("subtitle").text, "Scanning networks...")
            compare(child("scanButton").text, "Scanning...")
            verify(child("scanButton").busy)
            verify(child("networkList").visible)
            compare(child("networkList").count, 0)
            AppClock.advance(scanMs / 2)
            click(child("scanButton")) // pressed twice: one scan
            AppClock.advance(scanMs / 2 - 1)
            verify(page.pageState.isScanning)
            compare(child("networkList").count, 0)
            AppClock.advance(1)
            compare(page.pageState.isScanning, false)
            compare(child("subtitle").text, "Monitor your connection")
            compare(child("scanSummary").text, "6 networks found")
            compare(child("networkList").count, 6)
            verify(child("sampleNotice").visible) // the samples never pass for a scan
            expectSnack("Found 6 networks")
            compare(SnackBar.pending, 0)
            AppClock.advance(scanMs)
            compare(SnackBar.pending, 0)

            waitForRendering(page)
            const hidden = child("networkName", child("networkTile5"))
            compare(hidden.text, "[Hidden]")
            verify(hidden.font.italic)
            verify(child("networkName", child("networkTile0")).font.bold)
            verify(child("connectedMark", child("networkTile0")).visible)
            verify(!child("lockMark", child("networkTile3")).visible)
            verify(child("lockMark", child("networkTile1")).visible)
            compare(child("networkSubtitle", child("networkTile1")).text, "WPA2  \u2022  2.4 GHz  \u2022  Ch 6")
            compare(child("signalIcon", child("networkTile5")).name, "signal_wifi_0_bar")
            compare(child("signalIcon", child("networkTile5")).color, Theme.red500)
        }

        function test_closedDuringScan() {
            showTab(1)
            click(child("scanButton"))
            stack.pop(StackView.Immediate)
            page = null
            AppClock.advance(2 * scanMs)
            compare(SnackBar.showing, false)
        }

        function test_hiddenNetworkDetails() {
            scanNow()
            openTile("networkTile5")
            const s = sheet("networkDetailsSheet")
            tryCompare(s, "opened", true)
            compare(child("sheetTitle", s.contentItem).text, "[Hidden Network]")
            const details = child("networkDetailsSection", s.contentItem)
            compare(detailValue(details, "BSSID (MAC)"), "AA:BB:CC:DD:EE:06")
            compare(detailValue(details, "Signal Strength"), "-82 dBm (Very Weak)")
            compare(detailValue(details, "Frequency"), "5745 MHz (5 GHz)")
            compare(detailValue(details, "Channel"), "149")
            compare(detailValue(details, "Hidden"), "Yes (SSID not broadcast)")
            verify(!child("savedCredentialsSection", s.contentItem).visible)
            click(child("copyInfoButton", s.contentItem))
            tryCompare(s, "visible", false)
            compare(Clipboard.text(), "SSID: Hidden_Network\nBSSID: AA:BB:CC:DD:EE:06\nSecurity: WPA3\nChannel: 149")
            expectSnack("Network details copied")

            SnackBar.clear()
            openTile("networkTile5")
            tryCompare(s, "opened", true)
            click(child("connectButton", s.contentItem))
            tryCompare(s, "visible", false)
            expectSnack("Connecting to Hidden_Network...")
        }

        function test_connectedNetwork() {
            scanNow()
            openTile("networkTile0")
            const s = sheet("networkDetailsSheet")
            tryCompare(s, "opened", true)
            verify(child("connectedChip", s.contentItem).visible)
            compare(child("connectButton", s.contentItem).text, "Connected")
            compare(findChild(s.contentItem, "detail_Hidden"), null)
            click(child("connectButton", s.contentItem))
            tryCompare(s, "visible", false)
            expectSnack("Already connected")
        }

        // The saved section follows the saved list as it stands at opening.
        function test_savedCredentials() {
            scanNow()
            const s = sheet("networkDetailsSheet")
            openTile("networkTile2")
            tryCompare(s, "opened", true)
            const saved = child("savedCredentialsSection", s.contentItem)
            verify(saved.visible)
            compare(detailValue(saved, "Password"), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022")
            const expected = new Date()
            expected.setDate(expected.getDate() - 90)
            compare(detailValue(saved, "Saved On"),
                    expected.getDate() + "/" + (expected.getMonth() + 1) + "/" + expected.getFullYear())
            keyClick(Qt.Key_Escape)
            tryCompare(s, "visible", false)

            openTile("networkTile1")
            tryCompare(s, "opened", true)
            verify(!child("savedCredentialsSection", s.contentItem).visible)
            keyClick(Qt.Key_Escape)
            tryCompare(s, "visible", false)

            showTab(2)
            forget(1, "Office_WiFi")
            showTab(1)
            openTile("networkTile2")
            tryCompare(s, "opened", true)
            verify(!child("savedCredentialsSection", s.contentItem).visible)
        }

        // --- Saved tab ---

        function savedNames(): var {
            return page.pageState.savedNetworks.map(n => n.ssid)
        }

        function openForget(index: int) {
            const tile = child("savedTile" + index)
            click(child("menuButton", tile))
            const item = child("forgetItem", tile)
            tryCompare(item, "visible", true)
            waitForRendering(item)
            click(item)
            tryCompare(child("forgetDialog"), "opened", true)
        }

        function forget(index: int, ssid: string) {
            openForget(index)
            compare(child("forgetDialog").message,
                    "Remove \"" + ssid + "\" from saved networks? You will need to enter the password again to reconnect.")
            click(child("dialogConfirm", child("forgetDialog").footer))
            tryCompare(child("forgetDialog"), "visible", false)
        }

        function test_savedList() {
            showTab(2)
            compare(savedNames(), ["Home_Network_5G", "Office_WiFi", "CoffeeShop_Guest"])
            compare(child("savedList").count, 3)
            verify(child("autoConnectMark", child("savedTile0")).visible)
            verify(!child("autoConnectMark", child("savedTile2")).visible)
            verify(child("addNetworkButton").visible)
        }

        // A name with direction controls shows them written out, on the tile,
        // in its sheet and in the forget question; copying gives the name itself.
        function test_namesShownAsTheyAre() {
            const name = "Cafe\u202Eexe.txt"
            const shown = "Cafe<U+202E>exe.txt"
            verify(page.pageState.addNetwork(name, "password1", "WPA2", "2.4 GHz", true))
            showTab(2)
            compare(child("networkName", child("savedTile3")).text, shown)
            compare(savedNames()[3], name)
            click(child("savedTile3"))
            const s = sheet("savedNetworkSheet")
            tryCompare(s, "opened", true)
            compare(child("sheetTitle", s.contentItem).text, shown)
        }

        function test_forgetDialogWaysOut() {
            showTab(2)
            const dialog = child("forgetDialog")
            openForget(1)
            click(child("dialogCancel", dialog.footer))
            tryCompare(dialog, "visible", false)
            openForget(1)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            openForget(1)
            mouseClick(window, 5, 5)
            tryCompare(dialog, "visible", false)
            compare(savedNames(), ["Home_Network_5G", "Office_WiFi", "CoffeeShop_Guest"])
            compare(SnackBar.showing, false)

            forget(1, "Office_WiFi")
            compare(savedNames(), ["Home_Network_5G", "CoffeeShop_Guest"])
            expectSnack("Network forgotten")
        }

        function test_forgetAll() {
            showTab(2)
            forget(2, "CoffeeShop_Guest")
            forget(1, "Office_WiFi")
            forget(0, "Home_Network_5G")
            compare(savedNames(), [])
            verify(child("savedEmptyState").visible)
            verify(!child("savedList").visible)
            verify(child("addNetworkButton").visible)
        }

        function test_closedWithForgetDialogOpen() {
            showTab(2)
            openForget(0)
            stack.pop(StackView.Immediate)
            page = null
            wait(50)
            compare(SnackBar.showing, false)
        }

        function test_savedNetworkSheet() {
            showTab(2)
            click(child("savedTile2"))
            const s = sheet("savedNetworkSheet")
            tryCompare(s, "opened", true)
            const content = s.contentItem
            compare(child("sheetTitle", content).text, "CoffeeShop_Guest")
            const info = child("networkInformationSection", content)
            compare(detailValue(info, "Security"), "WPA2")
            compare(detailValue(info, "Frequency"), "2.4 GHz")
            compare(detailValue(info, "Auto-Connect"), "Disabled")
            const password = child("passwordText", content)
            compare(password.text, "\u2022".repeat(10))
            compare(password.font.letterSpacing, 2)
            compare(password.Accessible.name, "\u2022".repeat(10))
            click(child("showPasswordButton", content))
            compare(password.text, "walnut7183")
            compare(password.font.letterSpacing, 0)
            click(child("copyPasswordButton", content))
            compare(Clipboard.text(), "walnut7183")
            expectSnack("Password copied to clipboard")
            verify(s.opened)
            keyClick(Qt.Key_Escape)
            tryCompare(s, "visible", false)

            // Hidden again at the next opening.
            click(child("savedTile0"))
            tryCompare(s, "opened", true)
            compare(password.text, "\u2022".repeat(16))
            compare(detailValue(info, "Auto-Connect"), "Enabled")
            SnackBar.clear()
            click(child("connectButton", content))
            tryCompare(s, "visible", false)
            expectSnack("Connecting to Home_Network_5G...")

            SnackBar.clear()
            click(child("savedTile1"))
            tryCompare(s, "opened", true)
            click(child("shareQrButton", content))
            tryCompare(s, "visible", false)
            expectSnack("QR Code generation (not implemented)")
        }

        function openAddSheet(): var {
            showTab(2)
            click(child("addNetworkButton"))
            const s = sheet("addNetworkSheet")
            tryCompare(s, "opened", true)
            return s
        }

        function fill(s: var, name: string, password: string, security: string) {
            const content = s.contentItem
            child("nameField", content).text = name
            child("passwordField", content).text = password
            const box = child("securityBox", content)
            box.currentIndex = box.find(security)
        }

        function test_addNetworkDefaults() {
            const s = openAddSheet()
            const content = s.contentItem
            compare(child("nameField", content).text, "")
            compare(child("passwordField", content).text, "")
            compare(child("securityBox", content).currentText, "WPA2")
            compare(child("securityBox", content).model, ["Open", "WEP", "WPA", "WPA2", "WPA3", "WPA2-Enterprise"])
            compare(child("bandBox", content).currentText, "2.4 GHz")
            compare(child("bandBox", content).model, ["2.4 GHz", "5 GHz", "Auto"])
            verify(child("autoConnectSwitch", content).checked)
            verify(!child("passwordField", content).revealed)
            verify(!child("nameError", content).visible)

            // Typed values and errors do not survive a closing.
            child("nameField", content).text = "Draft"
            child("autoConnectSwitch", content).checked = false
            click(child("saveNetworkButton", content))
            click(child("cancelButton", content))
            tryCompare(s, "visible", false)
            compare(page.pageState.savedNetworks.length, 3)
            click(child("addNetworkButton"))
            tryCompare(s, "opened", true)
            compare(child("nameField", content).text, "")
            verify(child("autoConnectSwitch", content).checked)
            verify(!child("passwordError", content).visible)
        }

        function test_addNetworkRefused_data() {
            return [
                { tag: "empty", name: "", password: "", security: "WPA2",
                  nameError: "Please enter network name", passwordError: "Password required for secured networks" },
                { tag: "spaces only", name: "   ", password: "abcdefgh", security: "WPA2",
                  nameError: "Please enter network name", passwordError: "" },
                { tag: "saved name with spaces", name: "  Office_WiFi ", password: "abcdefgh", security: "WPA2",
                  nameError: "Network already exists", passwordError: "" },
                { tag: "open with 5", name: "Cafe", password: "abcde", security: "Open",
                  nameError: "", passwordError: "Password must be at least 8 characters" },
                { tag: "seven", name: "Cafe", password: "abcdefg", security: "WPA3",
                  nameError: "", passwordError: "Password must be at least 8 characters" },
            ]
        }

        function test_addNetworkRefused(data) {
            const s = openAddSheet()
            fill(s, data.name, data.password, data.security)
            click(child("saveNetworkButton", s.contentItem))
            verify(s.opened)
            compare(child("nameError", s.contentItem).text, data.nameError)
            compare(child("passwordError", s.contentItem).text, data.passwordError)
            compare(child("nameError", s.contentItem).visible, data.nameError.length > 0)
            compare(page.pageState.savedNetworks.length, 3)
            compare(SnackBar.showing, false)
        }

        function test_addNetworkAccepted_data() {
            return [
                { tag: "trimmed", name: "  Library ", password: " pass word ", security: "WPA2", stored: "Library" },
                { tag: "other case", name: "office_wifi", password: "abcdefgh", security: "WPA2", stored: "office_wifi" },
                { tag: "open without password", name: "Open Cafe", password: "", security: "Open", stored: "Open Cafe" },
                { tag: "markup", name: "<b>x</b>", password: "<b>x</b>", security: "WPA3", stored: "<b>x</b>" },
                { tag: "eight emoji", name: "\u05e9\u05dc\u05d5\u05dd \ud83d\ude00", password: "\ud83d\ude00".repeat(8),
                  security: "WPA2", stored: "\u05e9\u05dc\u05d5\u05dd \ud83d\ude00" },
                { tag: "300 characters", name: "n".repeat(300), password: "abcdefgh", security: "WPA2",
                  stored: "n".repeat(300) },
            ]
        }

        function test_addNetworkAccepted(data) {
            const s = openAddSheet()
            fill(s, data.name, data.password, data.security)
            const band = child("bandBox", s.contentItem)
            band.currentIndex = band.find("5 GHz")
            child("autoConnectSwitch", s.contentItem).checked = false
            click(child("saveNetworkButton", s.contentItem))
            tryCompare(s, "visible", false)
            const saved = page.pageState.savedNetworks
            compare(saved.length, 4)
            const added = saved[3]
            compare(added.ssid, data.stored)
            compare(added.password, data.password)
            compare(added.security, data.security)
            compare(added.frequency, "5 GHz")
            compare(added.autoConnect, false)
            expectSnack("Network \"" + data.stored + "\" added successfully")
            waitForRendering(page)
            // Shown at the end of the list as plain text, cut to fit its row.
            const list = child("savedList")
            list.positionViewAtEnd()
            waitForRendering(list)
            const name = child("networkName", child("savedTile3"))
            compare(name.text, data.stored)
            compare(name.textFormat, Text.PlainText)
            verify(name.width <= child("savedTile3").width)
            verify(child("menuButton", child("savedTile3")).x + child("menuButton", child("savedTile3")).width
                   <= child("savedTile3").width)
        }

        // The name and password fields wear the same outline; the focused one
        // draws it wider in the primary colour.
        function test_addSheetFieldsShareTheOutlinedLook() {
            const s = openAddSheet()
            const name = child("nameField", s.contentItem)
            const password = child("passwordField", s.contentItem)
            tryVerify(() => name.activeFocus)
            compare(name.height, password.height)
            compare(name.background.radius, password.background.radius)
            compare([name.background.border.width, password.background.border.width], [2, 1])
            verify(Qt.colorEqual(name.background.border.color, Theme.primary))
            verify(Qt.colorEqual(password.background.border.color, Theme.outline))
            child("passwordFieldInput", s.contentItem).forceActiveFocus()
            compare([name.background.border.width, password.background.border.width], [1, 2])
            verify(Qt.colorEqual(name.background.border.color, Theme.outline))
        }

        function test_addTyped() {
            const s = openAddSheet()
            const field = child("nameField", s.contentItem)
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_L)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(field.text, "lab")
            const password = child("passwordField", s.contentItem)
            child("passwordFieldInput", s.contentItem).forceActiveFocus()
            for (let i = 0; i < 8; ++i)
                keyClick(Qt.Key_X)
            compare(password.text, "xxxxxxxx")
            click(child("saveNetworkButton", s.contentItem))
            tryCompare(s, "visible", false)
            compare(page.pageState.savedNetworks[3].ssid, "lab")
        }
    }
}
