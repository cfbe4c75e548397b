import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// The quarantine: every file kept in the vault, with its original folder,
// signature, date and size. A row opens a sheet to restore the file (and
// allow it in later scans) or delete it for good; the tool bar deletes all.
Page {
    id: page
    objectName: "quarantinePage"

    readonly property alias quarantineState: vault

    function isShown(): bool {
        return page.StackView.view !== null
    }

    function showItem(index: int) {
        itemSheet.item = vault.items[index]
        itemSheet.open()
    }

    QuarantinePageState {
        id: vault
        onFolderMissing: (id, allow, folder) => {
            if (!page.isShown())
                return
            folderDialog.itemId = id
            folderDialog.allow = allow
            folderDialog.folder = folder
            folderDialog.open()
        }
        onPathOccupied: (id, allow, path) => {
            if (!page.isShown())
                return
            occupiedDialog.itemId = id
            occupiedDialog.allow = allow
            occupiedDialog.path = path
            occupiedDialog.open()
        }
        onItemsChanged: {
            // The sheet's item may be gone.
            if (itemSheet.opened)
                itemSheet.close()
        }
    }

    Component.onCompleted: vault.reload()

    background: Rectangle { color: Theme.scaffoldBackground }

    header: AppToolBar {
        Material.background: Theme.primary
        Material.foreground: Theme.onPrimary
        RowLayout {
            anchors.fill: parent
            spacing: Spacing.xxsmall
            BackButton {
                page: page
                iconColor: Theme.onPrimary
                onBack: page.StackView.view.pop()
            }
            AppText {
                heading: true
                Layout.fillWidth: true
                text: qsTr("Quarantine")
                color: Theme.onPrimary
                role: TextScale.Title
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "deleteAllButton"
                text: qsTr("Delete All")
                Accessible.name: text
                enabled: vault.count > 0 && !vault.working
                Material.foreground: Theme.onPrimary
                onClicked: deleteAllDialog.open()
            }
        }
    }

    ListView {
        id: list
        objectName: "quarantineList"
        anchors.fill: parent
        clip: true
        model: vault.items
        visible: vault.count > 0
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Quarantined files")
        ScrollIndicator.vertical: ScrollIndicator {}
        delegate: ListRow {
            required property var modelData
            required property int index
            objectName: "quarantineRow" + index
            width: ListView.view.width
            iconName: "security"
            iconColor: Theme.primary
            title: modelData.name
            subtitle: qsTr("%1 • %2 • %3 • %4").arg(modelData.folder).arg(modelData.signature)
                      .arg(modelData.date).arg(modelData.size)
            divider: true
            chevron: true
            onClicked: page.showItem(index)
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Spacing.xlarge, 420)
        visible: vault.count === 0 && !vault.loading
        spacing: Spacing.medium
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: vault.loadError !== "" ? "error_outline" : "verified_user"
            size: 56
            color: vault.loadError !== "" ? Theme.error : Theme.primary
        }
        AppText {
            objectName: "emptyText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            role: TextScale.BodyLarge
            color: Theme.onSurfaceVariant
            text: vault.loadError !== "" ? qsTr("The quarantine cannot be read: %1").arg(vault.loadError)
                                         : qsTr("No files in quarantine")
        }
    }

    BottomSheet {
        id: itemSheet
        objectName: "quarantineSheet"
        // The item shown ({id, name, folder, signature, date, size}), or null.
        property var item: null
        title: item ? item.name : ""
        cornerRadius: Radius.dialog
        initialFraction: 0.6
        minFraction: 0.4
        maxFraction: 0.9
        dismissFraction: 0.3
        contentBottomMargin: Spacing.xlarge
        onClosed: item = null

        ColumnLayout {
            x: Spacing.xlarge
            width: parent.width - 2 * Spacing.xlarge
            spacing: Spacing.small
            visible: itemSheet.item !== null

            AppText {
                heading: true
                Layout.topMargin: Spacing.large
                Layout.fillWidth: true
                text: itemSheet.item ? itemSheet.item.name : ""
                verbatim: true
                textFormat: Text.PlainText
                role: TextScale.TitleLarge
                font.weight: Font.Bold
                color: Theme.onSurface
                wrapMode: Text.WrapAnywhere
            }
            Repeater {
                model: itemSheet.item ? [
                    { label: qsTr("Original Folder"), value: itemSheet.item.folder },
                    { label: qsTr("Signature"), value: itemSheet.item.signature },
                    { label: qsTr("Quarantined"), value: itemSheet.item.date },
                    { label: qsTr("File Size"), value: itemSheet.item.size }
                ] : []
                ListRow {
                    required property var modelData
                    Layout.fillWidth: true
                    clickable: false
                    title: modelData.label
                    subtitle: modelData.value
                }
            }
            ActionButton {
                objectName: "restoreButton"
                Layout.fillWidth: true
                Layout.topMargin: Spacing.medium
                text: qsTr("Restore")
                iconName: "restore"
                accent: Theme.brandEmerald
                enabled: !vault.working
                onClicked: vault.restore(itemSheet.item.id, false)
            }
            ActionButton {
                objectName: "restoreAllowButton"
                Layout.fillWidth: true
                text: qsTr("Restore and Allow")
                iconName: "verified"
                accent: Theme.brandGreen
                enabled: !vault.working
                onClicked: vault.restore(itemSheet.item.id, true)
            }
            ActionButton {
                objectName: "deleteItemButton"
                Layout.fillWidth: true
                text: qsTr("Delete Permanently")
                iconName: "delete_forever"
                accent: Theme.red600
                textColor: Theme.white
                filled: true
                enabled: !vault.working
                onClicked: deleteItemDialog.open()
            }
        }
    }

    ConfirmDialog {
        id: deleteItemDialog
        objectName: "deleteItemDialog"
        title: qsTr("Delete Permanently?")
        message: itemSheet.item
                 ? qsTr("This will permanently delete \"%1\". This action cannot be undone.").arg(itemSheet.item.name)
                 : ""
        confirmText: qsTr("Delete")
        destructive: true
        confirmFilled: true
        confirmTextColor: Theme.onError
        onConfirmed: {
            if (itemSheet.item)
                vault.remove(itemSheet.item.id)
        }
    }

    ConfirmDialog {
        id: deleteAllDialog
        objectName: "deleteAllQuarantineDialog"
        title: qsTr("Delete All Quarantined Files?")
        message: qsTr("This will permanently delete every file in quarantine. This action cannot be undone.")
        confirmText: qsTr("Delete All")
        destructive: true
        confirmFilled: true
        confirmTextColor: Theme.onError
        onConfirmed: vault.removeAll()
    }

    ConfirmDialog {
        id: folderDialog
        objectName: "folderMissingDialog"
        property string itemId
        property bool allow: false
        property string folder
        title: qsTr("Folder Missing")
        message: qsTr("The folder \"%1\" no longer exists. Create it again and restore the file there?").arg(folder)
        confirmText: qsTr("Create and Restore")
        onConfirmed: vault.restoreMakingFolder(itemId, allow)
    }

    ConfirmDialog {
        id: occupiedDialog
        objectName: "pathOccupiedDialog"
        property string itemId
        property bool allow: false
        property string path
        title: qsTr("File Already There")
        message: qsTr("A file now stands at \"%1\". Restore beside it under a new name?").arg(path)
        confirmText: qsTr("Restore Beside It")
        onConfirmed: vault.restoreBeside(itemId, allow)
    }
}
