import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// The last word on deleting the account: the confirm button answers only
// while the field holds exactly DELETE. The field starts empty each time.
ConfirmDialog {
    id: dialog
    readonly property string confirmWord: "DELETE"

    title: qsTr("Are you absolutely sure?")
    message: qsTr("Type \"DELETE\" to confirm. This cannot be undone.")
    confirmText: qsTr("Yes, delete my account")
    destructive: true
    confirmEnabled: wordField.text === confirmWord

    onAboutToShow: wordField.clear()
    onOpened: wordField.forceActiveFocus()
    onClosed: wordField.clear()

    contentItem: ColumnLayout {
        spacing: Spacing.large
        AppText {
            Layout.fillWidth: true
            text: dialog.message
            wrapMode: Text.Wrap
            lineHeight: 1.3
            color: Theme.onSurfaceVariant
        }
        TextField {
            id: wordField
            objectName: "deleteConfirmField"
            Layout.fillWidth: true
            placeholderText: dialog.confirmWord
            Accessible.name: qsTr("Type DELETE to confirm")
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            maximumLength: 64
            Material.accent: Theme.error
        }
    }
}
