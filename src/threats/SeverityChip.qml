import QtQuick
import QtQuick.Layouts
import Ostrel

// One count of the severity summary: a coloured dot and a label on a
// translucent white pill.
Rectangle {
    id: chip
    required property string label
    required property color dotColor

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    radius: 20
    color: Theme.whiteAlpha(30 / 255)
    border.color: Theme.whiteAlpha(60 / 255)
    border.width: 1

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Spacing.xsmall
        Rectangle {
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            radius: 4
            color: chip.dotColor
        }
        AppText {
            text: chip.label
            textFormat: Text.PlainText
            color: Theme.white
            role: TextScale.Caption
            font.weight: Font.DemiBold
        }
    }
}
