import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Ostrel

// The threats of one scan: a summary in the header band, one card per threat,
// a detail sheet per card, a report for the clipboard, and bulk actions that
// only acknowledge. Nothing here changes a file, the list or the history.
Page {
    id: page
    objectName: "threatDetailsPage"

    property scanResult scanResult

    readonly property alias detailsState: details
    readonly property real sheetMinFraction: 0.4
    readonly property real sheetInitialFraction: 0.6
    readonly property real sheetMaxFraction: 0.9
    // Released this far below its lowest size, the sheet closes.
    readonly property real sheetDismissFraction: 0.3

    function isShown(): bool {
        return page.StackView.view !== null
    }

    function shareReport() {
        details.shareReport()
    }

    function deleteAll() { deleteAllDialog.open() }
    function quarantineAll() { quarantineAllDialog.open() }

    function showThreatDetails(index: int) {
        sheetPopup.threat = details.threatAt(index)
        sheetPopup.open()
    }

    function close() {
        page.StackView.view.pop()
    }

    ThreatDetailsPageState {
        id: details
        scanResult: page.scanResult
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    BrandScaffold {
        id: scaffold
        anchors.fill: parent
        bandHeight: height * 0.38
        panelTop: height * 0.34
        headerMargin: 12

        header: ColumnLayout {
            id: headerColumn
            anchors.fill: parent
            anchors.bottomMargin: parent.height * (1 - 0.34 / 0.38) + 8
            spacing: 4

            RowLayout {
                id: topRow
                Layout.fillWidth: true
                ToolButton {
                    objectName: "backButton"
                    Accessible.name: "Back"
                    ToolTip.text: "Back"
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    contentItem: Icon { name: "arrow_back"; color: Theme.white }
                    onClicked: page.StackView.view.pop()
                }
                Item { Layout.fillWidth: true }
                ThreatHeaderIconButton {
                    objectName: "shareButton"
                    iconName: "share"
                    tooltip: "Share Report"
                    onClicked: page.shareReport()
                }
            }
            Item { Layout.fillHeight: true }
            Rectangle {
                // Shown when the band has room for it after the texts and chips.
                visible: headerColumn.height - topRow.height - title.height - subtitle.height
                         - summary.height - 6 * headerColumn.spacing >= height
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                radius: 24
                color: Theme.whiteAlpha(0.2)
                Icon { anchors.centerIn: parent; name: "warning"; size: 28; color: Theme.white }
            }
            AppText {
                heading: true
                id: title
                objectName: "title"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: details.title
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: 20
                font.bold: true
                elide: Text.ElideRight
            }
            AppText {
                id: subtitle
                objectName: "subtitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: details.subtitle
                textFormat: Text.PlainText
                color: Theme.whiteAlpha(200 / 255)
                font.pixelSize: 13
                elide: Text.ElideRight
            }
            // Centred lines of chips, 8 apart and 6 between lines.
            Item {
                id: summary
                objectName: "severitySummary"
                Layout.fillWidth: true
                Layout.topMargin: 4
                implicitHeight: placement.height

                readonly property real chipSpacing: 8
                readonly property real lineSpacing: 6
                // Where each chip goes: {x, y} by index, and the height used.
                property var placement: ({ points: [], height: 0 })

                function relayout() {
                    const points = []
                    let lineStart = 0
                    let lineWidth = 0
                    let lineHeight = 0
                    let top = 0
                    const closeLine = end => {
                        let x = (summary.width - lineWidth) / 2
                        for (let j = lineStart; j < end; ++j) {
                            points[j] = { x: Math.max(0, x), y: top }
                            x += chips.itemAt(j).implicitWidth + summary.chipSpacing
                        }
                    }
                    for (let i = 0; i < chips.count; ++i) {
                        const chip = chips.itemAt(i)
                        if (!chip)
                            return
                        const wanted = lineWidth + (i > lineStart ? chipSpacing : 0) + chip.implicitWidth
                        if (i > lineStart && wanted > width) {
                            closeLine(i)
                            top += lineHeight + lineSpacing
                            lineStart = i
                            lineWidth = chip.implicitWidth
                            lineHeight = chip.implicitHeight
                        } else {
                            lineWidth = wanted
                            lineHeight = Math.max(lineHeight, chip.implicitHeight)
                        }
                    }
                    closeLine(chips.count)
                    placement = { points: points, height: chips.count > 0 ? top + lineHeight : 0 }
                }

                onWidthChanged: relayout()

                Repeater {
                    id: chips
                    model: details.severitySummary
                    onItemAdded: summary.relayout()
                    onItemRemoved: summary.relayout()
                    SeverityChip {
                        required property var modelData
                        required property int index
                        x: summary.placement.points[index] ? summary.placement.points[index].x : 0
                        y: summary.placement.points[index] ? summary.placement.points[index].y : 0
                        label: modelData.label
                        dotColor: modelData.color
                        onImplicitWidthChanged: summary.relayout()
                    }
                }
            }
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ListView {
                id: threatList
                objectName: "threatList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                topMargin: 20
                bottomMargin: 8
                leftMargin: scaffold.columnMargin(16)
                rightMargin: scaffold.columnMargin(16)
                spacing: 12
                model: details.threatCount
                ScrollIndicator.vertical: ScrollIndicator {}

                // The arrow keys move the keyboard focus from card to card.
                function focusCard(index: int) {
                    if (index < 0 || index >= count)
                        return
                    positionViewAtIndex(index, ListView.Contain)
                    const card = itemAtIndex(index)
                    if (card)
                        card.forceActiveFocus(Qt.TabFocusReason)
                }
                delegate: ThreatCard {
                    required property int index
                    objectName: "threatCard" + index
                    width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                    threatInfo: details.threatAt(index)
                    onClicked: page.showThreatDetails(index)
                    onActiveFocusChanged: if (activeFocus) threatList.currentIndex = index
                    Keys.onUpPressed: threatList.focusCard(index - 1)
                    Keys.onDownPressed: threatList.focusCard(index + 1)
                }
            }

            // The bottom action bar, with a soft shadow along its top edge.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: actions.implicitHeight + 32
                color: Theme.surfaceContainerLow
                Rectangle {
                    anchors.bottom: parent.top
                    width: parent.width
                    height: 8
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.transparent }
                        GradientStop { position: 1; color: Theme.blackAlpha(0.06) }
                    }
                }
                RowLayout {
                    id: actions
                    anchors.fill: parent
                    anchors.margins: 16
                    anchors.leftMargin: scaffold.columnMargin(16)
                    anchors.rightMargin: scaffold.columnMargin(16)
                    spacing: 12
                    ActionButton {
                        objectName: "quarantineAllButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Quarantine All"
                        iconName: "security"
                        accent: Theme.brandEmerald
                        onClicked: page.quarantineAll()
                    }
                    ActionButton {
                        objectName: "deleteAllButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Delete All"
                        iconName: "delete_forever"
                        accent: Theme.red600
                        textColor: Theme.white
                        filled: true
                        onClicked: page.deleteAll()
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: deleteAllDialog
        objectName: "deleteAllDialog"
        title: "Delete All Threats?"
        message: "This will permanently delete all detected threats. This action cannot be undone."
        confirmText: "Delete All"
        destructive: true
        confirmFilled: true
        confirmTextColor: Theme.onError
        onConfirmed: {
            if (!page.isShown())
                return
            details.acknowledgeDeleteAll()
            page.close()
        }
    }

    ConfirmDialog {
        id: quarantineAllDialog
        objectName: "quarantineAllDialog"
        title: "Quarantine All Threats?"
        message: "This will move all detected threats to a secure quarantine folder where they cannot harm your system."
        confirmText: "Quarantine"
        confirmFilled: true
        confirmTextColor: Theme.onPrimary
        onConfirmed: {
            if (!page.isShown())
                return
            details.acknowledgeQuarantineAll()
            page.close()
        }
    }

    // The detail sheet: a modal bottom sheet that opens at 60 % of the window
    // height and is dragged by its handle between 40 % and 90 %; let go well
    // below 40 %, it closes.
    Popup {
        id: sheetPopup
        objectName: "threatSheet"
        property var threat: null
        property real fraction: page.sheetInitialFraction
        property bool dragging: false
        readonly property real windowHeight: parent ? parent.height : 0

        parent: Overlay.overlay
        modal: true
        dim: true
        focus: true
        Overlay.modal: ModalScrim {}
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: parent ? Math.min(parent.width, 720) : 0
        x: parent ? (parent.width - width) / 2 : 0
        height: windowHeight * fraction
        y: windowHeight - height
        onAboutToShow: fraction = page.sheetInitialFraction
        onClosed: threat = null

        Behavior on fraction {
            enabled: !sheetPopup.dragging
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
        }

        background: Rectangle {
            color: Theme.surfaceContainerLow
            radius: 16
            // Runs a radius past the bottom so only the top corners show rounded.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }

        contentItem: Item {
            Loader {
                id: sheetLoader
                anchors.fill: parent
                anchors.topMargin: 24
                active: sheetPopup.threat !== null
                sourceComponent: ThreatDetailSheet {
                    objectName: "sheetContent"
                    threatInfo: sheetPopup.threat
                    onOpenLocationClicked: details.openFileLocation(sheetPopup.threat)
                    onQuarantineClicked: {
                        details.acknowledgeQuarantine()
                        sheetPopup.close()
                    }
                    onDeleteClicked: deleteThreatDialog.open()
                }
            }

            // The drag handle; the strip around it resizes the sheet.
            Item {
                id: handleStrip
                objectName: "sheetHandle"
                width: parent.width
                height: 28
                Accessible.role: Accessible.Grip
                Accessible.name: "Resize sheet"
                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 4
                    radius: 2
                    color: Theme.grey300
                }
                HoverHandler { cursorShape: Qt.SizeVerCursor }
                DragHandler {
                    id: sheetDrag
                    target: null
                    xAxis.enabled: false
                    // Measured in the scene: the strip itself moves with the sheet.
                    property real startFraction: 0
                    property real startY: 0
                    onActiveChanged: {
                        if (active) {
                            startFraction = sheetPopup.fraction
                            startY = centroid.scenePressPosition.y
                            sheetPopup.dragging = true
                            return
                        }
                        sheetPopup.dragging = false
                        if (sheetPopup.fraction < page.sheetDismissFraction)
                            sheetPopup.close()
                        else
                            sheetPopup.fraction = Math.max(page.sheetMinFraction, sheetPopup.fraction)
                    }
                    onCentroidChanged: {
                        if (!active || sheetPopup.windowHeight <= 0)
                            return
                        const moved = centroid.scenePosition.y - startY
                        const wanted = startFraction - moved / sheetPopup.windowHeight
                        sheetPopup.fraction = Math.max(0.05, Math.min(page.sheetMaxFraction, wanted))
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: deleteThreatDialog
        objectName: "deleteThreatDialog"
        title: "Delete This Threat?"
        message: sheetPopup.threat
                 ? "This will permanently delete \"" + sheetPopup.threat.fileName + "\". This action cannot be undone."
                 : ""
        confirmText: "Delete"
        confirmColor: Theme.red600
        confirmTextColor: Theme.white
        confirmFilled: true
        background: Rectangle { radius: 16; color: Theme.surfaceContainerHigh }
        onConfirmed: {
            if (!sheetPopup.opened)
                return
            details.acknowledgeDelete()
            sheetPopup.close()
        }
    }
}
