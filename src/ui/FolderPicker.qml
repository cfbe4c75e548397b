import QtQuick
import QtQuick.Controls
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
        // The dialog reports no error when it cannot show (no window to show
        // in, its folder-listing module missing): it simply stays hidden.
        if (!dialog.visible)
            picker.failed(qsTr("the folder dialog could not be shown"))
    }

    FolderDialog {
        id: dialog
        objectName: "folderDialog"
        // Opens in the user's home folder rather than the process's working folder.
        currentFolder: HomeFolder.url
        // The window the picker is in now: a screen made before it was placed
        // in the window would otherwise keep none and never show the dialog.
        parentWindow: picker.Window.window
        onAccepted: picker.picked(dialog.selectedFolder)
        onRejected: picker.cancelled()
        onVisibleChanged: if (visible) picker.fitQuickDialog()
    }

    // Where the platform has no native dialog, Qt Quick draws its own, in
    // this window's overlay. Two things of its look are fitted to the app:
    // its background, drawn with a shader elevation that the software renderer
    // leaves out (the dialog had no surface at all there), becomes the app's
    // dialog surface with the shared shadow; and its path bar, a row of
    // folder buttons from the root that a narrow window cuts without a sign,
    // keeps its last folders in view, marks its hidden start, scrolls back by
    // dragging, and tells assistive technology the whole path.
    function fitQuickDialog() {
        const bar = findPathBar(picker.Overlay.overlay)
        if (!bar || !bar.dialog)
            return
        const quickDialog = bar.dialog
        const surface = quickDialog.background
        if (!surface || surface.objectName === "folderPickerSurface")
            return
        // The surface keeps its place and size; only its drawing changes.
        surface.objectName = "folderPickerSurface"
        surface.layer.enabled = false
        surface.radius = Radius.dialog
        surface.color = Qt.binding(() => Theme.surfaceContainerHigh)
        surfaceShadow.createObject(surface)
        // The path bar and the button row draw the style's dialog colour.
        for (const part of [bar, quickDialog.footer]) {
            if (part && part.background)
                part.background.visible = false
        }
        const crumbs = bar.contentItem
        if (crumbs && crumbs.positionViewAtEnd !== undefined) {
            crumbs.interactive = true
            const showLast = () => crumbs.positionViewAtEnd()
            crumbs.contentWidthChanged.connect(showLast)
            crumbs.widthChanged.connect(showLast)
            showLast()
            // Not a child of the bar itself: the bar would take it for a folder.
            if (bar.upButton) {
                bar.upButton.z = 1
                pathStart.createObject(bar.upButton, { crumbs: crumbs })
            }
        }
        bar.Accessible.role = Accessible.Grouping
        bar.Accessible.name = Qt.binding(() => HomeFolder.displayPath(quickDialog.currentFolder))
    }

    // The dialog's path bar: the item that knows its dialog and its up button.
    // Its type belongs to Qt's private dialog module, which the lint cannot
    // import cleanly: it is found, and used, by what it has.
    function findPathBar(item: Item): var {
        if (!item)
            return null
        if ("dialog" in item && "upButton" in item)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findPathBar(item.children[i])
            if (found)
                return found
        }
        return null
    }

    // Marks the path bar's start while its first folders are scrolled away.
    Component {
        id: pathStart
        Rectangle {
            required property Flickable crumbs
            objectName: "folderPickerPathStart"
            // Over the start of the folder row, beside the button it is placed in.
            x: crumbs.x - parent.x
            y: crumbs.y - parent.y
            width: 24
            height: crumbs.height
            visible: !crumbs.atXBeginning
            color: Theme.surfaceContainerHigh
            AppText {
                anchors.centerIn: parent
                text: "\u2026"
                color: Theme.onSurfaceVariant
                role: TextScale.Subtitle
                Accessible.ignored: true
            }
        }
    }

    Component {
        id: surfaceShadow
        Shadow {
            // Under the surface it is given to.
            z: -1
            anchors.fill: parent
            cornerRadius: Radius.dialog
            blur: 16
            offsetY: 6
            strength: Theme.dark ? 0.5 : 0.25
        }
    }
}
