import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Ostrel

// A rounded action button with an icon: outlined (text and border in
// `accent`) or filled (`accentText` text on `accent`). While `busy` it shows a
// spinner in place of the icon and does nothing when pressed.
AbstractButton {
    id: button
    property string iconName
    property color accent: Theme.brandEmerald
    property color accentText: Theme.white
    property bool filled: false
    property bool busy: false
    property real radius: 12
    // A floating button casts a soft shadow.
    property bool elevated: false
    readonly property color foreground: filled ? accentText : accent

    implicitHeight: Math.max(48, row.implicitHeight + topPadding + bottomPadding)
    verticalPadding: 12
    implicitWidth: row.implicitWidth + 32
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.role: Accessible.Button

    // A busy button keeps its look and takes no action.
    signal activated()
    function activate(): void {
        if (!busy)
            activated()
    }
    onClicked: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    background: Rectangle {
        radius: button.radius
        color: button.filled ? button.accent : Theme.transparent
        Shadow {
            z: -1
            visible: button.elevated
            anchors.fill: parent
            cornerRadius: button.radius
            blur: 10
            offsetY: 4
            strength: 0.25
        }
        border.width: button.filled ? 0 : 1.5
        border.color: button.accent
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.filled ? Theme.whiteAlpha(0.16) : Theme.withAlpha(button.accent, 0.1)
            visible: button.visualFocus
        }
        Ripple {
            anchors.fill: parent
            clipRadius: button.radius
            pressed: button.pressed && !button.busy
            anchor: button
            active: (button.down || button.hovered) && !button.busy
            color: button.filled ? Theme.whiteAlpha(0.2) : Theme.withAlpha(button.accent, 0.12)
        }
    }
    contentItem: Item {
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            Item {
                implicitWidth: 20
                implicitHeight: 20
                visible: button.busy || button.iconName.length > 0
                Spinner {
                    objectName: "busySpinner"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    strokeWidth: 2
                    color: button.foreground
                    visible: button.busy
                    Accessible.ignored: true
                }
                Icon {
                    anchors.centerIn: parent
                    name: button.iconName
                    size: 20
                    color: button.foreground
                    visible: !button.busy
                }
            }
            AppText {
                Layout.fillWidth: true
                text: button.text
                color: button.foreground
                font.pixelSize: 14
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }
}
