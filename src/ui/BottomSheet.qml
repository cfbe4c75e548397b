import QtQuick
import QtQuick.Controls
import Ostrel

// The modal bottom sheet of every screen: a surface with rounded top corners
// rising from the bottom of the window over a scrim, with a handle on top.
// Either it is dragged by its handle between `minFraction` and `maxFraction` of
// the window height (opening at `initialFraction`; let go well below the lowest
// size, it closes), or, with `fitContent`, it is as tall as its content up to
// `maxFraction` and dragged down by its handle (let go past a third of its
// height, it closes). Content taller than the sheet scrolls, with the mouse and with
// the arrow and page keys. Escape and a tap outside close it; keyboard focus
// stays inside while it is open. An on-screen keyboard keeps its room: the
// sheet's content ends above it (a fitted sheet grows by its height).
//
//   BottomSheet {
//       objectName: "detailsSheet"
//       title: "Network Details"          // its name for assistive technology
//       ColumnLayout { width: parent.width; ... }
//   }
Popup {
    id: sheet

    property string title
    property real initialFraction: 0.6
    property real minFraction: 0.4
    property real maxFraction: 0.9
    // Released below this fraction after a drag, the sheet closes.
    property real dismissFraction: minFraction * 0.75
    property bool draggable: true
    property bool fitContent: false
    property real maxWidth: 720
    // The rounding of the sheet's top corners.
    property real cornerRadius: Radius.sheet
    // Space under the content, inside the scrolling area.
    property real contentBottomMargin: Spacing.xxlarge
    // The height of the on-screen keyboard, kept free under the content. (The
    // lint of Qt 6.4 takes Qt.inputMethod for a plain QObject.)
    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type

    default property alias sheetContent: body.data
    readonly property alias flickable: flick
    // Current height as a fraction of the window (draggable sheets).
    property real fraction: initialFraction
    property bool dragging: false
    // How far a sheet that fits its content is dragged down.
    property real dragOffset: 0
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property real handleHeight: 28

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    Overlay.modal: ModalScrim {}
    padding: 0
    bottomPadding: keyboardHeight
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, maxWidth) : 0
    x: parent ? (parent.width - width) / 2 : 0
    height: fitContent
            ? Math.min(handleHeight + body.height + contentBottomMargin + keyboardHeight, windowHeight * maxFraction)
            : windowHeight * fraction
    y: windowHeight - height + dragOffset

    onAboutToShow: {
        fraction = initialFraction
        dragOffset = 0
        flick.contentY = 0
    }

    Behavior on fraction {
        enabled: !sheet.dragging && sheet.opened
        NumberAnimation { duration: Durations.slide; easing.type: Easing.OutCubic }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Durations.fade }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Durations.quick }
    }

    background: Rectangle {
        color: Theme.surfaceContainerLow
        radius: sheet.cornerRadius
        // Runs a radius past the bottom so only the top corners show rounded.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: FocusScope {
        id: scope
        focus: true
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.title

        // Keeps the control that takes keyboard focus in view.
        readonly property Item focusedItem: Window.activeFocusItem
        onFocusedItemChanged: {
            const item = focusedItem
            if (!item || !sheet.opened || !sheet.contentItem || item === flick)
                return
            for (let p = item.parent; p; p = p.parent) {
                if (p === body) {
                    const top = item.mapToItem(body, 0, 0).y
                    if (top < flick.contentY)
                        flick.contentY = Math.max(0, top - 8)
                    else if (top + item.height > flick.contentY + flick.height)
                        flick.contentY = Math.min(flick.contentHeight - flick.height,
                                                  top + item.height - flick.height + 8)
                    return
                }
            }
        }

        ScrollKeys { id: scrollKeys; flickable: flick }
        Keys.onPressed: (event) => scrollKeys.handle(event)

        Flickable {
            id: flick
            objectName: "sheetFlickable"
            anchors.fill: parent
            anchors.topMargin: sheet.handleHeight
            contentWidth: width
            contentHeight: body.height + sheet.contentBottomMargin
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: body
                width: flick.width
            }
        }

        // The handle; the strip around it resizes a draggable sheet.
        Item {
            objectName: "sheetHandle"
            width: parent.width
            height: sheet.handleHeight
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize sheet")
            Accessible.ignored: !sheet.draggable

            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: Theme.outline
            }

            HoverHandler {
                enabled: sheet.draggable
                cursorShape: Qt.SizeVerCursor
            }
            DragHandler {
                enabled: sheet.draggable
                target: null
                xAxis.enabled: false
                // Measured in the scene: the strip itself moves with the sheet.
                property real startFraction: 0
                property real startY: 0
                onActiveChanged: {
                    if (active) {
                        startFraction = sheet.fraction
                        startY = centroid.scenePressPosition.y
                        sheet.dragging = true
                        return
                    }
                    sheet.dragging = false
                    if (sheet.fitContent) {
                        if (sheet.dragOffset > sheet.height / 3)
                            sheet.close()
                        else
                            sheet.dragOffset = 0
                        return
                    }
                    if (sheet.fraction < sheet.dismissFraction)
                        sheet.close()
                    else
                        sheet.fraction = Math.max(sheet.minFraction, sheet.fraction)
                }
                onCentroidChanged: {
                    if (!active || sheet.windowHeight <= 0)
                        return
                    const moved = centroid.scenePosition.y - startY
                    if (sheet.fitContent) {
                        sheet.dragOffset = Math.max(0, moved)
                        return
                    }
                    const wanted = startFraction - moved / sheet.windowHeight
                    sheet.fraction = Math.max(0.05, Math.min(sheet.maxFraction, wanted))
                }
            }
        }
    }
}
