import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// Shows the messages of the SnackBar messenger at the bottom of the window,
// above any open dialog or sheet (popups are stacked by z).
Popup {
    id: host
    readonly property bool floating: SnackBar.behavior === SnackBar.Floating
    readonly property real margin: floating ? 16 : 0

    parent: Overlay.overlay
    z: 1000
    modal: false
    focus: false
    dim: false
    closePolicy: Popup.NoAutoClose
    visible: SnackBar.showing
    objectName: "snackBar"

    width: floating ? Math.min(parent ? parent.width - 2 * margin : 0, 640) : (parent ? parent.width : 0)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - margin : 0
    padding: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Durations.fade }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Durations.fade }
    }

    background: Rectangle {
        radius: host.floating ? SnackBar.cornerRadius : 0
        color: SnackBar.background
    }

    contentItem: RowLayout {
        spacing: 0
        AppText {
            objectName: "snackBarText"
            Layout.fillWidth: true
            text: SnackBar.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: SnackBar.foreground
            leftPadding: Spacing.large
            rightPadding: action.visible ? Spacing.small : Spacing.large
            topPadding: Spacing.mediumLarge
            bottomPadding: Spacing.mediumLarge
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        // The message's action, in the message's own text colour.
        ActionButton {
            id: action
            objectName: "snackBarAction"
            visible: SnackBar.actionText.length > 0
            text: SnackBar.actionText
            outlined: false
            accent: SnackBar.foreground
            Layout.rightMargin: Spacing.small
            onActivated: SnackBar.triggerAction()
        }
    }
}
