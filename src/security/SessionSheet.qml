import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The options of one session: its device, last activity and location, and
// for a device other than this one, "End this session".
BottomSheet {
    id: sheet
    // The deviceSession shown; set by openFor().
    property deviceSession session

    // The sheet has closed; the session's confirmation comes next.
    signal endRequested(var session)

    title: session.name
    fitContent: true

    function openFor(record: var) {
        session = record
        open()
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            Layout.topMargin: Spacing.xxsmall
            spacing: Spacing.large

            Icon {
                name: sheet.session.isCurrent ? "smartphone" : "devices_other"
                size: 32
                color: Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Spacing.tiny
                AppText {
                    objectName: "sessionSheetName"
                    Layout.fillWidth: true
                    heading: true
                    text: sheet.session.name
                    verbatim: true
                    elide: Text.ElideRight
                    role: TextScale.Subtitle
                    font.weight: Font.DemiBold
                }
                AppText {
                    Layout.fillWidth: true
                    text: sheet.session.location
                    verbatim: true
                    elide: Text.ElideRight
                    color: Theme.onSurfaceVariant
                }
            }
            Rectangle {
                objectName: "sessionSheetCurrentChip"
                visible: sheet.session.isCurrent
                implicitWidth: chipText.implicitWidth + 24
                implicitHeight: 32
                radius: 8
                color: SecurityRules.tintColor(Theme.primary, 0.12)
                AppText {
                    id: chipText
                    anchors.centerIn: parent
                    text: qsTr("Current")
                    font.weight: Font.Medium
                }
            }
        }

        Item { Layout.preferredHeight: Spacing.large }

        SheetRow {
            objectName: "sessionSheetLastActive"
            Layout.fillWidth: true
            iconName: "schedule"
            title: qsTr("Last active")
            subtitle: sheet.session.lastActive
        }
        SheetRow {
            objectName: "sessionSheetLocation"
            Layout.fillWidth: true
            iconName: "location_on"
            title: qsTr("Location")
            subtitle: sheet.session.location
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.small
            Layout.bottomMargin: Spacing.small
            visible: !sheet.session.isCurrent
            implicitHeight: 1
            color: Theme.outlineVariant
        }
        SheetRow {
            objectName: "endThisSessionRow"
            Layout.fillWidth: true
            visible: !sheet.session.isCurrent
            clickable: true
            iconName: "logout"
            iconColor: Theme.error
            title: qsTr("End this session")
            titleColor: Theme.error
            onClicked: {
                const record = sheet.session
                sheet.close()
                sheet.endRequested(record)
            }
        }
    }
}
