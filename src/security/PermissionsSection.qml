import QtQuick
import QtQuick.Layouts
import Ostrel

// "Permissions": the dashboard, one switch per permission and the access log.
SectionCard {
    id: section
    required property SecurityCenterPageState pageState

    objectName: "permissionsSection"
    title: qsTr("Permissions")
    subtitle: qsTr("Grant only what is necessary.")
    iconName: "tune"

    SecurityTile {
        objectName: "permissionsDashboardTile"
        iconName: "security"
        title: qsTr("Permissions dashboard")
        subtitle: qsTr("Review why each permission is requested and revoke unused ones.")
        trailing: PillButton {
            objectName: "openAppSettingsButton"
            text: qsTr("Open")
            Accessible.description: qsTr("Permissions dashboard")
            onActivated: section.pageState.openAppSettings()
        }
    }

    ColumnLayout {
        objectName: "permissionToggles"
        spacing: Spacing.xxsmall
        Repeater {
            model: section.pageState.permissions
            SecurityTile {
                required property int index
                required property string name
                required property string detail
                required isOn
                objectName: "permissionRow" + index
                switchName: "permissionSwitch" + name
                hasSwitch: true
                Layout.fillWidth: true
                Layout.leftMargin: 56
                title: qsTranslate("ostrel::security", name)
                subtitle: detail
                onSwitched: (on) => section.pageState.setPermission(name, on)
            }
        }
    }

    SecurityTile {
        objectName: "dataAccessLogTile"
        switchName: "dataAccessLogSwitch"
        hasSwitch: true
        iconName: "list_alt"
        title: qsTr("Data access log")
        subtitle: qsTr("Keep a detailed log of camera, location, and microphone usage (advanced).")
        isOn: section.pageState.dataAccessLog
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.DataAccessLog, on)
    }
}
