import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The app's one button shape: a rounded action button with an icon, outlined
// (text and border in `accent`) or filled (`textColor` on `accent`, by default
// the colour that reads on it). Drawn without the style's elevation, so it
// looks the same under every renderer. While `busy` it shows a spinner in
// place of its icon, or, without an icon, in place of its label (the button
// keeps its size), and does nothing when pressed: listen to `activated`
// (clicks and Enter while not busy) rather than `clicked` where that matters.
AbstractButton {
    id: button
    property string iconName
    property color accent: Theme.brandEmerald
    property bool filled: false
    // Neither filled nor outlined: a text button, the label alone.
    property bool outlined: true
    property color textColor: Theme.onColor(accent)
    // The outline of an outlined button: the accent, 1.5 px, unless told otherwise.
    property color outlineColor: accent
    property real outlineWidth: 1.5
    property bool busy: false
    property real radius: Radius.button
    // A floating button casts a soft shadow.
    property bool elevated: false
    readonly property color contentColor: !enabled ? Theme.withAlpha(Theme.onSurface, 0.38)
                                          : filled ? textColor : accent
    // A busy button without an icon shows its spinner where its label was.
    readonly property bool spinnerInPlaceOfLabel: busy && iconName.length === 0

    implicitHeight: Math.max(48, row.implicitHeight + topPadding + bottomPadding)
    verticalPadding: Spacing.medium
    implicitWidth: row.implicitWidth + 32
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.role: Accessible.Button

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
        color: !button.filled ? Theme.transparent
               : button.enabled ? button.accent : Theme.withAlpha(Theme.onSurface, 0.12)
        border.width: button.filled || !button.outlined ? 0 : button.outlineWidth
        border.color: button.enabled ? button.outlineColor : Theme.withAlpha(Theme.onSurface, 0.12)
        Shadow {
            z: -1
            visible: button.elevated
            anchors.fill: parent
            cornerRadius: button.radius
            blur: 10
            offsetY: 4
            strength: 0.25
        }
        InkRipple {
            control: button
            radius: button.radius
            inert: button.busy
            color: Theme.withAlpha(button.filled ? button.textColor : button.accent, 0.12)
        }
    }
    contentItem: Item {
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: Spacing.small
            Item {
                id: iconSlot
                implicitWidth: 20
                implicitHeight: 20
                visible: button.iconName.length > 0
                Icon {
                    anchors.centerIn: parent
                    name: button.iconName
                    size: 20
                    color: button.contentColor
                    visible: !button.busy
                }
            }
            AppText {
                id: label
                Layout.fillWidth: true
                Accessible.ignored: true
                opacity: button.spinnerInPlaceOfLabel ? 0 : 1
                text: button.text
                color: button.contentColor
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
        // Over the icon, or, without one, over the label's place.
        Spinner {
            objectName: "busySpinner"
            readonly property Item slot: button.spinnerInPlaceOfLabel ? label : iconSlot
            x: row.x + slot.x + (slot.width - width) / 2
            y: row.y + slot.y + (slot.height - height) / 2
            width: button.spinnerInPlaceOfLabel ? 20 : 18
            height: width
            strokeWidth: 2
            color: button.contentColor
            visible: button.busy
            Accessible.ignored: true
        }
    }
}
