import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The emergency contacts with call and edit buttons and a way to add one.
// Each action closes the sheet first.
BottomSheet {
    id: sheet
    // [{ name, phone }]
    required property var contacts

    signal callRequested(string name)
    signal editRequested(string name)
    signal addRequested()

    title: "Emergency Contacts"
    fitContent: true
    draggable: false
    bottomPadding: 24 + Qt.inputMethod.keyboardRectangle.height

    ColumnLayout {
        width: parent.width
        spacing: 0

        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            heading: true
            text: "Emergency Contacts"
            wrapMode: Text.Wrap
            font.pixelSize: 22
        }
        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 8
            Layout.bottomMargin: 24
            text: "Add on-call supervisors and emergency services. SOS alerts share location and recent incident context."
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
        }

        Repeater {
            model: sheet.contacts

            SheetRow {
                id: contactRow
                required property var modelData
                required property int index
                objectName: "sheetContact" + index
                Layout.fillWidth: true
                title: modelData.name
                subtitle: modelData.phone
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
                ContactIconButton {
                    objectName: "sheetCallButton"
                    iconName: "call"
                    label: "Call"
                    contactName: contactRow.modelData.name
                    onClicked: {
                        sheet.close()
                        sheet.callRequested(contactRow.modelData.name)
                    }
                }
                ContactIconButton {
                    objectName: "sheetEditButton"
                    iconName: "edit"
                    label: "Edit"
                    contactName: contactRow.modelData.name
                    onClicked: {
                        sheet.close()
                        sheet.editRequested(contactRow.modelData.name)
                    }
                }
            }
        }

        SecurityButton {
            objectName: "addContactButton"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            kind: SecurityButton.Kind.Outlined
            iconName: "add"
            text: "Add emergency contact"
            onClicked: {
                sheet.close()
                sheet.addRequested()
            }
        }
    }
}
