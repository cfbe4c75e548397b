import QtQuick
import QtQuick.Layouts
import Ostrel

// "Privacy & App Lock": the app lock with its method, and what the device shows.
SectionCard {
    id: section
    required property SecurityCenterPageState pageState

    objectName: "privacySection"
    title: qsTr("Privacy & App Lock")
    subtitle: qsTr("Protect data on this device.")
    iconName: "lock"

    SecurityTile {
        objectName: "appLockTile"
        switchName: "appLockSwitch"
        hasSwitch: true
        iconName: "security"
        title: qsTr("App lock")
        subtitle: qsTr("Require local authentication when opening the app.")
        isOn: section.pageState.appLockEnabled
        gap: 0
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.AppLock, on)

        // The method selector fades in and out with the switch.
        Item {
            id: lockMethodHolder
            Layout.fillWidth: true
            readonly property bool shown: section.pageState.appLockEnabled
            implicitHeight: lockMethodBox.implicitHeight * opacity
            opacity: shown ? 1 : 0
            visible: opacity > 0
            clip: true
            Behavior on opacity { NumberAnimation { duration: Durations.reveal } }

            AppComboBox {
                id: lockMethodBox
                objectName: "lockMethodBox"
                property bool verbatim: true
                flat: true
                implicitHeight: 40
                enabled: lockMethodHolder.shown
                Accessible.name: qsTr("Lock method")
                implicitWidth: 220
                model: section.pageState.lockMethodOptions
                currentIndex: model.indexOf(section.pageState.lockMethod)
                onActivated: (index) => section.pageState.chooseLockMethod(textAt(index))
            }
        }
    }

    SecurityTile {
        objectName: "hideNotificationContentTile"
        switchName: "hideNotificationContentSwitch"
        hasSwitch: true
        iconName: "visibility_off"
        title: qsTr("Hide sensitive notification content")
        subtitle: qsTr("Show generic alerts only; reveal details after unlocking.")
        isOn: section.pageState.hideNotificationContent
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.HideNotificationContent, on)
    }

    SecurityTile {
        objectName: "screenshotProtectionTile"
        switchName: "screenshotProtectionSwitch"
        hasSwitch: true
        iconName: "no_photography"
        title: qsTr("Screenshot protection")
        subtitle: qsTr("Block screenshots on sensitive views where supported.")
        isOn: section.pageState.screenshotProtection
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.ScreenshotProtection, on)
    }

    SecurityTile {
        objectName: "clipboardProtectionTile"
        switchName: "clipboardProtectionSwitch"
        hasSwitch: true
        iconName: "content_paste_off"
        title: qsTr("Clipboard protection")
        subtitle: qsTr("Automatically clear copied secrets after a short delay.")
        isOn: section.pageState.clipboardProtection
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.ClipboardProtection, on)
    }
}
