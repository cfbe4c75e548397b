import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// A security center row with a switch: flipping the switch (or tapping the
// row) asks for the change with `switched`; the switch shows `isOn`.
SecurityTile {
    id: tile
    required property bool isOn
    property string switchName
    signal switched(bool on)

    rowClickable: true
    onRowClicked: tile.switched(!tile.isOn)
    trailing: AppSwitch {
        objectName: tile.switchName
        padding: 0
        checked: tile.isOn
        Accessible.name: tile.title
        Material.accent: Theme.primary
        onToggled: {
            tile.switched(checked)
            checked = Qt.binding(() => tile.isOn)
        }
    }
}
