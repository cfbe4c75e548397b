import QtQuick
import QtQuick.Layouts
import Ostrel

// "Permissions": the dashboard, one switch per permission and the access log.
SectionCard {
    id: section
    required property SecurityCenterPageState pageState

    objectName: "permissionsSection"
    title: "Permissions"
    subtitle: "Grant only what is necessary."
    iconName: "tune"

    SecurityTile {
        objectName: "permissionsDashboardTile"
        iconName: "security"
        title: "Permissions dashboard"
        subtitle: "Review why each permission is requested and revoke unused ones."
        trailing: PillButton {
            objectName: "openAppSettingsButton"
            text: "Open"
            Accessible.description: "Permissions dashboard"
            onActivated: section.pageState.openAppSettings()
        }
    }

    ColumnLayout {
        objectName: "permissionToggles"
        spacing: 4
        Repeater {
            model: section.pageState.permissions
            SwitchTile {
                required property int index
                required property string name
                required property string detail
                objectName: "permissionRow" + index
                switchName: "permissionSwitch" + name
                Layout.fillWidth: true
                Layout.leftMargin: 56
                title: name
                subtitle: detail
                onSwitched: (on) => section.pageState.setPermission(name, on)
            }
        }
    }

    SwitchTile {
        objectName: "dataAccessLogTile"
        switchName: "dataAccessLogSwitch"
        iconName: "list_alt"
        title: "Data access log"
        subtitle: "Keep a detailed log of camera, location, and microphone usage (advanced)."
        isOn: section.pageState.dataAccessLog
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.DataAccessLog, on)
    }
}
