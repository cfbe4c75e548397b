import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// The buttons of the security center: filled (raised), outlined or text, in
// a colour (the primary colour by default). Drawn without Material elevation,
// so both renderers show the same button.
Button {
    id: button
    enum Kind { Filled, Outlined, Text }
    property int kind: SecurityButton.Kind.Outlined
    property color tone: Theme.primary
    property string iconName
    // What the button acts on, for assistive technology ("Download my data").
    property string accessibleDescription

    readonly property color labelColor: !enabled ? Theme.withAlpha(Theme.onSurface, 0.38)
                                        : kind === SecurityButton.Kind.Filled ? Theme.onPrimary : tone

    flat: true
    hoverEnabled: true
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 16
    topInset: 0
    bottomInset: 0
    Accessible.name: text
    Accessible.description: accessibleDescription
    focusPolicy: Qt.StrongFocus

    contentItem: Item {
        implicitWidth: labelRow.implicitWidth
        implicitHeight: labelRow.implicitHeight
        Row {
            id: labelRow
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconName.length > 0
                name: button.iconName
                size: 18
                color: button.labelColor
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: button.labelColor
                font.pixelSize: 14
                font.weight: Font.Medium
                Accessible.ignored: true
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: height / 2
        color: button.kind === SecurityButton.Kind.Filled
               ? (button.enabled ? button.tone : Theme.withAlpha(Theme.onSurface, 0.12))
               : Theme.transparent
        border.width: button.kind === SecurityButton.Kind.Outlined ? 1 : 0
        border.color: button.enabled ? Theme.outline : Theme.withAlpha(Theme.onSurface, 0.12)

        // Hover, press and keyboard focus tint the button in its label colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.labelColor
            opacity: !button.enabled ? 0 : button.pressed ? 0.16 : button.visualFocus ? 0.14 : button.hovered ? 0.08 : 0
        }
    }
}
