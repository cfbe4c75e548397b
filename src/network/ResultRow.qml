import QtQuick
import QtQuick.Layouts
import Ostrel

// One figure of the info card: icon, label, and the value in bold at the right.
RowLayout {
    id: row
    required property string iconName
    required property string label
    required property string value

    spacing: 8
    Icon { name: row.iconName; size: 18; color: Theme.brandEmerald }
    AppText {
        Layout.fillWidth: true
        text: row.label
        color: Theme.outline
        elide: Text.ElideRight
    }
    AppText {
        objectName: "value"
        Layout.maximumWidth: row.width / 2
        text: row.value
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
    }
}
