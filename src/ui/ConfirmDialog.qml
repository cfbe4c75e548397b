import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// Asks a yes-or-no question. Only the confirm button answers yes (`confirmed`);
// "Cancel", a tap outside and Escape answer no (`declined`).
AppDialog {
    id: dialog
    property string confirmText: qsTr("Confirm")
    property string cancelText: qsTr("Cancel")
    // A destructive confirm button is drawn in the error colour.
    property bool destructive: false
    property color confirmColor: destructive ? Theme.error : Theme.primary
    // A filled (raised) confirm button: confirmTextColor on confirmColor.
    property bool confirmFilled: false
    property color confirmTextColor: Theme.onColor(confirmColor)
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
            id: confirmButton
            objectName: "dialogConfirm"
            text: dialog.confirmText
            flat: !dialog.confirmFilled
            highlighted: dialog.confirmFilled
            enabled: dialog.confirmEnabled
            Accessible.name: text
            Material.foreground: dialog.confirmFilled ? dialog.confirmTextColor : dialog.confirmColor
            Material.accent: dialog.confirmColor
            // Drawn here rather than by the style: its raised button is a shader
            // effect (invisible under the software renderer) and picks black or
            // white text by itself.
            background: Rectangle {
                implicitWidth: 64
                implicitHeight: 40
                radius: Radius.button
                color: !dialog.confirmFilled ? Theme.transparent
                       : confirmButton.enabled ? dialog.confirmColor : Theme.withAlpha(Theme.onSurface, 0.12)
                InkRipple {
                    control: confirmButton
                    radius: parent.radius
                    color: Theme.withAlpha(confirmButton.Material.foreground, 0.12)
                }
            }
            contentItem: AppText {
                // The button reads its text itself.
                Accessible.ignored: true
                text: confirmButton.text
                font: confirmButton.font
                color: !confirmButton.enabled ? confirmButton.Material.hintTextColor : confirmButton.Material.foreground
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            onClicked: {
                dialog._answeredYes = true
                dialog.close()
            }
        }
    }
}
