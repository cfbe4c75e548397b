import QtQuick
import QtQuick.Layouts
import Ostrel

// A saved network's QR code, which a phone camera reads to join it. The code
// holds the password: it is dropped when the dialog closes.
InfoDialog {
    id: dialog
    objectName: "shareCodeDialog"
    property string ssid
    property string codeText

    function show(name: string, text: string) {
        ssid = name
        codeText = text
        open()
    }

    title: qsTr("Join %1").arg(ssid)
    buttonText: qsTr("Close")
    onClosed: codeText = ""

    contentItem: ColumnLayout {
        spacing: Spacing.large
        QrCodeItem {
            id: code
            objectName: "shareCode"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(dialog.availableWidth, 264)
            Layout.preferredHeight: Layout.preferredWidth
            text: dialog.codeText
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("QR code to join %1").arg(dialog.ssid)
        }
        AppText {
            Layout.fillWidth: true
            text: qsTr("Scan with a phone camera to join this network")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
        }
    }
}
