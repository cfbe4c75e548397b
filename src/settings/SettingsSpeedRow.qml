import QtQuick
import QtQuick.Layouts
import Ostrel

// One figure of the speed-test summary: the label at the left, the value in
// bold at the right.
RowLayout {
    required property string label
    required property string value
    Layout.fillWidth: true
    spacing: 16

    AppText {
        text: parent.label
        textFormat: Text.PlainText
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
    }
    AppText {
        objectName: "value"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        text: parent.value
        textFormat: Text.PlainText
        color: Theme.onSurface
        font.pixelSize: 14
        font.bold: true
        elide: Text.ElideRight
    }
}
