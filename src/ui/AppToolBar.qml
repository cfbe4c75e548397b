import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// Material's tool bar, with its raised shadow drawn by Elevation (the shared
// Shadow) instead of the style's shader layer, under which the software
// renderer drew no bar at all: the same look under both renderers.
ToolBar {
    id: control

    background: Item {
        implicitHeight: 48

        Elevation {
            anchors.fill: parent
            // Across the full width, as the style's: only the lower edge shows.
            anchors.leftMargin: -24
            anchors.rightMargin: -24
            cornerRadius: 0
            elevation: 4
        }
        Rectangle {
            anchors.fill: parent
            color: control.Material.toolBarColor
        }
    }
}
