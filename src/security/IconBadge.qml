import QtQuick
import Ostrel

// The leading badge of a security center tile: the icon in the accent colour
// on a rounded square of the accent colour at alpha 25.
Rectangle {
    id: badge
    required property string iconName
    property bool outlined: true

    implicitWidth: 40
    implicitHeight: 40
    radius: 12
    color: Theme.withAlpha(Theme.brandEmerald, 25 / 255)
    Accessible.ignored: true

    Icon {
        anchors.centerIn: parent
        name: badge.iconName
        outlined: badge.outlined
        size: 22
        color: Theme.brandEmerald
    }
}
