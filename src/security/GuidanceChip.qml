import QtQuick
import Ostrel

// A short piece of advice as a pill in the accent colour.
Rectangle {
    id: chip
    required property string label

    implicitWidth: text.implicitWidth + 24
    implicitHeight: text.implicitHeight + 12
    radius: 20
    color: Theme.withAlpha(Theme.brandEmerald, 20 / 255)
    border.width: 1
    border.color: Theme.withAlpha(Theme.brandEmerald, 50 / 255)

    AppText {
        id: text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 24)
        text: chip.label
        elide: Text.ElideRight
        color: Theme.brandEmerald
        role: TextScale.Caption
        font.weight: Font.Medium
    }
}
