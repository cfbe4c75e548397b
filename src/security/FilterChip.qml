import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// A selectable chip: a tick and a tinted fill while selected, an outline
// while not. It reports taps with `toggled`; `selected` follows the state.
AbstractButton {
    id: chip
    required property bool selected

    signal toggled(bool on)

    checkable: false
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitHeight: 32
    implicitWidth: row.implicitWidth + 24
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: toggled(!selected)

    background: Rectangle {
        radius: 8
        color: chip.selected ? SecurityRules.tintColor(Theme.primary, 0.16) : Theme.transparent
        border.width: chip.selected ? 0 : 1
        border.color: Theme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: chip.pressed ? 0.12 : chip.visualFocus ? 0.12 : chip.hovered ? 0.06 : 0
        }
    }

    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Spacing.xsmall
            Icon {
                visible: chip.selected
                name: "check"
                size: 16
                color: Theme.onSurface
            }
            AppText {
                text: chip.text
                font.weight: Font.Medium
                Accessible.ignored: true
            }
        }
    }
}
