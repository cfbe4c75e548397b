import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// A settings row with a switch. It shows `isOn` and asks for a change with
// `switched`; the icon is in the primary colour while on and muted while off.
SettingsTile {
    id: row
    required property bool isOn
    property string switchName
    signal switched(bool on)

    iconColor: isOn ? Theme.primary : Theme.withAlpha(Theme.onSurfaceVariant, 0.6)
    onClicked: row.switched(!row.isOn)

    AppSwitch {
        objectName: row.switchName
        checked: row.isOn
        padding: 0
        Material.accent: Theme.primary
        Accessible.name: row.title
        onToggled: {
            row.switched(checked)
            checked = Qt.binding(() => row.isOn)
        }
    }
}
