import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// Asks a yes-or-no question. Only the confirm button answers yes (`confirmed`);
// "Cancel", a tap outside and Escape answer no (`declined`).
AppDialog {
    id: dialog
    property string confirmText: "Confirm"
    property string cancelText: "Cancel"
    // A destructive confirm button is drawn in the error colour.
    property bool destructive: false
    property color confirmColor: destructive ? Theme.error : Theme.primary
    // A filled (raised) confirm button: confirmTextColor on confirmColor.
    property bool confirmFilled: false
    property color confirmTextColor: Theme.white
    // The confirm button can be held back until the dialog's content allows it.
    property bool confirmEnabled: true

    signal confirmed()
    signal declined()

    property bool _answeredYes: false
    onAboutToShow: _answeredYes = false
    onClosed: {
        if (_answeredYes)
            confirmed()
        else
            declined()
    }

    footer: DialogButtonRow {
        Button {
            objectName: "dialogCancel"
            text: dialog.cancelText
            flat: true
            Accessible.name: text
            Material.foreground: Theme.primary
            onClicked: dialog.close()
        }
        Button {
            objectName: "dialogConfirm"
            text: dialog.confirmText
            flat: !dialog.confirmFilled
            highlighted: dialog.confirmFilled
            enabled: dialog.confirmEnabled
            Accessible.name: text
            Material.foreground: dialog.confirmFilled ? dialog.confirmTextColor : dialog.confirmColor
            Material.accent: dialog.confirmColor
            onClicked: {
                dialog._answeredYes = true
                dialog.close()
            }
        }
    }
}
