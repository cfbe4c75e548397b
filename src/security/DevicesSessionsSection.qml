import QtQuick
import QtQuick.Layouts
import Ostrel

// "Devices & Sessions": the signed-in devices, logging out the others,
// remembered devices and the session timeout.
SectionCard {
    id: section
    required property SecurityCenterPageState pageState

    signal sessionOptionsRequested(var session)
    signal endSessionRequested(var session)
    signal logoutOtherDevicesRequested()

    objectName: "devicesSection"
    title: qsTr("Devices & Sessions")
    subtitle: qsTr("Control where you are signed in.")
    iconName: "devices"

    SecurityTile {
        objectName: "activeSessionsTile"
        iconName: "devices"
        title: qsTr("Active sessions")
        subtitle: section.pageState.activeSessionsSubtitle
        belowIndent: 0
        gap: 12

        // When the count changes, the old list fades out as the new one fades in.
        Item {
            objectName: "sessionSwitcher"
            Layout.fillWidth: true
            implicitWidth: liveSessions.implicitWidth
            implicitHeight: Math.max(liveSessions.implicitHeight,
                                     fadingSessions.visible ? fadingSessions.implicitHeight : 0)

            SessionListModel { id: shownBefore }
            Connections {
                target: section.pageState.sessions
                function onCountAboutToChange() {
                    shownBefore.copyFrom(section.pageState.sessions)
                }
                function onCountChanged() {
                    sessionFade.restart()
                }
            }

            SessionList {
                id: fadingSessions
                objectName: "fadingSessions"
                width: parent.width
                sessions: shownBefore
                visible: sessionFade.running
                enabled: false
                Accessible.ignored: true
            }
            SessionList {
                id: liveSessions
                objectName: "sessionList"
                width: parent.width
                sessions: section.pageState.sessions
                onOptionsRequested: (session) => section.sessionOptionsRequested(session)
                onEndRequested: (session) => section.endSessionRequested(session)
            }
            ParallelAnimation {
                id: sessionFade
                NumberAnimation { target: fadingSessions; property: "opacity"; from: 1; to: 0; duration: Durations.crossFade }
                NumberAnimation { target: liveSessions; property: "opacity"; from: 0; to: 1; duration: Durations.crossFade }
                onFinished: shownBefore.clear()
            }
        }
    }

    SecurityTile {
        objectName: "logoutOtherDevicesTile"
        iconName: "logout"
        title: qsTr("Log out of other devices")
        subtitle: section.pageState.logoutOtherDevicesSubtitle
        busy: section.pageState.isLoggingOut
        spinnerName: "logoutSpinner"
        trailing: PillButton {
            objectName: "logoutButton"
            filled: true
            text: qsTr("Log out")
            enabled: section.pageState.otherSessionCount > 0
            Accessible.description: qsTr("Log out of other devices")
            onActivated: section.logoutOtherDevicesRequested()
        }
    }

    SecurityTile {
        objectName: "rememberedDevicesTile"
        switchName: "rememberedDevicesSwitch"
        hasSwitch: true
        iconName: "verified"
        title: qsTr("Remembered devices")
        subtitle: qsTr("Manage trusted devices that bypass MFA prompts.")
        isOn: section.pageState.rememberedDevices
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.RememberedDevices, on)
    }

    SecurityTile {
        objectName: "sessionTimeoutTile"
        iconName: "schedule"
        title: qsTr("Auto-lock / session timeout")
        subtitle: qsTr("End idle sessions automatically after the selected duration.")
        // Every choice counts, the one already shown included.
        trailing: AppComboBox {
            objectName: "sessionTimeoutBox"
            flat: true
            implicitHeight: 40
            Accessible.name: qsTr("Auto-lock / session timeout")
            model: section.pageState.sessionTimeoutOptions
            property bool verbatim: true
            currentIndex: model.indexOf(section.pageState.sessionTimeout)
            onActivated: (index) => section.pageState.chooseSessionTimeout(textAt(index))
        }
    }
}
