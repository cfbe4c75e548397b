import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// The about dialog: logo, name, version and legal line, with "View licenses"
// (the third-party components the app ships and their licences) and "Close".
AppDialog {
    id: dialog
    objectName: "aboutDialog"
    title: ""

    readonly property string applicationName: "Ostrel Security"
    readonly property string version: "1.0.0"
    readonly property string legalese: qsTr("We don't collect user data. Demo scanner only.")
    // What the app ships beside its own code.
    readonly property var components: [
        { name: "Qt", detail: qsTr("Qt 6 libraries"), licence: "GNU Lesser General Public License v3 (LGPLv3)" },
        { name: "Roboto", detail: qsTr("Font by Google"), licence: "Apache License 2.0" },
        { name: "Material Icons", detail: qsTr("Icon fonts by Google"), licence: "Apache License 2.0" },
        { name: "nlohmann-json", detail: qsTr("JSON for Modern C++ by Niels Lohmann"), licence: "MIT License" }
    ]

    contentItem: ColumnLayout {
        spacing: Spacing.large
        RowLayout {
            spacing: Spacing.large
            Image {
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                source: "qrc:/Ostrel/assets/icon.png"
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            ColumnLayout {
                spacing: Spacing.tiny
                Label {
                    objectName: "aboutName"
                    text: dialog.applicationName
                    property bool verbatim: true
                    font.pixelSize: TextScale.titleLarge
                    color: Theme.onSurface
                }
                Label {
                    objectName: "aboutVersion"
                    text: dialog.version
                    font.pixelSize: TextScale.body
                    color: Theme.onSurfaceVariant
                }
            }
        }
        Label {
            objectName: "aboutLegalese"
            Layout.fillWidth: true
            text: dialog.legalese
            wrapMode: Text.Wrap
            font.pixelSize: TextScale.body
            color: Theme.onSurfaceVariant
        }
    }

    footer: DialogButtonRow {
        Button {
            objectName: "viewLicensesButton"
            text: qsTr("View licenses")
            flat: true
            Accessible.name: text
            Material.foreground: Theme.primary
            onClicked: licences.open()
        }
        Button {
            objectName: "aboutCloseButton"
            text: qsTr("Close")
            flat: true
            Accessible.name: text
            Material.foreground: Theme.primary
            onClicked: dialog.close()
        }
    }

    InfoDialog {
        id: licences
        objectName: "licensesDialog"
        title: qsTr("Licenses")
        buttonText: qsTr("Close")
        contentItem: ListView {
            objectName: "licensesList"
            implicitHeight: Math.min(contentHeight, 320)
            clip: true
            model: dialog.components
            spacing: Spacing.medium
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                width: ListView.view.width
                spacing: Spacing.tiny
                Label {
                    Layout.fillWidth: true
                    text: entry.modelData.name
                    property bool verbatim: true
                    font.pixelSize: TextScale.bodyLarge
                    font.weight: Font.Medium
                    color: Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("%1 \u2014 %2").arg(entry.modelData.detail).arg(entry.modelData.licence)
                    wrapMode: Text.Wrap
                    font.pixelSize: TextScale.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
