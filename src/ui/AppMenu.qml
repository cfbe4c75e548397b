import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// Material's pop-up menu, with its raised sheet drawn by Elevation (the shared
// Shadow) instead of the style's shader layer, which the software renderer
// cannot draw: the same look under both renderers.
Menu {
    id: control

    background: Item {
        implicitWidth: 200
        implicitHeight: control.Material.menuItemHeight

        Elevation {
            anchors.fill: parent
            cornerRadius: sheet.radius
            elevation: 8
        }
        Rectangle {
            id: sheet
            anchors.fill: parent
            radius: 3
            color: control.Material.dialogColor
        }
    }
}
