import QtQuick
import QtQuick.Layouts
import Ostrel

// How to reach the security team: the contact address (copied on a tap) or
// the in-app form.
BottomSheet {
    id: sheet
    required property string contactAddress

    signal emailChosen()
    signal formChosen()

    title: qsTr("Report a Security Issue")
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
            Layout.bottomMargin: Spacing.large
            heading: true
            text: qsTr("Report a Security Issue")
            wrapMode: Text.Wrap
            role: TextScale.TitleLarge
        }
        SheetRow {
            objectName: "reportEmailRow"
            Layout.fillWidth: true
            clickable: true
            iconName: "email"
            title: qsTr("Email")
            subtitle: sheet.contactAddress
            property bool verbatim: true
            onClicked: {
                sheet.close()
                sheet.emailChosen()
            }
        }
        SheetRow {
            objectName: "reportFormRow"
            Layout.fillWidth: true
            clickable: true
            iconName: "description"
            title: qsTr("In-app form")
            subtitle: qsTr("Submit with reproduction steps")
            onClicked: {
                sheet.close()
                sheet.formChosen()
            }
        }
        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: Spacing.xxlarge
            Layout.rightMargin: Spacing.xxlarge
            Layout.topMargin: Spacing.large
            text: qsTr("Please include reproduction steps and screenshots if possible.")
            wrapMode: Text.Wrap
            role: TextScale.Caption
            color: Theme.onSurfaceVariant
        }
    }
}
