import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import OstrelTesting
import "../../support/qml"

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
        name: "ThreatDetailsPage"
        when: windowShown

        property var page: null

        KeyboardDriver { id: keys; test: test; window: window.Window.window }

        readonly property string longPath: "C:\\Users\\Public\\Downloads\\a very long folder name that will not fit on one line\\and another one below it\\trojan.exe"

        function threatJson(path: string, name: string, type: string, severity: string, size: int): var {
            return { filePath: path, fileName: name, threatType: type, severity: severity,
                     description: "Malicious software designed to damage or gain unauthorized access to your system.",
                     fileSize: size, detectedAt: "2024-03-05T09:07:59.000" }
        }

        function result(threats: var): var {
            const value = ThreatsTestData.scanResult(JSON.stringify({
                type: "Quick Scan", dateTime: "2025-03-07T09:05:03.041250", scannedFiles: 600,
                threatsFound: threats.length, targetPath: null, durationMs: 1200, detectedThreats: threats }))
            verify(value !== undefined, "the fixture decodes")
            return value
        }

        function twoThreats(): var {
            return result([
                threatJson("C:\\Users\\Public\\Downloads\\trojan.exe", "trojan.exe", "Trojan", "High", 1280),
                threatJson("C:\\Data\\<b>x</b>.exe", "<b>x</b>.exe", "Malware", "Critical", 512),
            ])
        }

        function init() {
            SnackBar.clear()
            Clipboard.setText("")
            stack.clear(StackView.Immediate)
            stack.push(openerPage, {}, StackView.Immediate)
        }

        function cleanup() {
            const sheet = page ? findChild(page, "threatSheet") : null
            if (sheet && sheet.visible)
                sheet.close()
            tryCompare(stack, "busy", false)
            stack.clear(StackView.Immediate)
            page = null
        }

        function open(scan: var) {
            page = stack.push(Routes.threatDetails, { scanResult: scan }, StackView.Immediate)
            verify(page)
            tryCompare(stack, "busy", false)
            waitForRendering(page)
        }

        function child(name: string): var {
            const item = findChild(page, name)
            verify(item, "no item named " + name)
            return item
        }

        function chipLabels(): var {
            const labels = []
            const flow = child("severitySummary")
            for (let i = 0; i < flow.children.length; ++i) {
                if (flow.children[i].label !== undefined)
                    labels.push(flow.children[i].label)
            }
            return labels
        }

        function test_header_data() {
            return [
                { tag: "one threat", threats: [threatJson("C:\\a.exe", "a.exe", "Trojan", "High", 1)],
                  title: "1 Threat Detected", chips: ["High: 1"] },
                { tag: "mixed, exact severities only",
                  threats: [threatJson("C:\\a.exe", "a.exe", "Trojan", "Low", 1),
                            threatJson("C:\\b.exe", "b.exe", "Malware", "critical", 1),
                            threatJson("C:\\c.exe", "c.exe", "Malware", "Critical", 1),
                            threatJson("C:\\d.exe", "d.exe", "Adware", "Medium", 1)],
                  title: "4 Threats Detected", chips: ["Critical: 1", "Medium: 1", "Low: 1"] },
                { tag: "empty list", threats: [], title: "0 Threats Detected", chips: [] },
            ]
        }

        function test_header(data) {
            open(result(data.threats))
            compare(child("title").text, data.title)
            compare(child("subtitle").text, "Quick Scan \u2022 600 files scanned")
            compare(chipLabels(), data.chips)
            compare(child("threatList").count, data.threats.length)
        }

        function test_cardsShowFileNamesAsPlainText() {
            open(twoThreats())
            const card = findChild(child("threatList"), "threatCard1")
            verify(card)
            const name = findChild(card, "fileName")
            compare(name.text, "<b>x</b>.exe")
            compare(name.textFormat, Text.PlainText)
            compare(findChild(card, "fileSize").text, "512 B")
        }

        function test_shareReportCopiesTheReport() {
            open(result([threatJson("C:\\Temp\\adware.exe", "adware.exe", "Adware", "Low", 1280)]))
            mouseClick(child("shareButton"))
            compare(Clipboard.text(), "=== Ostrel Security Threat Report ===\n"
                                    + "Scan Type: Quick Scan\n"
                                    + "Scan Time: 2025-03-07 09:05:03.041250\n"
                                    + "Files Scanned: 600\n"
                                    + "Threats Found: 1\n"
                                    + "\n"
                                    + "=== Detected Threats ===\n"
                                    + "\n"
                                    + "1. adware.exe\n"
                                    + "   Path: C:\\Temp\\adware.exe\n"
                                    + "   Type: Adware\n"
                                    + "   Severity: Low\n"
                                    + "   Size: 1.3 KB\n")
            tryCompare(SnackBar, "text", "Report copied to clipboard")
            compare(SnackBar.background, Theme.primary)
            compare(stack.depth, 2)
        }

        function test_bulkActionsOnlyAcknowledge_data() {
            return [
                { tag: "delete all", button: "deleteAllButton", dialog: "deleteAllDialog", answer: "dialogConfirm",
                  title: "Delete All Threats?", snack: "2 threat(s) deleted successfully" },
                { tag: "quarantine all", button: "quarantineAllButton", dialog: "quarantineAllDialog",
                  answer: "dialogConfirm", title: "Quarantine All Threats?",
                  snack: "2 threat(s) quarantined successfully" },
                { tag: "delete all, cancelled", button: "deleteAllButton", dialog: "deleteAllDialog",
                  answer: "dialogCancel", title: "Delete All Threats?", snack: "" },
                { tag: "quarantine all, tapped outside", button: "quarantineAllButton",
                  dialog: "quarantineAllDialog", answer: "outside", title: "Quarantine All Threats?", snack: "" },
            ]
        }

        function test_bulkActionsOnlyAcknowledge(data) {
            const scan = twoThreats()
            open(scan)
            mouseClick(child(data.button))
            const dialog = child(data.dialog)
            tryVerify(() => dialog.opened)
            compare(dialog.title, data.title)
            if (data.answer === "outside")
                mouseClick(window, 5, 5)
            else
                mouseClick(findChild(dialog.footer, data.answer))
            tryVerify(() => !dialog.visible)
            if (data.snack === "") {
                compare(SnackBar.showing, false)
                compare(stack.depth, 2)
                return
            }
            tryCompare(SnackBar, "text", data.snack)
            compare(SnackBar.background, Theme.primary)
            tryCompare(stack, "depth", 1)
            // The record is untouched: opening it again shows every threat.
            tryCompare(stack, "busy", false)
            open(scan)
            compare(child("threatList").count, 2)
        }

        function openSheet(index: int): var {
            const card = findChild(child("threatList"), "threatCard" + index)
            verify(card)
            mouseClick(card)
            const sheet = child("threatSheet")
            tryVerify(() => sheet.opened)
            return sheet
        }

        // Scrolls the sheet so that its item `name` shows, then clicks it.
        function clickInSheet(sheet: var, name: string) {
            const item = findChild(sheet.contentItem, name)
            verify(item, "no item named " + name)
            const flick = findChild(sheet.contentItem, "sheetFlickable")
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - 8, flick.contentHeight - flick.height))
            waitForRendering(flick)
            mouseClick(item)
        }

        function sheetValue(sheet: var, row: string): string {
            return findChild(findChild(sheet.contentItem, row), "value").text
        }

        // The screen learns from the record whether its verdicts were
        // simulated, and its cards, sheet and report say so.
        function test_simulatedVerdictsAreMarked_data() {
            return [ { tag: "simulated", simulated: true }, { tag: "signature engine", simulated: false } ]
        }

        function test_simulatedVerdictsAreMarked(data) {
            const scan = ThreatsTestData.scanResult(JSON.stringify({
                type: "Folder Scan", dateTime: "2025-03-07T09:05:03.041", scannedFiles: 2, threatsFound: 1,
                detectedThreats: [threatJson("/d/a.exe", "a.exe", "Trojan", "High", 1)], simulated: data.simulated }))
            open(scan)
            const card = findChild(child("threatList"), "threatCard0")
            compare(findChild(card, "simulatedTag").visible, data.simulated)
            compare(card.Accessible.description.includes("Simulated"), data.simulated)
            const line = "Simulated detection: no file was examined for this verdict"
            compare(page.detailsState.reportText().includes("   " + line + "\n"), data.simulated)
            const sheet = openSheet(0)
            compare(findChild(sheet.contentItem, "simulatedNotice").visible, data.simulated)
            compare(findChild(sheet.contentItem, "simulatedLine").text, line)
        }

        function test_sheetShowsTheThreat() {
            open(result([threatJson(longPath, "trojan.exe", "Trojan", "High", 1048576)]))
            const sheet = openSheet(0)
            compare(sheet.height, window.height * 0.6)
            compare(findChild(sheet.contentItem, "threatType").text, "Trojan")
            compare(findChild(sheet.contentItem, "severityBadge").text, "High Severity")
            compare(sheetValue(sheet, "fileNameRow"), "trojan.exe")
            compare(sheetValue(sheet, "fileSizeRow"), "1.0 MB")
            compare(sheetValue(sheet, "detectedAtRow"), "2024-03-05 09:07")
            const path = findChild(findChild(sheet.contentItem, "filePathRow"), "value")
            compare(path.text, longPath)
            verify(path.lineCount > 1, "a long path wraps")
            verify(!path.truncated)
            verify(!findChild(sheet.contentItem, "signatureRow").visible, "a simulated threat names no signature")
        }

        function test_sheetShowsTheSignature() {
            const found = threatJson("/home/ana/Downloads/invoice.pdf.exe", "invoice.pdf.exe", "Trojan", "High", 2048)
            found.signature = "Win.Trojan.Agent-<b>1</b>"
            open(result([found]))
            const sheet = openSheet(0)
            verify(findChild(sheet.contentItem, "signatureRow").visible)
            compare(sheetValue(sheet, "signatureRow"), "Win.Trojan.Agent-<b>1</b>")
        }

        function test_openLocationCopiesTheFolder_data() {
            return [
                { tag: "windows path", path: "C:\\Users\\Public\\Downloads\\trojan.exe", folder: "C:\\Users\\Public\\Downloads" },
                { tag: "drive root", path: "C:\\file.exe", folder: "C:" },
                { tag: "posix path with markup", path: "/home/u/<i>dir</i>/x.exe", folder: "/home/u/<i>dir</i>" },
            ]
        }

        function test_openLocationCopiesTheFolder(data) {
            open(result([threatJson(data.path, "x.exe", "Trojan", "High", 1)]))
            const sheet = openSheet(0)
            clickInSheet(sheet, "openLocationButton")
            compare(Clipboard.text(), data.folder)
            tryCompare(SnackBar, "text", "Path copied: " + data.folder)
            compare(SnackBar.background, Theme.brandEmerald)
            verify(sheet.opened, "the sheet stays open")
        }

        function test_quarantineClosesTheSheetAtOnce() {
            open(twoThreats())
            let sheet = openSheet(0)
            clickInSheet(sheet, "quarantineButton")
            tryVerify(() => !sheet.visible)
            compare(child("deleteThreatDialog").visible, false)
            tryCompare(SnackBar, "text", "File quarantined successfully")
            compare(SnackBar.background, Theme.brandEmerald)
            // The same threat opens again, unchanged.
            sheet = openSheet(0)
            compare(sheetValue(sheet, "fileNameRow"), "trojan.exe")
            compare(child("threatList").count, 2)
        }

        function test_deleteAsksFirst() {
            open(twoThreats())
            const sheet = openSheet(1)
            const dialog = child("deleteThreatDialog")

            clickInSheet(sheet, "deleteThreatButton")
            tryVerify(() => dialog.opened)
            compare(dialog.title, "Delete This Threat?")
            compare(dialog.message, "This will permanently delete \"<b>x</b>.exe\". This action cannot be undone.")
            mouseClick(findChild(dialog.footer, "dialogCancel"))
            tryVerify(() => !dialog.visible)
            verify(sheet.opened, "cancel leaves the sheet open")
            compare(SnackBar.showing, false)

            clickInSheet(sheet, "deleteThreatButton")
            tryVerify(() => dialog.opened)
            mouseClick(findChild(dialog.footer, "dialogConfirm"))
            tryVerify(() => !sheet.visible)
            tryCompare(SnackBar, "text", "File deleted successfully")
            compare(child("threatList").count, 2)
        }

        function test_sheetDragsBetweenItsLimits() {
            open(twoThreats())
            const sheet = openSheet(0)
            const handle = findChild(sheet.contentItem, "sheetHandle")
            verify(handle)
            // Dragged in window coordinates: the handle moves with the sheet.
            const drag = function(dy) {
                const at = handle.mapToItem(window, handle.width / 2, handle.height / 2)
                mouseDrag(window, at.x, at.y, 0, dy)
            }
            // Up past the top limit: it stops at 90 %.
            drag(-window.height * 0.6)
            tryCompare(sheet, "height", window.height * 0.9)
            // Down to a little under 40 %: it settles at 40 %.
            drag(window.height * 0.55)
            tryCompare(sheet, "height", window.height * 0.4)
            verify(sheet.opened)
            // Down well past the lower edge: it closes.
            drag(window.height * 0.2)
            tryVerify(() => !sheet.visible)
        }

        function test_keyboardOnly() {
            open(twoThreats())
            // The list is one stop; the arrows move along it, and Tab leaves from where they stopped.
            compare(keys.tabs(5, false), ["backButton", "shareButton", "threatCard0", "quarantineAllButton",
                                          "deleteAllButton"])
            keys.tabTo("threatCard0")
            keyClick(Qt.Key_Down)
            compare(keys.focused(), "threatCard1")
            compare(child("threatList").currentIndex, 1)
            keyClick(Qt.Key_Down)
            compare(keys.focused(), "threatCard1")
            compare(keys.tabs(1, true), ["shareButton"])
            compare(keys.tabs(1, false), ["threatCard1"])
            keyClick(Qt.Key_Up)
            compare(keys.focused(), "threatCard0")
            // Enter opens the sheet; Tab walks its actions.
            keyClick(Qt.Key_Return)
            const sheet = child("threatSheet")
            tryVerify(() => sheet.opened)
            compare(keys.tabs(3, false), ["openLocationButton", "quarantineButton", "deleteThreatButton"])
            keyClick(Qt.Key_Return)
            const dialog = child("deleteThreatDialog")
            tryVerify(() => dialog.opened)
            // Escape closes the topmost: the dialog, then the sheet.
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            verify(sheet.opened)
            compare(SnackBar.showing, false)
            keys.tabTo("deleteThreatButton")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            // The bulk actions ask too.
            keys.tabTo("deleteAllButton")
            keyClick(Qt.Key_Space)
            const deleteAll = child("deleteAllDialog")
            tryVerify(() => deleteAll.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !deleteAll.visible)
            compare(stack.currentItem, page)
        }
    }
}
