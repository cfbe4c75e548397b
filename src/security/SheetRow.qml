import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// A row of a security center sheet: a leading icon (or any leading item),
// the title over an optional subtitle, optional trailing items. With
// `clickable` the whole row is a button named by its title.
AbstractButton {
    id: row
    property string iconName
    property color iconColor: Theme.onSurfaceVariant
    property color titleColor: Theme.onSurface
    property string title
    property string subtitle
    property bool clickable: false
    // Replaces the icon at the front (an avatar, for example).
    property Component leading: null
    default property alias trailing: trailingSlot.data

    enabled: true
    hoverEnabled: clickable
    focusPolicy: clickable ? Qt.StrongFocus : Qt.NoFocus
    padding: Spacing.medium
    leftPadding: Spacing.xxlarge
    rightPadding: Spacing.large
    width: parent ? parent.width : implicitWidth
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    Accessible.role: clickable ? Accessible.Button : Accessible.StaticText
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.ignored: !clickable

    Component {
        id: iconComponent
        Icon { name: row.iconName; color: row.iconColor }
    }

    background: Rectangle {
        color: Theme.onSurface
        opacity: !row.clickable ? 0 : row.pressed ? 0.12 : row.visualFocus ? 0.1 : row.hovered ? 0.05 : 0
    }

    contentItem: RowLayout {
        id: content
        spacing: Spacing.large

        Loader {
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: row.leading !== null ? row.leading : iconComponent
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Spacing.tiny
            AppText {
                Layout.fillWidth: true
                // A clickable row reads its texts itself.
                Accessible.ignored: row.clickable
                text: row.title
                elide: Text.ElideRight
                color: row.titleColor
                role: TextScale.Subtitle
            }
            AppText {
                Layout.fillWidth: true
                Accessible.ignored: row.clickable
                visible: text.length > 0
                text: row.subtitle
                elide: Text.ElideRight
                color: Theme.onSurfaceVariant
            }
        }
        Row {
            id: trailingSlot
            Layout.alignment: Qt.AlignVCenter
            visible: children.length > 0
            spacing: 0
        }
    }
}
