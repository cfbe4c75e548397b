import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel

Item {
    id: window
    width: 400
    height: 600

    Button {
        id: behind
        objectName: "behind"
        text: "Behind"
    }

    BottomSheet {
        id: draggableSheet
        objectName: "draggableSheet"
        title: "Details"
        Repeater {
            model: 30
            Button {
                objectName: "row" + index
                width: parent.width
                text: "Row " + index
            }
        }
    }

    BottomSheet {
        id: fittedSheet
        objectName: "fittedSheet"
        fitContent: true
        draggable: false
        property int rows: 2
        Repeater {
            model: fittedSheet.rows
            Rectangle { width: parent.width; height: 50; color: Theme.primary }
        }
    }

    TestCase {
        name: "BottomSheet"
        when: windowShown

        function cleanup() {
            for (const sheet of [draggableSheet, fittedSheet]) {
                sheet.close()
                tryVerify(() => !sheet.visible)
            }
            fittedSheet.rows = 2
            fittedSheet.keyboardHeight = Qt.binding(() => 0)
            draggableSheet.keyboardHeight = Qt.binding(() => 0)
        }

        function openSheet(sheet: var) {
            sheet.open()
            tryVerify(() => sheet.opened)
            waitForRendering(sheet.contentItem)
        }

        function handleOf(sheet: var): var {
            const handle = findChild(sheet.contentItem, "sheetHandle")
            verify(handle)
            return handle
        }

        function drag(sheet: var, dy: real) {
            const handle = handleOf(sheet)
            const at = handle.mapToItem(window, handle.width / 2, handle.height / 2)
            mouseDrag(window, at.x, at.y, 0, dy)
        }

        function test_opensAtItsFractionFromTheBottom() {
            openSheet(draggableSheet)
            compare(draggableSheet.height, window.height * 0.6)
            compare(draggableSheet.y + draggableSheet.height, window.height)
            // Reopened after a drag, it starts again at its opening size.
            drag(draggableSheet, -200)
            tryCompare(draggableSheet, "height", window.height * 0.9)
            draggableSheet.close()
            tryVerify(() => !draggableSheet.visible)
            openSheet(draggableSheet)
            compare(draggableSheet.height, window.height * 0.6)
        }

        function test_dragStopsAtItsLimitsAndClosesWellBelow() {
            openSheet(draggableSheet)
            drag(draggableSheet, -window.height * 0.6)
            tryCompare(draggableSheet, "height", window.height * 0.9)
            drag(draggableSheet, window.height * 0.55)
            tryCompare(draggableSheet, "height", window.height * 0.4)
            verify(draggableSheet.opened)
            drag(draggableSheet, window.height * 0.2)
            tryVerify(() => !draggableSheet.visible)
        }

        function test_escapeAndTapOutsideClose() {
            openSheet(draggableSheet)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !draggableSheet.visible)
            openSheet(draggableSheet)
            mouseClick(window, window.width / 2, 20)
            tryVerify(() => !draggableSheet.visible)
        }

        function test_fittedSheetFollowsItsContentUpToTheLimit() {
            openSheet(fittedSheet)
            const chrome = fittedSheet.handleHeight + fittedSheet.contentBottomMargin
            compare(fittedSheet.height, chrome + 100)
            compare(fittedSheet.y + fittedSheet.height, window.height)
            // A fitted sheet does not resize by its handle.
            drag(fittedSheet, -200)
            compare(fittedSheet.height, chrome + 100)
            fittedSheet.rows = 40
            tryCompare(fittedSheet, "height", window.height * 0.9)
            verify(fittedSheet.flickable.interactive, "taller content scrolls")
        }

        // An on-screen keyboard covers the bottom of the window: the content
        // ends above it, and a fitted sheet grows by its height.
        function test_contentKeepsClearOfTheOnScreenKeyboard_data() {
            return [{ tag: "fitted", sheet: fittedSheet, grows: true },
                    { tag: "draggable", sheet: draggableSheet, grows: false }]
        }

        function test_contentKeepsClearOfTheOnScreenKeyboard(data) {
            const sheet = data.sheet
            openSheet(sheet)
            const height = sheet.height
            sheet.keyboardHeight = 200
            compare(sheet.height, data.grows ? height + 200 : height)
            const flick = sheet.flickable
            compare(flick.mapToItem(window, 0, flick.height).y, window.height - 200)
            if (data.grows)
                verify(!flick.interactive, "the fitted content still fits")
            sheet.keyboardHeight = 0
            compare(sheet.height, height)
            compare(flick.mapToItem(window, 0, flick.height).y, window.height)
        }

        function test_handleIsDrawnInTheOutlineColour() {
            openSheet(fittedSheet)
            const bar = handleOf(fittedSheet).children[0]
            verify(Qt.colorEqual(bar.color, Theme.outline))
            compare([bar.width, bar.height, bar.radius], [40, 4, 2])
        }

        function test_keyboardScrollsAndFocusStaysInside() {
            openSheet(draggableSheet)
            const flick = draggableSheet.flickable
            compare(flick.contentY, 0)
            keyClick(Qt.Key_End)
            tryCompare(flick, "contentY", flick.contentHeight - flick.height)
            keyClick(Qt.Key_Home)
            tryCompare(flick, "contentY", 0)
            // Tabbing through the rows never leaves the sheet, and the focused
            // row is scrolled into view.
            for (let i = 0; i < 40; ++i) {
                keyClick(Qt.Key_Tab)
                verify(!behind.activeFocus, "focus left the sheet")
            }
            const focused = window.Window.activeFocusItem
            verify(focused && focused.objectName.startsWith("row"), "a row has focus")
            const top = focused.mapToItem(flick, 0, 0).y
            verify(top >= 0 && top + focused.height <= flick.height, "the focused row is in view")
        }
    }
}
