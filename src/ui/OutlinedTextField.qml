import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Ostrel

// The app's outlined text field, the same look as PasswordField: the
// placeholder sits inside the empty field and moves to the outline's top edge
// once the field has the focus or text.
//
//     OutlinedTextField { objectName: "nameField"; placeholderText: "Enter WiFi network name"
//                         Accessible.name: "Network Name (SSID)" }
T.TextField {
    id: field

    // The colour the field sits on: the label on the top edge cuts the outline
    // with it. Dialogs are the usual host.
    property color surfaceColor: Theme.surfaceContainerHigh

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
    implicitHeight: implicitBackgroundHeight + topInset + bottomInset
    leftPadding: Spacing.large
    rightPadding: Spacing.large
    topPadding: Spacing.xxsmall
    bottomPadding: Spacing.xxsmall
    hoverEnabled: true
    selectByMouse: true
    font.pixelSize: TextScale.subtitle
    verticalAlignment: TextInput.AlignVCenter
    color: enabled ? Theme.onSurface : Theme.onSurfaceVariant
    selectionColor: Theme.primary
    selectedTextColor: Theme.onPrimary
    // The label below shows the placeholder.
    placeholderTextColor: Theme.transparent
    cursorDelegate: CursorDelegate {}
    Accessible.name: placeholderText

    background: FieldOutline {
        focused: field.activeFocus
        hovered: field.hovered
        active: field.enabled
    }

    FieldLabel {
        // The field itself is described by its placeholder.
        Accessible.ignored: true
        x: field.leftPadding
        width: Math.min(implicitWidth, field.width - field.leftPadding - field.rightPadding)
        text: field.placeholderText
        floated: field.activeFocus || field.length > 0 || field.preeditText.length > 0
        focused: field.activeFocus
        active: field.enabled
        edgeY: 0
        middleY: field.height / 2
        fontSize: field.font.pixelSize
        surfaceColor: field.surfaceColor
    }
}
