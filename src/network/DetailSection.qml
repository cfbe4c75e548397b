import QtQuick
import QtQuick.Layouts
import Ostrel

// A titled group of detail rows in a network sheet. Each entry of `items` is
// {icon, label, value, isPassword}; a password value is never shown.
ColumnLayout {
    id: section
    required property string title
    required property var items

    spacing: 0
    SectionHeader {
        Layout.fillWidth: true
        title: section.title
        topPadding: 0
        leftPadding: 0
        rightPadding: 0
        bottomPadding: Spacing.medium
    }
    Repeater {
        model: section.items
        DetailItem {
            required property var modelData
            Layout.fillWidth: true
            Layout.bottomMargin: Spacing.medium
            iconName: modelData.icon
            label: modelData.label
            value: modelData.value
            isPassword: modelData.isPassword === true
        }
    }
}
