import QtQuick
import QtTest
import Ostrel

Item {
    id: window
    width: 400
    height: 300

    ActionButton {
        id: withIcon
        text: "Refresh Status"
        iconName: "refresh"
        filled: true
    }
    ActionButton {
        id: withoutIcon
        y: 100
        text: "Change Password"
        filled: true
    }

    TestCase {
        name: "ActionButton"
        when: windowShown

        function cleanup() {
            withIcon.busy = false
            withoutIcon.busy = false
        }

        function labelOf(button: var): var {
            for (const item of findAll(button.contentItem, item => item.text === button.text))
                return item
            return null
        }

        function findAll(item: var, wanted: var): var {
            let found = wanted(item) ? [item] : []
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(findAll(item.children[i], wanted))
            return found
        }

        // While busy, the spinner takes the icon's place, or the label's when
        // there is no icon; the button keeps its size and takes no action.
        function test_busyForm_data() {
            return [
                { tag: "with an icon", button: withIcon, labelShown: true, spinnerSize: 18 },
                { tag: "without an icon", button: withoutIcon, labelShown: false, spinnerSize: 20 },
            ]
        }

        function test_busyForm(data) {
            const button = data.button
            const spinner = findChild(button, "busySpinner")
            const label = labelOf(button)
            verify(spinner && label)
            compare(spinner.visible, false)
            compare(label.opacity, 1)
            const width = button.width
            let activations = 0
            const count = () => { ++activations }
            button.activated.connect(count)

            button.busy = true
            verify(spinner.visible)
            compare([spinner.width, spinner.height], [data.spinnerSize, data.spinnerSize])
            compare(label.opacity > 0, data.labelShown)
            compare(button.width, width)
            const centre = spinner.mapToItem(button, spinner.width / 2, spinner.height / 2)
            if (!data.labelShown) {
                const labelCentre = label.mapToItem(button, label.width / 2, label.height / 2)
                fuzzyCompare(centre.x, labelCentre.x, 0.5)
                fuzzyCompare(centre.y, labelCentre.y, 0.5)
            } else {
                verify(centre.x < label.mapToItem(button, 0, 0).x, "in front of the label")
            }
            mouseClick(button)
            compare(activations, 0)

            button.busy = false
            compare(spinner.visible, false)
            compare(label.opacity, 1)
            mouseClick(button)
            compare(activations, 1)
            button.activated.disconnect(count)
        }
    }
}
