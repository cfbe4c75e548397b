import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// The threats of one scan: a summary in the header band, one card per threat,
// a detail sheet per card, a report for the clipboard, and the quarantine and
// delete actions. On threats the signature engine found they act on the files
// (the state runs them in the background and says how it went); on simulated
// threats they only acknowledge, and nothing changes a file, the list or the
// history.
Page {
    id: page
    objectName: "threatDetailsPage"

    property scanResult scanResult
    // Threats gained a status (quarantined, deleted): the result to keep.
    signal threatStatusesChanged(scanResult result)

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
        sheetPopup.threatIndex = index
        sheetPopup.threat = details.threatAt(index)
        sheetPopup.open()
    }

    // What closes when an action on files has handled every file it took:
    // the screen after a bulk action, the sheet after one on its threat.
    property string closeWhenDone: ""

    function close() {
        page.StackView.view.pop()
    }

    ThreatDetailsPageState {
        id: details
        scanResult: page.scanResult
        onThreatStatusesChanged: result => page.threatStatusesChanged(result)
        onActionFinished: allDone => {
            const closing = page.closeWhenDone
            page.closeWhenDone = ""
            if (!allDone || !page.isShown())
                return
            if (closing === "screen")
                page.close()
            else if (closing === "sheet")
                sheetPopup.close()
        }
    }

    // Progress for an action on files that takes longer than a second.
    Timer {
        interval: 1000
        running: details.working
        onTriggered: workDialog.open()
    }
    Connections {
        target: details
        function onWorkingChanged() {
            if (!details.working)
                workDialog.close()
        }
    }
    ProgressDialog {
        id: workDialog
        objectName: "workDialog"
        message: details.workText
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    BrandScaffold {
        id: scaffold
        anchors.fill: parent
        bandSize: BrandScaffold.Tallest
        headerGap: 17.5
        headerMargin: Spacing.medium

        header: ColumnLayout {
            id: headerColumn
            anchors.fill: parent
            spacing: Spacing.xxsmall

            RowLayout {
                id: topRow
                Layout.fillWidth: true
                BackButton {
                    page: page
                    onBack: page.StackView.view.pop()
                }
                Item { Layout.fillWidth: true }
                HeaderIconButton {
                    objectName: "shareButton"
                    iconName: "share"
                    tooltip: qsTr("Share Report")
                    restAlpha: 25 / 255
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
                role: TextScale.Title
                font.weight: Font.Bold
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
                role: TextScale.BodySmall
                elide: Text.ElideRight
            }
            // Centred lines of chips, 8 apart and 6 between lines.
            Item {
                id: summary
                objectName: "severitySummary"
                Layout.fillWidth: true
                Layout.topMargin: Spacing.xxsmall
                implicitHeight: placement.height

                readonly property real chipSpacing: Spacing.small
                readonly property real lineSpacing: Spacing.xsmall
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
                        // {label, level}
                        required property var modelData
                        required property int index
                        x: summary.placement.points[index] ? summary.placement.points[index].x : 0
                        y: summary.placement.points[index] ? summary.placement.points[index].y : 0
                        label: modelData.label
                        dotColor: Theme.levelColors[modelData.level]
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
                topMargin: Spacing.xlarge
                bottomMargin: Spacing.small
                leftMargin: scaffold.columnMargin(16)
                rightMargin: scaffold.columnMargin(16)
                spacing: Spacing.medium
                model: details.threatCount
                ScrollIndicator.vertical: ScrollIndicator {}

                // Tab stops at one card, the current one; the arrow keys move the
                // keyboard focus from card to card.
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
                    statusText: details.statusTexts[index] ?? ""
                    simulated: page.scanResult.simulated
                    onClicked: page.showThreatDetails(index)
                    focusPolicy: ListView.isCurrentItem ? Qt.StrongFocus : Qt.NoFocus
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
                    anchors.margins: Spacing.large
                    anchors.leftMargin: scaffold.columnMargin(16)
                    anchors.rightMargin: scaffold.columnMargin(16)
                    spacing: Spacing.medium
                    ActionButton {
                        objectName: "quarantineAllButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTr("Quarantine All")
                        iconName: "security"
                        accent: Theme.brandEmerald
                        // On files, only what is left.
                        enabled: !details.working && (!details.actsOnFiles || details.remainingCount > 0)
                        onClicked: page.quarantineAll()
                    }
                    ActionButton {
                        objectName: "deleteAllButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTr("Delete All")
                        iconName: "delete_forever"
                        accent: Theme.red600
                        textColor: Theme.white
                        filled: true
                        enabled: !details.working && (!details.actsOnFiles || details.remainingCount > 0)
                        onClicked: page.deleteAll()
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: deleteAllDialog
        objectName: "deleteAllDialog"
        title: qsTr("Delete All Threats?")
        message: qsTr("This will permanently delete all detected threats. This action cannot be undone.")
        confirmText: qsTr("Delete All")
        destructive: true
        confirmFilled: true
        confirmTextColor: Theme.onError
        onConfirmed: {
            if (!page.isShown())
                return
            if (details.actsOnFiles) {
                page.closeWhenDone = "screen"
                details.deleteAll()
                return
            }
            details.acknowledgeDeleteAll()
            page.close()
        }
    }

    ConfirmDialog {
        id: quarantineAllDialog
        objectName: "quarantineAllDialog"
        title: qsTr("Quarantine All Threats?")
        message: qsTr("This will move all detected threats to a secure quarantine folder where they cannot harm your system.")
        confirmText: qsTr("Quarantine")
        confirmFilled: true
        confirmTextColor: Theme.onPrimary
        onConfirmed: {
            if (!page.isShown())
                return
            if (details.actsOnFiles) {
                page.closeWhenDone = "screen"
                details.quarantineAll()
                return
            }
            details.acknowledgeQuarantineAll()
            page.close()
        }
    }

    // The detail sheet: opens at 60 % of the window height and is dragged by
    // its handle between 40 % and 90 %; let go well below 40 %, it closes.
    BottomSheet {
        id: sheetPopup
        objectName: "threatSheet"
        // The threatInfo shown, or null while the sheet is closed.
        property var threat: null
        property int threatIndex: -1
        title: threat ? DisplayText.revealed(threat.fileName) : ""
        cornerRadius: Radius.dialog
        initialFraction: page.sheetInitialFraction
        minFraction: page.sheetMinFraction
        maxFraction: page.sheetMaxFraction
        dismissFraction: page.sheetDismissFraction
        contentBottomMargin: Spacing.xlarge
        onClosed: {
            threat = null
            threatIndex = -1
        }

        Loader {
            width: parent.width
            active: sheetPopup.threat !== null
            sourceComponent: ThreatDetailSheet {
                objectName: "sheetContent"
                threatInfo: sheetPopup.threat
                statusText: details.statusTexts[sheetPopup.threatIndex] ?? ""
                // A real threat's file is offered only while nothing was done with it.
                actionsOffered: !details.actsOnFiles || (details.statusTexts[sheetPopup.threatIndex] ?? "") === ""
                actionsEnabled: !details.working
                simulated: page.scanResult.simulated
                onOpenLocationClicked: details.openFileLocation(sheetPopup.threat)
                onQuarantineClicked: {
                    if (details.actsOnFiles) {
                        page.closeWhenDone = "sheet"
                        details.quarantineThreat(sheetPopup.threatIndex)
                        return
                    }
                    details.acknowledgeQuarantine()
                    sheetPopup.close()
                }
                onDeleteClicked: deleteThreatDialog.open()
            }
        }
    }

    ConfirmDialog {
        id: deleteThreatDialog
        objectName: "deleteThreatDialog"
        title: qsTr("Delete This Threat?")
        message: sheetPopup.threat
                 ? qsTr("This will permanently delete \"%1\". This action cannot be undone.").arg(DisplayText.revealed(sheetPopup.threat.fileName))
                 : ""
        confirmText: qsTr("Delete")
        confirmColor: Theme.red600
        confirmTextColor: Theme.white
        confirmFilled: true
        background: Rectangle { radius: Radius.dialog; color: Theme.surfaceContainerHigh }
        onConfirmed: {
            if (!sheetPopup.opened)
                return
            if (details.actsOnFiles) {
                page.closeWhenDone = "sheet"
                details.deleteThreat(sheetPopup.threatIndex)
                return
            }
            details.acknowledgeDelete()
            sheetPopup.close()
        }
    }
}
