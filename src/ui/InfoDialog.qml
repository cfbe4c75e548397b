import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// Tells the user something; one button ("OK" unless given) closes it.
AppDialog {
    id: dialog
    property string buttonText: qsTr("OK")

    footer: DialogButtonRow {
        Button {
            objectName: "dialogOk"
            text: dialog.buttonText
            flat: true
            Accessible.name: text
            Material.foreground: Theme.primary
            onClicked: dialog.close()
        }
    }
}
