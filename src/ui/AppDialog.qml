import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The look shared by every dialog: centred, modal, rounded surface, title and
// body text. Tap outside and Escape close it unless `dismissible` is false.
Dialog {
    id: dialog
    property string message
    property bool dismissible: true

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    // The Material dark theme dims with a light veil; a scrim darkens in both modes.
    Overlay.modal: ModalScrim {}
    width: Math.min(parent ? parent.width - 48 : 400, 440)
    closePolicy: dismissible ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    padding: Spacing.xxlarge
    topPadding: Spacing.xlarge
    // The button row brings its own space above the buttons.
    bottomPadding: implicitFooterHeight > 0 ? 8 : 24

    background: Rectangle {
        radius: Radius.dialog
        color: Theme.surfaceContainerHigh
    }

    header: Label {
        visible: dialog.title.length > 0
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        padding: Spacing.xxlarge
        bottomPadding: 0
        font.pixelSize: TextScale.titleLarge
        color: Theme.onSurface
    }

    contentItem: Label {
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: TextScale.body
        lineHeight: 1.3
        color: Theme.onSurfaceVariant
    }
}
