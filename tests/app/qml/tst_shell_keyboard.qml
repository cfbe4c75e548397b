import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import "../../support/qml"

// The introduction and home screens with the keyboard alone.
Item {
    id: root
    width: 800
    height: 900

    StackView {
        id: stack
        anchors.fill: parent
    }

    FocusRing {
        id: ring
        scope: root
    }

    TestCase {
        id: test
        name: "ShellKeyboard"
        when: windowShown

        KeyboardDriver { id: keys; test: test; window: root.Window.window }

        function init() {
            AppTheme.setThemeMode(AppTheme.Light)
            stack.clear(StackView.Immediate)
        }

        function waitForPage(name: string) {
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === name && !stack.busy, 3000,
                      "expected page " + name)
        }

        function test_introInReadingOrderWithARing() {
            stack.push(Routes.intro, {}, StackView.Immediate)
            compare(keys.tabs(6, false), ["restartButton", "skipButton", "startScanningTile", "securityCenterTile",
                                          "networkHealthTile", "dashboardTile"])
            verify(ring.visible)
            compare(ring.parent, root.Window.window.activeFocusItem)
            compare(keys.tabs(2, true), ["networkHealthTile", "securityCenterTile"])
            keys.tabTo("dashboardTile")
            keyClick(Qt.Key_Return)
            waitForPage("homePage")
        }

        function test_homeCardsOpenWithTheKeyboard() {
            stack.push(Routes.home, {}, StackView.Immediate)
            compare(keys.tabs(5, false), ["backButton", "runScanCard", "securityCenterCard", "networkStatusCard",
                                          "devicePerformanceCard"])
            keyClick(Qt.Key_Space)
            waitForPage("devicePerformancePage")
            keys.tabTo("backButton")
            keyClick(Qt.Key_Enter)
            waitForPage("homePage")
        }
    }
}
