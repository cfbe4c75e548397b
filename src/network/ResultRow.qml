import QtQuick
import Ostrel

// One figure of the info card: icon, label, and the value in bold at the
// right, whole up to half the row and cut beyond that.
Item {
    id: row
    required property string iconName
    required property string label
    required property string value

    implicitHeight: Math.max(icon.height, labelText.implicitHeight, valueText.implicitHeight)

    Icon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        name: row.iconName
        size: 18
        color: Theme.brandEmerald
    }
    AppText {
        id: labelText
        anchors.left: icon.right
        anchors.leftMargin: Spacing.small
        anchors.right: valueText.left
        anchors.rightMargin: Spacing.small
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Theme.outline
        elide: Text.ElideRight
    }
    AppText {
        id: valueText
        objectName: "value"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width / 2)
        text: row.value
        verbatim: true
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
    }
}
