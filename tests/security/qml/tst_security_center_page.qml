import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import OstrelTesting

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

    TestCase {
        id: test
        name: "SecurityCenterPage"
        when: windowShown

        property var page: null

        // The screen's simulated waits and the messages' durations run on the
        // app clock, which only the test moves.
        function init() {
            AppClock.manual = true
            SnackBar.clear()
            Clipboard.setText("before")
            stack.clear(StackView.Immediate)
            stack.push(openerPage, {}, StackView.Immediate)
        }

        function cleanup() {
            EncryptionTesting.useDemo(false)
            tryCompare(stack, "busy", false)
            stack.clear(StackView.Immediate)
            page = null
            SnackBar.clear()
            AppClock.manual = false
        }

        function open() {
            page = stack.push(Routes.securityCenter, {}, StackView.Immediate)
            verify(page)
            tryCompare(stack, "busy", false)
            waitForRendering(page)
        }

        function child(name: string): var {
            const item = findChild(page, name)
            verify(item, "no item named " + name)
            return item
        }

        // Scrolls the list so that `item` is in view, then clicks it.
        function clickInList(item: var) {
            const list = child("securityList")
            const y = item.mapToItem(list.contentItem, 0, 0).y
            list.contentY = Math.max(0, Math.min(y - 40, list.contentHeight - list.height))
            waitForRendering(page)
            mouseClick(item)
        }

        function clickNamed(name: string) {
            clickInList(child(name))
        }

        function waitForOpened(popup: var) {
            tryVerify(() => popup.opened, 2000, popup.objectName + " opens")
        }

        function waitForClosed(popup: var) {
            tryVerify(() => !popup.visible, 2000, popup.objectName + " closes")
        }

        // Moves the app clock on in 10 ms steps until `condition` holds, at most `limitMs`.
        function advanceUntil(condition: var, limitMs: int, what: string) {
            for (let t = 0; t < limitMs && !condition(); t += 10)
                AppClock.advance(10)
            verify(condition(), what)
        }

        // The message now shown, then each queued one in turn.
        function messages(count: int): var {
            const texts = []
            for (let i = 0; i < count; ++i) {
                advanceUntil(() => SnackBar.showing, 3000, "message " + (i + 1) + " shows")
                texts.push(SnackBar.text)
                SnackBar.dismiss()
            }
            return texts
        }

        function expectNoMessage(waitMs: int) {
            AppClock.advance(waitMs)
            verify(!SnackBar.showing, "no message, got: " + SnackBar.text)
            compare(SnackBar.pending, 0)
        }

        function subtitleOf(tileName: string): string {
            return findChild(child(tileName), "subtitle").text
        }

        // Answers the open confirmation dialog with its confirm button.
        function confirm(expectedTitle: string) {
            const dialog = child("confirmDialog")
            waitForOpened(dialog)
            compare(dialog.title, expectedTitle)
            mouseClick(findChild(dialog.footer, "dialogConfirm"))
            waitForClosed(dialog)
        }

        function cancel(expectedTitle: string) {
            const dialog = child("confirmDialog")
            waitForOpened(dialog)
            compare(dialog.title, expectedTitle)
            mouseClick(findChild(dialog.footer, "dialogCancel"))
            waitForClosed(dialog)
        }

        function checkDefaults() {
            compare(child("loginAlertsSwitch").checked, true)
            compare(child("rememberedDevicesSwitch").checked, false)
            compare(child("appLockSwitch").checked, true)
            compare(child("hideNotificationContentSwitch").checked, true)
            compare(child("screenshotProtectionSwitch").checked, true)
            compare(child("clipboardProtectionSwitch").checked, true)
            compare(child("dataAccessLogSwitch").checked, false)
            compare(child("secureBackupSwitch").checked, true)
            compare(child("permissionSwitchLocation").checked, true)
            compare(child("permissionSwitchCamera").checked, true)
            compare(child("permissionSwitchMicrophone").checked, false)
            compare(child("permissionSwitchStorage").checked, true)
            compare(child("sessionTimeoutBox").displayText, "5 min")
            compare(child("lockMethodBox").displayText, "Fingerprint / Face")
            verify(child("lockMethodBox").visible)
            for (let i = 0; i < 3; ++i)
                compare(child("twoFactorChip" + i).selected, true)
            compare(subtitleOf("activeSessionsTile"), "3 device(s) currently signed in.")
            compare(subtitleOf("logoutOtherDevicesTile"), "Force sign-out from 2 other device(s).")
            verify(!child("savingIndicator").visible)
        }

        // The tile says what the check of the home folder's disk found:
        // "Verified" only on an encrypted disk; the demonstration keeps the
        // sample claim, and only outside it the screen says its account
        // features are samples.
        function test_encryptionStatusTile_data() {
            return [
                { tag: "plain disk", machine: "plain", demo: false, status: EncryptionStatus.NotEncrypted,
                  subtitle: "Home folder is not on an encrypted disk.", chip: "Not encrypted" },
                { tag: "LUKS under the home", machine: "luksHome", demo: false, status: EncryptionStatus.Encrypted,
                  subtitle: "Home folder is on an encrypted disk (LUKS2).", chip: "Verified" },
                { tag: "LUKS elsewhere only", machine: "luksElsewhere", demo: false, status: EncryptionStatus.NotEncrypted,
                  subtitle: "Home folder is not on an encrypted disk.", chip: "Not encrypted" },
                { tag: "unreadable", machine: "unreadable", demo: false, status: EncryptionStatus.Unknown,
                  subtitle: "Could not tell whether your home folder is on an encrypted disk.", chip: "Unknown" },
                { tag: "demonstration", machine: "plain", demo: true, status: EncryptionStatus.Sample,
                  subtitle: "Data is encrypted at rest (AES-256) and in transit (TLS 1.3).", chip: "Verified" },
            ]
        }

        function test_encryptionStatusTile(data) {
            verify(EncryptionTesting.useMachine(data.machine))
            EncryptionTesting.useDemo(data.demo)
            open()
            tryCompare(page.pageState, "encryptionStatus", data.status, 3000)
            compare(subtitleOf("encryptionStatusTile"), data.subtitle)
            const chip = child("encryptionChip")
            compare(child("encryptionChipText").text, data.chip)
            verify(chip.visible)
            // The warning colour marks only a disk that is not encrypted.
            compare(chip.border.width > 0, data.status === EncryptionStatus.NotEncrypted)
            const note = child("sampleNote")
            compare(note.visible, !data.demo)
            if (!data.demo) {
                // Once, above the first section.
                verify(note.mapToItem(page, 0, 0).y < child("accountSecuritySection").mapToItem(page, 0, 0).y)
            }
        }

        function test_sectionsInOrderWithDefaults() {
            open()
            const titles = ["Account Security", "Devices & Sessions", "Privacy & App Lock", "Permissions",
                            "Data & Recovery", "Help / Legal"]
            const names = ["accountSecuritySection", "devicesSection", "privacySection", "permissionsSection",
                           "dataSection", "helpSection"]
            let lastY = -1
            for (let i = 0; i < names.length; ++i) {
                const card = child(names[i])
                compare(findChild(card, "sectionTitle").text, titles[i])
                verify(card.y > lastY, names[i] + " comes after the one before")
                lastY = card.y
            }
            checkDefaults()
            compare(findChild(child("sessionTile1"), "sessionName").text, "iPad Air")
        }

        function test_leavingAndReopeningRestoresDefaults() {
            open()
            clickNamed("clipboardProtectionSwitch")
            clickNamed("loginAlertsSwitch")
            clickNamed("twoFactorChip1")
            compare(child("clipboardProtectionSwitch").checked, false)
            stack.pop(StackView.Immediate)
            tryCompare(stack, "depth", 1)
            wait(0) // the closed screen is deleted, as the next turn of the event loop does
            expectNoMessage(800) // the closed screen's save ends silently
            open()
            checkDefaults()
        }

        function test_keysScrollTheList() {
            open()
            const list = child("securityList")
            const bottom = list.contentHeight - list.height
            verify(bottom > list.height)
            page.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(list.contentY, 48)
            keyClick(Qt.Key_End) // Home and End go to the ends only with Ctrl here
            compare(list.contentY, 48)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            compare(list.contentY, bottom)
            keyClick(Qt.Key_PageDown)
            compare(list.contentY, bottom)
            keyClick(Qt.Key_PageUp)
            compare(list.contentY, bottom - list.height * 0.9)
            keyClick(Qt.Key_Home, Qt.ControlModifier)
            compare(list.contentY, 0)
            keyClick(Qt.Key_Up)
            compare(list.contentY, 0)
        }

        function test_backArrowOnlyWithSomewhereToGo() {
            open()
            verify(child("backButton").visible)
            mouseClick(child("backButton"))
            tryCompare(stack, "depth", 1)

            stack.clear(StackView.Immediate)
            page = stack.push(Routes.securityCenter, {}, StackView.Immediate)
            waitForRendering(page)
            verify(!child("backButton").visible)
        }

        function test_plainSwitchSavesWithSpinnerAndMessage_data() {
            return [
                { tag: "clipboard", name: "clipboardProtectionSwitch", after: false, message: "Clipboard protection updated" },
                { tag: "screenshots", name: "screenshotProtectionSwitch", after: false, message: "Screenshot protection updated" },
                { tag: "notifications", name: "hideNotificationContentSwitch", after: false, message: "Notification privacy updated" },
                { tag: "remembered", name: "rememberedDevicesSwitch", after: true, message: "Remembered devices updated" },
                { tag: "access log", name: "dataAccessLogSwitch", after: true, message: "Data access log updated" },
                { tag: "backup", name: "secureBackupSwitch", after: false, message: "Secure backup updated" },
                { tag: "camera", name: "permissionSwitchCamera", after: false, message: "Camera permission updated" },
            ]
        }

        function test_plainSwitchSavesWithSpinnerAndMessage(data) {
            open()
            const control = child(data.name)
            clickInList(control)
            compare(control.checked, data.after)
            verify(child("savingIndicator").visible)
            verify(!SnackBar.showing)
            advanceUntil(() => !child("savingIndicator").visible, 2000, "the save ends")
            compare(messages(1), [data.message])
            compare(control.checked, data.after)
        }

        function test_loginAlertsStoresOnly() {
            open()
            clickNamed("loginAlertsSwitch")
            compare(child("loginAlertsSwitch").checked, false)
            compare(page.pageState.loginAlerts, false)
            verify(!child("savingIndicator").visible)
            expectNoMessage(800)
        }

        function test_tappingTheRowFlipsItsSwitch() {
            open()
            clickInList(findChild(child("dataAccessLogTile"), "title"))
            compare(child("dataAccessLogSwitch").checked, true)
            compare(messages(1), ["Data access log updated"])
        }

        function test_twoQuickSwitchesGiveTwoMessagesInOrder() {
            open()
            clickNamed("clipboardProtectionSwitch")
            clickNamed("screenshotProtectionSwitch")
            compare(messages(2), ["Clipboard protection updated", "Screenshot protection updated"])
            verify(!child("savingIndicator").visible)
        }

        function test_sameSwitchManyTimes() {
            open()
            const control = child("secureBackupSwitch")
            clickInList(control)
            for (let i = 0; i < 4; ++i)
                mouseClick(control)
            compare(control.checked, false) // five flips from on
            compare(messages(5), Array(5).fill("Secure backup updated"))
            verify(!child("savingIndicator").visible)
        }

        function test_endOneSession() {
            open()
            const button = findChild(child("sessionTile1"), "endSessionButton")
            verify(button.visible)
            verify(!findChild(child("sessionTile0"), "endSessionButton").visible)

            clickInList(button)
            cancel("End session?")
            compare(page.pageState.sessionCount, 3)
            expectNoMessage(300)

            clickInList(findChild(child("sessionTile1"), "endSessionButton"))
            compare(child("confirmDialog").message, "This will sign out \"iPad Air\" immediately.")
            compare(child("confirmDialog").confirmText, "Sign out")
            confirm("End session?")
            compare(messages(1), ["Session ended for iPad Air"])
            compare(subtitleOf("activeSessionsTile"), "2 device(s) currently signed in.")
            compare(subtitleOf("logoutOtherDevicesTile"), "Force sign-out from 1 other device(s).")
            tryVerify(() => !findChild(page, "sessionTile2"), 2000, "two tiles left")
            compare(findChild(child("sessionTile1"), "sessionName").text, "Web Login \u00B7 Edge")

            // The last other session goes: the log-out button has nothing left to do.
            clickInList(findChild(child("sessionTile1"), "endSessionButton"))
            confirm("End session?")
            compare(subtitleOf("logoutOtherDevicesTile"), "No other active sessions.")
            verify(!child("logoutButton").enabled)
        }

        function test_logOutAllOtherDevices() {
            open()
            clickNamed("logoutButton")
            cancel("Log out other devices?")
            verify(!page.pageState.isLoggingOut)

            clickNamed("logoutButton")
            confirm("Log out other devices?")
            verify(child("logoutSpinner").visible)
            verify(!child("logoutButton").visible)
            advanceUntil(() => !page.pageState.isLoggingOut, 3000, "the log-out ends")
            compare(page.pageState.sessionCount, 1)
            compare(findChild(child("sessionList"), "sessionTile0").session.name, "Pixel 8 Pro")
            compare(messages(1), ["All other sessions have been terminated"])
            compare(subtitleOf("logoutOtherDevicesTile"), "No other active sessions.")
            verify(!child("logoutButton").enabled)
        }

        function test_endingASessionDuringTheLogOut() {
            open()
            // The log-out cannot end before the session does: the clock stands still.
            clickNamed("logoutButton")
            confirm("Log out other devices?")
            clickInList(findChild(child("sessionTile2"), "endSessionButton"))
            confirm("End session?")
            verify(page.pageState.isLoggingOut)
            advanceUntil(() => !page.pageState.isLoggingOut, 3000, "the log-out ends")
            compare(page.pageState.sessionCount, 1)
            compare(messages(2), ["Session ended for Web Login \u00B7 Edge", "All other sessions have been terminated"])
        }

        function test_sessionSheets() {
            open()
            const sheet = child("sessionSheet")
            clickInList(child("sessionTile0"))
            waitForOpened(sheet)
            compare(findChild(sheet.contentItem, "sessionSheetName").text, "Pixel 8 Pro")
            verify(findChild(sheet.contentItem, "sessionSheetCurrentChip").visible)
            compare(findChild(sheet.contentItem, "sessionSheetLastActive").subtitle, "Active now")
            compare(findChild(sheet.contentItem, "sessionSheetLocation").subtitle, "San Francisco, US")
            verify(!findChild(sheet.contentItem, "endThisSessionRow").visible)
            keyClick(Qt.Key_Escape)
            waitForClosed(sheet)

            clickInList(child("sessionTile1"))
            waitForOpened(sheet)
            verify(!findChild(sheet.contentItem, "sessionSheetCurrentChip").visible)
            const end = findChild(sheet.contentItem, "endThisSessionRow")
            verify(end.visible)
            mouseClick(end)
            waitForClosed(sheet)
            confirm("End session?")
            compare(messages(1), ["Session ended for iPad Air"])
            compare(page.pageState.sessionCount, 2)
        }

        function test_sessionSheetDragsDownToClose() {
            open()
            const sheet = child("sessionSheet")
            clickInList(child("sessionTile0"))
            waitForOpened(sheet)
            tryCompare(sheet, "opacity", 1)
            const handle = findChild(sheet.contentItem, "sheetHandle")
            // Drags in window coordinates, which stay put as the sheet follows.
            function dragDown(distance) {
                const start = handle.mapToItem(window, handle.width / 2, handle.height / 2)
                mousePress(window, start.x, start.y)
                for (let step = 1; step <= 4; ++step)
                    mouseMove(window, start.x, start.y + distance * step / 4)
                mouseRelease(window, start.x, start.y + distance)
            }
            // A short drag springs back.
            dragDown(sheet.height / 6)
            verify(sheet.opened)
            compare(sheet.dragOffset, 0)
            // A long one closes the sheet.
            dragDown(sheet.height / 2)
            waitForClosed(sheet)
            expectNoMessage(200)
        }

        function test_appLockHidesTheMethodAndKeepsIt() {
            open()
            const box = child("lockMethodBox")
            clickInList(box)
            tryVerify(() => box.popup.opened)
            mouseClick(box.popup.contentItem.itemAtIndex(0))
            compare(page.pageState.lockMethod, "PIN")
            compare(messages(1), ["Lock method updated"])

            clickNamed("appLockSwitch")
            tryVerify(() => !box.visible, 2000, "the selector fades out")
            compare(messages(1), ["App lock updated"])
            clickNamed("appLockSwitch")
            tryVerify(() => box.visible, 2000, "the selector fades in")
            compare(box.displayText, "PIN")
            compare(messages(1), ["App lock updated"])
        }

        function test_sessionTimeout_data() {
            return [
                { tag: "another", index: 2, value: "15 min" },
                { tag: "the one shown", index: 1, value: "5 min" },
            ]
        }

        function test_sessionTimeout(data) {
            open()
            const box = child("sessionTimeoutBox")
            clickInList(box)
            tryVerify(() => box.popup.opened)
            mouseClick(box.popup.contentItem.itemAtIndex(data.index))
            compare(page.pageState.sessionTimeout, data.value)
            compare(box.displayText, data.value)
            verify(child("savingIndicator").visible)
            compare(messages(1), ["Session timeout updated"])
        }

        function test_twoFactorChipsMayAllBeOff() {
            open()
            for (let i = 0; i < 3; ++i)
                clickNamed("twoFactorChip" + i)
            for (let i = 0; i < 3; ++i)
                compare(child("twoFactorChip" + i).selected, false)
            verify(!child("savingIndicator").visible)
            expectNoMessage(800)
        }

        function test_exportEveryWayOut_data() {
            return [
                { tag: "cancel", how: "cancel" },
                { tag: "escape", how: "escape" },
                { tag: "tap outside", how: "outside" },
            ]
        }

        function test_exportEveryWayOut(data) {
            open()
            clickNamed("exportButton")
            const dialog = child("confirmDialog")
            waitForOpened(dialog)
            compare(dialog.title, "Export your data?")
            if (data.how === "cancel")
                mouseClick(findChild(dialog.footer, "dialogCancel"))
            else if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(window, 4, 4)
            waitForClosed(dialog)
            verify(!page.pageState.isExporting)
            expectNoMessage(300)
        }

        function test_exportRuns() {
            open()
            clickNamed("exportButton")
            verify(!child("confirmDialog").destructive)
            confirm("Export your data?")
            verify(child("exportSpinner").visible)
            verify(!child("exportButton").visible)
            advanceUntil(() => !page.pageState.isExporting, 4000, "the export starts")
            verify(child("exportButton").visible)
            compare(messages(1), ["Export started. You will receive a notification when ready."])
        }

        function test_deletionFirstDialogWaysOut() {
            open()
            clickNamed("deleteAccountButton")
            cancel("Delete your account?")
            clickNamed("deleteAccountButton")
            waitForOpened(child("confirmDialog"))
            keyClick(Qt.Key_Escape)
            waitForClosed(child("confirmDialog"))
            verify(!child("deleteAccountDialog").visible)
            verify(!page.pageState.isDeletingAccount)
            expectNoMessage(300)
        }

        function test_deletionWordMustBeExact_data() {
            return [
                { tag: "lower case", word: "delete", enabled: false },
                { tag: "leading space", word: " DELETE", enabled: false },
                { tag: "trailing space", word: "DELETE ", enabled: false },
                { tag: "part", word: "DELET", enabled: false },
                { tag: "exact", word: "DELETE", enabled: true },
            ]
        }

        function test_deletionWordMustBeExact(data) {
            open()
            clickNamed("deleteAccountButton")
            compare(child("confirmDialog").confirmText, "Delete Account")
            verify(child("confirmDialog").destructive)
            confirm("Delete your account?")
            const dialog = child("deleteAccountDialog")
            waitForOpened(dialog)
            const field = findChild(dialog.contentItem, "deleteConfirmField")
            const yes = findChild(dialog.footer, "dialogConfirm")
            compare(field.text, "")
            verify(!yes.enabled)
            mouseClick(field)
            for (const ch of data.word)
                keyClick(ch === " " ? Qt.Key_Space : ch)
            compare(field.text, data.word)
            compare(yes.enabled, data.enabled)
            mouseClick(yes)
            if (!data.enabled) {
                verify(dialog.opened, "a held-back button does not answer")
                mouseClick(findChild(dialog.footer, "dialogCancel"))
                waitForClosed(dialog)
                verify(!page.pageState.isDeletingAccount)
                expectNoMessage(300)
                return
            }
            waitForClosed(dialog)
            verify(child("deleteSpinner").visible)
            advanceUntil(() => !page.pageState.isDeletingAccount, 4000, "the deletion is requested")
            compare(messages(1), ["Account deletion requested. Check your email for confirmation."])
            compare(page.pageState.sessionCount, 3)

            // A second request starts with an empty field again.
            clickNamed("deleteAccountButton")
            confirm("Delete your account?")
            waitForOpened(dialog)
            compare(field.text, "")
            verify(!yes.enabled)
            keyClick(Qt.Key_Escape)
            waitForClosed(dialog)
        }

        function test_reportSheetEmailCopiesTheAddress() {
            open()
            const sheet = child("reportSheet")
            clickNamed("contactButton")
            waitForOpened(sheet)
            const email = findChild(sheet.contentItem, "reportEmailRow")
            compare(email.subtitle, page.pageState.securityContactAddress)
            verify(email.subtitle.indexOf("@") > 0)
            mouseClick(email)
            waitForClosed(sheet)
            compare(Clipboard.text(), page.pageState.securityContactAddress)
            compare(messages(1), ["Email copied to clipboard"])
        }

        function test_reportSheetFormLeavesTheClipboard() {
            open()
            const sheet = child("reportSheet")
            clickNamed("contactButton")
            waitForOpened(sheet)
            mouseClick(findChild(sheet.contentItem, "reportFormRow"))
            waitForClosed(sheet)
            compare(Clipboard.text(), "before")
            compare(messages(1), ["Opening report form..."])
        }

        function test_updateOpensTheChangePasswordDialog() {
            open()
            clickNamed("changePasswordButton")
            const dialog = child("changePasswordDialog")
            waitForOpened(dialog)
            compare(dialog.title, "Change Password")
            keyClick(Qt.Key_Escape)
            waitForClosed(dialog)
            expectNoMessage(300)
        }

        function test_passwordChangeIsToldOnce() {
            open()
            clickNamed("changePasswordButton")
            const dialog = child("changePasswordDialog")
            waitForOpened(dialog)
            const texts = { current: "x", new: "abcd1234", confirm: "abcd1234" }
            for (const name in texts) {
                const input = findChild(dialog, name + "PasswordFieldInput")
                input.forceActiveFocus()
                tryVerify(() => input.activeFocus)
                for (const ch of texts[name])
                    keyClick(ch)
            }
            mouseClick(findChild(dialog, "changePasswordSubmit"))
            AppClock.advance(dialog.dialogState.changeDelayMs)
            waitForClosed(dialog)
            verify(SnackBar.showing)
            compare(SnackBar.text, "Password changed successfully")
            compare(SnackBar.behavior, SnackBar.Floating)
            verify(Qt.colorEqual(SnackBar.background, Theme.primary))
            compare(SnackBar.cornerRadius, 10)
            compare(messages(1), ["Password changed successfully"])
            expectNoMessage(300)
        }

        // Each question has a dialog of its own: one asked while the one
        // before is still closing gets its own answer, not that one's.
        function test_eachConfirmationAnswersForItself() {
            open()
            const answers = []
            page.showConfirmDialog("First?", "", "Yes", false, yes => answers.push("first " + yes))
            const first = child("confirmDialog")
            waitForOpened(first)
            mouseClick(findChild(first.footer, "dialogCancel"))
            page.showConfirmDialog("Second?", "", "Yes", false, yes => answers.push("second " + yes))
            waitForClosed(first)
            compare(answers, ["first false"])
            confirm("Second?")
            compare(answers, ["first false", "second true"])
        }

        function test_policyDialogs_data() {
            return [
                { tag: "privacy", button: "privacyPolicyButton", title: "Privacy Policy",
                  message: "Opens the latest privacy policy in your browser." },
                { tag: "terms", button: "termsButton", title: "Terms of Service",
                  message: "Opens the latest terms of service in your browser." },
            ]
        }

        function test_policyDialogs(data) {
            open()
            clickNamed(data.button)
            const dialog = child("infoDialog")
            waitForOpened(dialog)
            compare(dialog.title, data.title)
            compare(dialog.message, data.message)
            const close = findChild(dialog.footer, "dialogOk")
            compare(close.text, "Close")
            mouseClick(close)
            waitForClosed(dialog)
            expectNoMessage(200)
        }

        function test_tipsSheetOpensAtSixtyPercent() {
            open()
            const sheet = child("tipsSheet")
            clickNamed("viewTipsButton")
            waitForOpened(sheet)
            tryVerify(() => Math.abs(sheet.height - window.height * 0.6) < 1, 2000)
            compare(sheet.minFraction, 0.4)
            compare(sheet.maxFraction, 0.9)
            const titles = ["Verify identities", "Lock devices", "Report suspicious activity",
                            "Keep software updated", "Use secure networks"]
            for (let i = 0; i < titles.length; ++i)
                compare(findChild(findChild(sheet.contentItem, "tip" + i), "tipTitle").text, titles[i])
            keyClick(Qt.Key_Escape)
            waitForClosed(sheet)
        }

        function test_permissionsDashboardOnlyTells() {
            open()
            clickNamed("openAppSettingsButton")
            compare(messages(1), ["Opening system app settings..."])
            compare(child("permissionSwitchCamera").checked, true)
        }

        function test_contacts() {
            open()
            const row = child("contactRow0")
            clickInList(findChild(row, "callButton"))
            compare(messages(1), ["Calling Security Desk..."])

            const sheet = child("contactsSheet")
            const actions = [
                { button: "sheetCallButton", message: "Calling On-Call Supervisor..." },
                { button: "sheetEditButton", message: "Edit contact (not implemented)" },
                { button: "addContactButton", message: "Add contact (not implemented)" },
            ]
            for (const action of actions) {
                clickNamed("manageContactsButton")
                waitForOpened(sheet)
                const contact = findChild(sheet.contentItem, "sheetContact1")
                compare(contact.title, "On-Call Supervisor")
                compare(contact.subtitle, "+1 555-0101")
                const target = action.button === "addContactButton"
                        ? findChild(sheet.contentItem, action.button) : findChild(contact, action.button)
                mouseClick(target)
                verify(!sheet.opened, "the sheet closes first")
                waitForClosed(sheet)
                compare(messages(1), [action.message])
            }
        }

        function test_closingDuringWaitsShowsNothing() {
            open()
            clickNamed("exportButton")
            confirm("Export your data?")
            clickNamed("logoutButton")
            confirm("Log out other devices?")
            clickNamed("clipboardProtectionSwitch")
            stack.pop(StackView.Immediate)
            tryCompare(stack, "depth", 1)
            wait(0) // the closed screen is deleted, as the next turn of the event loop does
            expectNoMessage(2500)
        }
    }
}
