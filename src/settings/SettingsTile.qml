import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// One row of the settings list: a leading icon, a title over an optional
// subtitle, and a trailing control (a chevron for rows that open something).
// The whole row is one tap target; `divider` draws a thin line under it.
ItemDelegate {
    id: tile
    required property string iconName
    required property string title
    property string subtitle
    property bool iconOutlined: false
    property color iconColor: Theme.onSurfaceVariant
    property bool chevron: false
    property bool divider: true
    default property alias trailing: trailingSlot.data

    Layout.fillWidth: true
    padding: Spacing.large
    topPadding: Spacing.medium
    bottomPadding: Spacing.medium
    Accessible.name: title
    // A row with a control of its own leaves the keyboard focus to that control.
    focusPolicy: trailingSlot.children.length > 0 ? Qt.NoFocus : Qt.StrongFocus
    Accessible.description: subtitle

    contentItem: RowLayout {
        spacing: Spacing.large
        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: tile.iconName
            outlined: tile.iconOutlined
            color: tile.iconColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Spacing.tiny
            AppText {
                Accessible.ignored: true
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                color: Theme.onSurface
                role: TextScale.Subtitle
                wrapMode: Text.Wrap
            }
            AppText {
                Accessible.ignored: true
                objectName: "subtitle"
                Layout.fillWidth: true
                visible: text.length > 0
                text: tile.subtitle
                textFormat: Text.PlainText
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        Item {
            id: trailingSlot
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            visible: children.length > 0
        }
        Icon {
            Layout.alignment: Qt.AlignVCenter
            visible: tile.chevron
            name: "chevron_right"
            color: Theme.onSurfaceVariant
        }
    }

    Rectangle {
        visible: tile.divider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Spacing.large
        anchors.rightMargin: Spacing.large
        height: 1
        color: Theme.outlineVariant
    }
}
