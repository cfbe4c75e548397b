import QtQuick
import QtQuick.Layouts
import Ostrel

// One figure of the network card: an icon, a small label and the value in bold.
ColumnLayout {
    id: indicator
    required property string iconName
    required property string label
    required property string value
    required property color color

    spacing: 0

    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: indicator.iconName
        size: 20
        color: indicator.color
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: Spacing.xxsmall
        text: indicator.label
        horizontalAlignment: Text.AlignHCenter
        color: Theme.onSurfaceVariant
        role: TextScale.Caption
        elide: Text.ElideRight
    }
    AppText {
        objectName: "value"
        Layout.fillWidth: true
        Layout.topMargin: 2
        text: indicator.value
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: Theme.onSurface
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
}
