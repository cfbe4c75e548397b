import QtQuick
import QtQuick.Layouts
import Ostrel

// A line saying that what a tab lists are built-in samples.
RowLayout {
    id: notice
    required property string text
    spacing: Spacing.small
    Icon { name: "info"; size: 18; color: Theme.onSurfaceVariant }
    AppText {
        Layout.fillWidth: true
        text: notice.text
        color: Theme.onSurfaceVariant
        role: TextScale.BodySmall
        wrapMode: Text.Wrap
    }
}
