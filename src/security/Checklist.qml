import QtQuick
import QtQuick.Layouts
import Ostrel

// A list of points, each behind a tick in a circle, the text wrapping beside it.
ColumnLayout {
    id: checklist
    required property list<string> items

    spacing: Spacing.xsmall

    Repeater {
        model: checklist.items

        RowLayout {
            id: point
            required property string modelData
            Layout.fillWidth: true
            spacing: Spacing.small

            Icon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                name: "check_circle"
                outlined: true
                size: 16
                color: Theme.secondary
            }
            AppText {
                Layout.fillWidth: true
                text: point.modelData
                wrapMode: Text.Wrap
                role: TextScale.BodySmall
                color: Theme.onSurfaceVariant
            }
        }
    }
}
