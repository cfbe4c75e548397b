import QtQuick
import QtQuick.Layouts
import Ostrel

// Five short security tips in a sheet that opens at 60 % of the window and
// is dragged between 40 % and 90 %.
BottomSheet {
    id: sheet

    readonly property var tips: [
        { icon: "verified_user", title: qsTr("Verify identities"),
          description: qsTr("Always confirm who you are sharing sensitive data with.") },
        { icon: "lock", title: qsTr("Lock devices"),
          description: qsTr("Never leave devices unattended without locking them.") },
        { icon: "report_problem", title: qsTr("Report suspicious activity"),
          description: qsTr("If something seems off, report it immediately.") },
        { icon: "system_update", title: qsTr("Keep software updated"),
          description: qsTr("Install security patches as soon as they are available.") },
        { icon: "wifi_lock", title: qsTr("Use secure networks"),
          description: qsTr("Avoid public Wi-Fi for sensitive operations.") }
    ]

    title: qsTr("Security Tips")
    initialFraction: 0.6
    minFraction: 0.4
    maxFraction: 0.9

    ColumnLayout {
        width: parent.width
        spacing: 0

        AppText {
            Layout.fillWidth: true
            Layout.margins: Spacing.xxlarge
            Layout.topMargin: Spacing.medium
            heading: true
            text: qsTr("Security Tips")
            role: TextScale.TitleLarge
            wrapMode: Text.Wrap
        }

        Repeater {
            model: sheet.tips

            ColumnLayout {
                id: tip
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.leftMargin: Spacing.xxlarge
                Layout.rightMargin: Spacing.xxlarge
                spacing: 0

                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.medium
                    Layout.bottomMargin: 11
                    visible: tip.index > 0
                    implicitHeight: 1
                    color: Theme.outlineVariant
                }
                RowLayout {
                    objectName: "tip" + tip.index
                    Layout.fillWidth: true
                    spacing: Spacing.large
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: tip.modelData.icon
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Spacing.xxsmall
                        AppText {
                            objectName: "tipTitle"
                            Layout.fillWidth: true
                            text: tip.modelData.title
                            wrapMode: Text.Wrap
                            font.weight: Font.Medium
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: tip.modelData.description
                            wrapMode: Text.Wrap
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
            }
        }
    }
}
