import QtQuick
import QtQuick.Layouts
import QtTest
import Ostrel

Item {
    id: window
    width: 420
    height: 600

    ColumnLayout {
        width: parent.width
        spacing: 0

        ListRow {
            id: chevronRow
            Layout.fillWidth: true
            iconName: "schedule"
            title: "Scheduled Scan"
            subtitle: "Weekly"
            chevron: true
        }
        ListRow {
            id: switchRow
            Layout.fillWidth: true
            iconName: "usb"
            title: "Auto-scan USB Devices"
            subtitle: "Automatically scan when USB is connected"
            hasSwitch: true
            switchName: "usbSwitch"
            // The owner decides; a refused change leaves the switch as it was.
            property bool accepts: true
            onSwitched: (on) => { if (accepts) isOn = on }
        }
        ListRow {
            id: controlRow
            Layout.fillWidth: true
            title: "Download my data"
            subtitle: "Export an encrypted archive"
            spinnerName: "exportSpinner"
            trailing: PillButton { objectName: "exportButton"; text: "Export" }
        }
        ListRow {
            id: staticRow
            Layout.fillWidth: true
            iconName: "info"
            title: "App Version"
            subtitle: "1.0.0"
            clickable: false
        }
    }

    TestCase {
        name: "ListRow"
        when: windowShown

        property int clicks: 0

        function init() {
            clicks = 0
            switchRow.isOn = false
            switchRow.accepts = true
            controlRow.busy = false
        }

        function countClick() { ++clicks }

        function texts(item: var): var {
            let found = typeof item.text === "string" && item.wrapMode !== undefined ? [item] : []
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(texts(item.children[i]))
            return found
        }

        // Each kind is one element for a screen reader: named by its title,
        // described by its subtitle, its own texts not read again. A row that
        // is a tap target of its own takes the focus; one with a control
        // leaves the focus to the control.
        function test_accessibleKinds_data() {
            return [
                { tag: "chevron", row: chevronRow, focus: Qt.StrongFocus },
                { tag: "switch", row: switchRow, focus: Qt.NoFocus },
                { tag: "trailing control", row: controlRow, focus: Qt.NoFocus },
                { tag: "only shows", row: staticRow, focus: Qt.NoFocus },
            ]
        }

        function test_accessibleKinds(data) {
            const row = data.row
            compare(row.Accessible.name, row.title)
            compare(row.Accessible.description, row.subtitle)
            compare(row.focusPolicy, data.focus)
            const own = texts(row.contentItem).filter(t => t.text === row.title || t.text === row.subtitle)
            compare(own.length, 2)
            for (const text of own)
                verify(text.Accessible.ignored, text.text + " is read by the row only")
        }

        // A button row is a Tab stop (here reached backwards from the switch
        // after it) and answers Space, Return and Enter.
        function test_keyboardActivation_data() {
            return [
                { tag: "space", key: Qt.Key_Space },
                { tag: "return", key: Qt.Key_Return },
                { tag: "enter", key: Qt.Key_Enter },
            ]
        }

        function test_keyboardActivation(data) {
            chevronRow.clicked.connect(countClick)
            findChild(switchRow, "usbSwitch").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Backtab)
            verify(chevronRow.activeFocus)
            keyClick(data.key)
            chevronRow.clicked.disconnect(countClick)
            compare(clicks, 1)
        }

        function test_switchRow() {
            const control = findChild(switchRow, "usbSwitch")
            verify(control)
            compare(control.Accessible.name, switchRow.title)
            compare(control.checked, false)

            mouseClick(switchRow, 40, switchRow.height / 2)     // the row, beside the switch
            compare(switchRow.isOn, true)
            compare(control.checked, true)
            mouseClick(control)
            compare(switchRow.isOn, false)
            compare(control.checked, false)

            // Refused: the switch goes back to what the owner holds.
            switchRow.accepts = false
            mouseClick(control)
            compare(switchRow.isOn, false)
            compare(control.checked, false)
        }

        function test_busyRowShowsSpinnerInsteadOfControl() {
            const button = findChild(controlRow, "exportButton")
            const spinner = findChild(controlRow, "exportSpinner")
            verify(button.visible)
            verify(!spinner.visible)
            controlRow.busy = true
            verify(!button.visible)
            verify(spinner.visible)
        }
    }
}
