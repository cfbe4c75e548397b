import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import OstrelTesting
import "../../support/qml"

// The quarantine screen over a real vault in the test's data folder: files
// moved in by the vault itself, restored to their folder (beside a file that
// took their place, after asking), or deleted for good; with the keyboard too.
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
        name: "QuarantinePage"
        when: windowShown

        property var page: null

        KeyboardDriver { id: keys; test: test; window: window.Window.window }

        function folder(): string { return SettingsTestFiles.outsideFolder() + "/downloads" }

        function quarantined(name: string, text: string): string {
            const path = folder() + "/" + name
            verify(SettingsTestFiles.writeFile(path, text))
            verify(ThreatsTestData.quarantine(path, "Win.Test.Quarantine-1"), "the vault took " + name)
            verify(!SettingsTestFiles.exists(path))
            return path
        }

        function init() {
            SettingsTestFiles.reset()
            verify(SettingsTestFiles.makeFolder(folder()))
            SnackBar.clear()
            stack.clear(StackView.Immediate)
            stack.push(openerPage, {}, StackView.Immediate)
        }

        function cleanup() {
            const sheet = page ? findChild(page, "quarantineSheet") : null
            if (sheet && sheet.visible)
                sheet.close()
            tryCompare(stack, "busy", false)
            stack.clear(StackView.Immediate)
            page = null
            SnackBar.clear()
        }

        function open(count: int) {
            page = stack.push(Routes.quarantine, {}, StackView.Immediate)
            verify(page)
            tryCompare(page.quarantineState, "loading", false)
            tryCompare(page.quarantineState, "count", count)
            waitForRendering(page)
        }

        function child(name: string): var {
            const item = findChild(page, name)
            verify(item, "no item named " + name)
            return item
        }

        function openSheet(row: int): var {
            mouseClick(child("quarantineRow" + row))
            const sheet = child("quarantineSheet")
            tryCompare(sheet, "opened", true)
            return sheet
        }

        function test_listsTheVaultAndRestores() {
            const path = quarantined("tool.exe", "a tool")
            open(1)
            const row = child("quarantineRow0")
            compare(row.title, "tool.exe")
            verify(row.subtitle.indexOf(folder()) === 0, row.subtitle)
            verify(row.subtitle.indexOf("Win.Test.Quarantine-1") > 0, row.subtitle)
            openSheet(0)
            mouseClick(child("restoreButton"))
            tryCompare(page.quarantineState, "count", 0)
            compare(SnackBar.text, "File restored to " + path)
            verify(SettingsTestFiles.exists(path))
            compare(child("emptyText").text, "No files in quarantine")
        }

        function test_restoreBesideAFileThatTookItsPlace() {
            const path = quarantined("report.pdf", "the old report")
            verify(SettingsTestFiles.writeFile(path, "a new report"))
            open(1)
            openSheet(0)
            mouseClick(child("restoreButton"))
            const dialog = child("pathOccupiedDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "dialogConfirm"))
            tryCompare(page.quarantineState, "count", 0)
            compare(SettingsTestFiles.entries(folder()).length, 2)
            verify(SnackBar.text.startsWith("File restored to " + folder() + "/"), SnackBar.text)
            verify(SnackBar.text !== "File restored to " + path)
        }

        function test_deleteAllAsksThenEmptiesTheVault() {
            const first = quarantined("a.exe", "one")
            const second = quarantined("b.exe", "two")
            open(2)
            mouseClick(child("deleteAllButton"))
            const dialog = child("deleteAllQuarantineDialog")
            tryCompare(dialog, "opened", true)
            // Cancel keeps everything.
            mouseClick(findChild(dialog.footer, "dialogCancel"))
            tryCompare(dialog, "visible", false)
            compare(page.quarantineState.count, 2)
            mouseClick(child("deleteAllButton"))
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "dialogConfirm"))
            tryCompare(page.quarantineState, "count", 0)
            compare(SnackBar.text, "2 file(s) deleted permanently")
            verify(!SettingsTestFiles.exists(first))
            verify(!SettingsTestFiles.exists(second))
        }

        // A keyboard user reaches a file, opens it and deletes it for good.
        function test_keyboardDeletesOneFile() {
            quarantined("a.exe", "one")
            const kept = quarantined("b.exe", "two")
            open(2)
            keys.tabTo("quarantineRow0")
            keyClick(Qt.Key_Return)
            tryCompare(child("quarantineSheet"), "opened", true)
            keys.tabTo("deleteItemButton")
            keyClick(Qt.Key_Space)
            const dialog = child("deleteItemDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "dialogConfirm"))
            tryCompare(page.quarantineState, "count", 1)
            compare(SnackBar.text, "File deleted permanently")
            compare(child("quarantineRow0").title, "b.exe")
            verify(!SettingsTestFiles.exists(kept))
        }
    }
}
