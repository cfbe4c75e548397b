import QtQuick
import QtQuick.Dialogs

// The platform's folder picker: open() shows Qt Quick's folder dialog with
// its default title and start folder; the answer comes as picked(folder),
// cancelled() or failed(error). Screens take a picker as a property, so a
// test can hand in one that answers without a dialog.
Item {
    id: picker

    signal picked(url folder)
    signal cancelled()
    signal failed(string error)

    function open() {
        dialog.open()
    }

    FolderDialog {
        id: dialog
        onAccepted: picker.picked(dialog.selectedFolder)
        onRejected: picker.cancelled()
    }
}
