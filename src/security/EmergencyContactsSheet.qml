import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The emergency contacts with call and edit buttons and a way to add one.
// Each action closes the sheet first.
BottomSheet {
    id: sheet
    required property ContactListModel contacts

    signal callRequested(string name)
    signal editRequested(string name)
    signal addRequested()

    title: qsTr("Emergency Contacts")
    fitContent: true
    draggable: false
    bottomPadding: 24 + keyboardHeight

    ColumnLayout {
        width: parent.width
        spacing: 0

        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            heading: true
            text: qsTr("Emergency Contacts")
            wrapMode: Text.Wrap
            role: TextScale.TitleLarge
        }
        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            Layout.topMargin: Spacing.small
            Layout.bottomMargin: Spacing.xxlarge
            text: qsTr("Add on-call supervisors and emergency services. SOS alerts share location and recent incident context.")
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
        }

        Repeater {
            model: sheet.contacts

            SheetRow {
                id: contactRow
                property bool verbatim: true
                required property int index
                required property string name
                required property string phone
                objectName: "sheetContact" + index
                Layout.fillWidth: true
                title: name
                subtitle: phone
                leading: Component {
                    Rectangle {
                        width: 40
                        height: 40
                        radius: 20
                        color: Theme.primaryContainer
                        Icon {
                            anchors.centerIn: parent
                            name: "person"
                            color: Theme.onPrimaryContainer
                        }
                    }
                }
                trailing: [
                    ContactIconButton {
                        objectName: "sheetCallButton"
                        iconName: "call"
                        label: qsTr("Call")
                        contactName: contactRow.name
                        onClicked: {
                            sheet.close()
                            sheet.callRequested(contactRow.name)
                        }
                    },
                    ContactIconButton {
                        objectName: "sheetEditButton"
                        iconName: "edit"
                        label: qsTr("Edit")
                        contactName: contactRow.name
                        onClicked: {
                            sheet.close()
                            sheet.editRequested(contactRow.name)
                        }
                    }
                ]
            }
        }

        PillButton {
            objectName: "addContactButton"
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            Layout.topMargin: Spacing.large
            iconName: "add"
            text: qsTr("Add emergency contact")
            onActivated: {
                sheet.close()
                sheet.addRequested()
            }
        }
    }
}
