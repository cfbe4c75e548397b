import QtQuick
import QtQuick.Layouts
import Ostrel

// One detail row: icon, label (one share of the width) and value (two shares,
// right-aligned). A password shows eight bullets, whatever its length.
RowLayout {
    id: item
    required property string iconName
    required property string label
    required property string value
    property bool isPassword: false
    readonly property string shownValue: isPassword ? "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022" : value

    objectName: "detail_" + label
    spacing: Spacing.medium
    Icon { name: item.iconName; size: 20; color: Theme.outline }
    AppText {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: item.label
        color: Theme.outline
        wrapMode: Text.Wrap
    }
    AppText {
        objectName: "value"
        Layout.fillWidth: true
        Layout.preferredWidth: 2
        text: item.shownValue
        verbatim: true
        horizontalAlignment: Text.AlignRight
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
}
