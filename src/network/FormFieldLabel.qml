import QtQuick
import QtQuick.Layouts
import Ostrel

// The label above a field of the add-network form, with the field's icon.
RowLayout {
    id: label
    required property string iconName
    required property string text

    spacing: Spacing.small
    Icon { name: label.iconName; size: 18; color: Theme.onSurfaceVariant }
    AppText {
        Layout.fillWidth: true
        text: label.text
        color: Theme.onSurfaceVariant
        role: TextScale.BodySmall
        font.weight: Font.Medium
        elide: Text.ElideRight
    }
}
