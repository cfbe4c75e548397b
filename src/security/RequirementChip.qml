import QtQuick
import Ostrel

// One requirement under the strength meter: a green pill with a tick when the
// new password meets it, a neutral pill with an empty circle otherwise.
Rectangle {
    id: chip
    required property string label
    required property bool met

    // Fill alpha of a met chip, out of 255.
    readonly property real metFillAlpha: 30 / 255

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 8
    radius: 12
    color: met ? Theme.withAlpha(Theme.green500, metFillAlpha) : Theme.surfaceContainerHighest
    border.width: 1
    border.color: met ? Theme.green500 : Theme.transparent

    Accessible.role: Accessible.StaticText
    Accessible.name: label + (met ? qsTr(": met") : qsTr(": not met"))

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Spacing.xxsmall
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.met ? "check" : "radio_button_unchecked"
            size: 14
            color: chip.met ? Theme.green500 : Theme.outline
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            role: TextScale.Caption
            color: chip.met ? Theme.green500 : Theme.onSurfaceVariant
            // The chip reads out its label with its state.
            Accessible.ignored: true
        }
    }
}
