import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel

Item {
    id: root
    width: 480
    height: 800

    ChangePasswordDialog {
        id: dialog
        objectName: "changePasswordDialog"
    }

    SignalSpy {
        id: acceptedSpy
        target: dialog
        signalName: "accepted"
    }

    TestCase {
        id: test
        name: "ChangePasswordDialog"
        when: windowShown

        function init() {
            SnackBar.clear()
            acceptedSpy.clear()
            AppTheme.setThemeMode(AppTheme.Light)
            dialog.open()
            tryVerify(() => dialog.opened, 2000, "the dialog opens")
        }

        function cleanup() {
            dialog.close()
            tryVerify(() => !dialog.visible, 2000, "the dialog closes")
            SnackBar.clear()
        }

        function child(name: string): var {
            const item = findChild(dialog, name)
            verify(item, "no item named " + name)
            return item
        }

        function field(name: string): var {
            return child(name + "PasswordField")
        }

        function type(name: string, text: string) {
            const input = child(name + "PasswordFieldInput")
            input.forceActiveFocus()
            tryVerify(() => input.activeFocus)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            compare(field(name).text, text)
        }

        function fill(current: string, newPassword: string, confirmation: string) {
            if (current.length > 0)
                type("current", current)
            if (newPassword.length > 0)
                type("new", newPassword)
            if (confirmation.length > 0)
                type("confirm", confirmation)
        }

        // Repeater delegates are not object children of the dialog.
        function chip(index: int): var {
            const slot = child("requirementRepeater").itemAt(index)
            verify(slot, "no chip " + index)
            return slot.chip
        }

        function submit() {
            const button = child("changePasswordSubmit")
            verify(button.enabled)
            mouseClick(button)
        }

        function test_opensEmptyWithEveryTextHidden() {
            tryVerify(() => child("currentPasswordFieldInput").activeFocus, 2000, "typing starts in the first field")
            for (const name of ["current", "new", "confirm"]) {
                compare(field(name).text, "")
                compare(field(name).revealed, false)
                compare(child(name + "PasswordFieldEye").Accessible.name, "Show password")
            }
            compare(dialog.dialogState.obscureCurrent, true)
            compare(dialog.dialogState.obscureNew, true)
            compare(dialog.dialogState.obscureConfirm, true)
            compare(dialog.dialogState.isChanging, false)
            compare(child("strengthRow").visible, false)
            compare(child("requirementChips").visible, false)
            verify(child("changePasswordCancel").enabled)
            verify(child("changePasswordSubmit").enabled)
            compare(findChild(child("changePasswordSubmit"), "busySpinner").visible, false)
        }

        function test_checksReportTheFirstProblem_data() {
            return [
                { tag: "all empty", current: "", newPassword: "", confirmation: "",
                  message: "Please enter your current password" },
                { tag: "new empty, current one space", current: " ", newPassword: "", confirmation: "",
                  message: "New password must be at least 8 characters" },
                { tag: "7 with every class", current: "old", newPassword: "aB3!xyz", confirmation: "aB3!xyz",
                  message: "New password must be at least 8 characters", label: "Good" },
                { tag: "differ only in case", current: "old", newPassword: "Abcd123!", confirmation: "abcd123!",
                  message: "Passwords do not match", label: "Strong" },
                { tag: "eight lower-case letters", current: "old", newPassword: "abcdefgh",
                  confirmation: "abcdefgh", message: "Please choose a stronger password", label: "Fair" },
            ]
        }

        function test_checksReportTheFirstProblem(data) {
            fill(data.current, data.newPassword, data.confirmation)
            if (data.label !== undefined)
                compare(child("strengthLabel").text, data.label)
            submit()
            verify(SnackBar.showing)
            compare(SnackBar.text, data.message)
            compare(SnackBar.behavior, SnackBar.Fixed)
            verify(Qt.colorEqual(SnackBar.background, Theme.error))
            compare(SnackBar.pending, 0)
            // The dialog stays as it was, ready for another try.
            verify(dialog.opened)
            compare(field("current").text, data.current)
            compare(field("new").text, data.newPassword)
            compare(field("confirm").text, data.confirmation)
            compare(dialog.dialogState.isChanging, false)
            verify(child("changePasswordSubmit").enabled)
            compare(acceptedSpy.count, 0)
        }

        function test_successAfterTheWait() {
            fill("x", "abcd1234", "abcd1234")
            compare(dialog.dialogState.passwordStrength, 0.5)
            submit()
            // During the wait: both buttons off, the spinner in place of the text.
            compare(dialog.dialogState.isChanging, true)
            compare(child("changePasswordCancel").enabled, false)
            compare(child("changePasswordSubmit").enabled, false)
            compare(findChild(child("changePasswordSubmit"), "busySpinner").visible, true)
            compare(SnackBar.showing, false)
            tryCompare(acceptedSpy, "count", 1, 3000)
            tryVerify(() => !dialog.visible, 2000)
            // The screen that opened the dialog tells of the success, not the dialog.
            compare(SnackBar.showing, false)
            compare(SnackBar.pending, 0)
        }

        function test_dismissalDuringTheWaitIsSilent_data() {
            return [ { tag: "escape" }, { tag: "tap outside" } ]
        }

        function test_dismissalDuringTheWaitIsSilent(data) {
            fill("x", "Abcdef123456", "Abcdef123456")
            const delay = dialog.dialogState.changeDelayMs
            submit()
            compare(dialog.dialogState.isChanging, true)
            if (data.tag === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(root, 4, 4)
            tryVerify(() => !dialog.visible, 2000, "the dialog closes")
            compare(dialog.dialogState, null)
            // Past the end of the wait: no message, no success.
            wait(delay + 300)
            compare(SnackBar.showing, false)
            compare(SnackBar.pending, 0)
            compare(acceptedSpy.count, 0)
        }

        function test_cancelShowsNothingAndDropsTheTexts() {
            fill("old", "Abcd123!", "Abcd123!")
            mouseClick(child("newPasswordFieldEye"))
            mouseClick(child("changePasswordCancel"))
            tryVerify(() => !dialog.visible, 2000)
            compare(dialog.dialogState, null)
            compare(SnackBar.showing, false)
            compare(acceptedSpy.count, 0)
            dialog.open()
            tryVerify(() => dialog.opened, 2000)
            compare(field("current").text, "")
            compare(field("new").text, "")
            compare(field("confirm").text, "")
            compare(field("new").revealed, false)
            compare(dialog.dialogState.obscureNew, true)
        }

        function test_meterAndChipsFollowEachKeystroke() {
            type("new", "Abcdef123456")
            verify(child("strengthRow").visible)
            compare(child("strengthLabel").text, "Strong")
            verify(Qt.colorEqual(child("strengthLabel").color, Theme.green500))
            compare(dialog.dialogState.passwordStrength, 0.85)
            const expected = [ ["12+ chars", true], ["Uppercase", true], ["Number", true], ["Symbol", false] ]
            for (let i = 0; i < expected.length; ++i) {
                compare(chip(i).label, expected[i][0])
                compare(chip(i).met, expected[i][1])
            }
            keyClick("#")
            compare(chip(3).met, true)
            // Clearing the field removes the meter and the chips.
            for (let i = 0; i < 13; ++i)
                keyClick(Qt.Key_Backspace)
            compare(field("new").text, "")
            compare(child("strengthRow").visible, false)
            compare(child("requirementChips").visible, false)
        }

        function test_eyeButtonsShowAndHideEachField() {
            type("confirm", "secret")
            mouseClick(child("confirmPasswordFieldEye"))
            compare(field("confirm").revealed, true)
            compare(dialog.dialogState.obscureConfirm, false)
            compare(child("confirmPasswordFieldEye").Accessible.name, "Hide password")
            compare(field("current").revealed, false)
            mouseClick(child("confirmPasswordFieldEye"))
            compare(dialog.dialogState.obscureConfirm, true)
        }
    }
}
