import QtQuick
import QtQuick.Dialogs
import Ostrel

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
        objectName: "folderDialog"
        // Opens in the user's home folder rather than the process's working folder.
        currentFolder: HomeFolder.url
        onAccepted: picker.picked(dialog.selectedFolder)
        onRejected: picker.cancelled()
    }
}
