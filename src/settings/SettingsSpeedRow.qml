import QtQuick
import QtQuick.Layouts
import Ostrel

// One figure of the speed-test summary: the label at the left, the value in
// bold at the right.
RowLayout {
    required property string label
    required property string value
    Layout.fillWidth: true
    spacing: Spacing.large

    AppText {
        text: parent.label
        textFormat: Text.PlainText
        color: Theme.onSurfaceVariant
    }
    AppText {
        objectName: "value"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        text: parent.value
        textFormat: Text.PlainText
        color: Theme.onSurface
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
}
