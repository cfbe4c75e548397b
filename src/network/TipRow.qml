import QtQuick
import QtQuick.Layouts
import Ostrel

// One connection tip: an icon at the top left of a wrapping text.
RowLayout {
    id: row
    required property string iconName
    required property string text

    spacing: Spacing.medium
    Icon {
        Layout.alignment: Qt.AlignTop
        name: row.iconName
        size: 20
        color: Theme.brandEmerald
    }
    AppText {
        Layout.fillWidth: true
        text: row.text
        wrapMode: Text.Wrap
        color: Theme.onSurfaceVariant
    }
}
