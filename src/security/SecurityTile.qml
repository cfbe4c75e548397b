import QtQuick
import QtQuick.Layouts
import Ostrel

// One row of a security center section: a leading badge, the title over the
// subtitle, a trailing control, and optional content below (indented to the
// text by default).
//
//   SecurityTile {
//       iconName: "download"; title: "Download my data"; subtitle: "..."
//       trailing: PillButton { ... }
//       Checklist { items: [...] }        // below the row
//   }
ColumnLayout {
    id: tile
    required property string title
    property string subtitle
    property string iconName
    property bool iconOutlined: true
    property alias trailing: trailingSlot.data
    default property alias below: belowColumn.data
    property real belowIndent: 56
    property real belowSpacing: Spacing.small
    property real subtitleSize: TextScale.bodySmall
    // While its operation runs, a small spinner takes the trailing control's place.
    property bool busy: false
    property string spinnerName
    // Where a tap on the row goes (switch rows flip their switch); none by default.
    signal rowClicked()
    property bool rowClickable: false

    spacing: 0

    Item {
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight + 8

        MouseArea {
            anchors.fill: parent
            enabled: tile.rowClickable
            cursorShape: tile.rowClickable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: tile.rowClicked()
        }

        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.large

            IconBadge {
                Layout.alignment: Qt.AlignVCenter
                visible: tile.iconName.length > 0
                iconName: tile.iconName
                outlined: tile.iconOutlined
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: Spacing.tiny
                AppText {
                    objectName: "tileTitle"
                    Layout.fillWidth: true
                    text: tile.title
                    wrapMode: Text.Wrap
                    role: TextScale.BodyLarge
                    font.weight: Font.Medium
                }
                AppText {
                    objectName: "tileSubtitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: tile.subtitle
                    wrapMode: Text.Wrap
                    font.pixelSize: tile.subtitleSize
                    color: Theme.onSurfaceVariant
                }
            }
            Item {
                id: trailingSlot
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
                visible: children.length > 0 && !tile.busy
            }
            Spinner {
                objectName: tile.spinnerName
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                visible: tile.busy
                strokeWidth: 3
            }
        }
    }

    ColumnLayout {
        id: belowColumn
        Layout.fillWidth: true
        Layout.leftMargin: tile.belowIndent
        Layout.topMargin: tile.belowSpacing
        visible: children.length > 0
        spacing: 0
    }
}
