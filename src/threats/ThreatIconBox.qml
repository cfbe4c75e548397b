import QtQuick
import Ostrel

// A rounded square filled from the severity colour to its translucent form
// (top-left to bottom-right), holding the threat kind's icon in white.
RoundedGradientBox {
    id: box
    required property color severityColor
    required property string iconName
    property real iconSize: 26

    radius: 12
    startColor: severityColor
    endColor: Theme.withAlpha(severityColor, 180 / 255)

    Icon {
        anchors.centerIn: parent
        name: box.iconName
        size: box.iconSize
        color: Theme.white
    }
}
