import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The security center's header on the brand band: a back arrow when there is
// somewhere to go back to, a spinner while a setting saves, and the screen's
// icon, title and line below it.
ColumnLayout {
    id: header
    // The screen it heads, which its back arrow takes back.
    required property Item page
    required property bool canGoBack
    required property bool saving

    signal backRequested()

    spacing: Spacing.small

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: 40
        spacing: Spacing.small

        BackButton {
            page: header.page
            visible: header.canGoBack
            implicitWidth: 40
            implicitHeight: 40
            onBack: header.backRequested()
        }
        Item { Layout.fillWidth: true }
        Rectangle {
            objectName: "savingIndicator"
            visible: header.saving
            implicitWidth: 36
            implicitHeight: 36
            radius: 10
            color: Theme.whiteAlpha(0.2)
            Accessible.role: Accessible.ProgressBar
            Accessible.name: qsTr("Saving")
            Spinner {
                anchors.centerIn: parent
                width: 20
                height: 20
                strokeWidth: 2.5
                color: Theme.white
                Accessible.ignored: true
            }
        }
    }
    Item { Layout.fillHeight: true }
    RowLayout {
        Layout.fillWidth: true
        spacing: Spacing.mediumLarge
        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: Radius.iconBox
            color: Theme.whiteAlpha(0.2)
            Icon { anchors.centerIn: parent; name: "security"; size: 28; color: Theme.white }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Spacing.tiny
            AppText {
                Layout.fillWidth: true
                heading: true
                text: qsTr("Security Center")
                color: Theme.white
                role: TextScale.TitleLarge
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                text: qsTr("Manage your security settings")
                color: Theme.whiteAlpha(200 / 255)
                role: TextScale.BodySmall
                elide: Text.ElideRight
            }
        }
    }
}
