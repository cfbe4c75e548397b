import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// One signed-in device: its name, location and last activity on a rounded
// panel; the current device carries a "Current" pill, the others an end
// button. A tap anywhere on the panel opens the session's options.
AbstractButton {
    id: tile
    required property deviceSession session
    property bool canEnd: !session.isCurrent

    signal endRequested()

    readonly property bool isCurrent: session.isCurrent

    hoverEnabled: true
    padding: Spacing.mediumLarge
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: session.name
    Accessible.description: session.location + ", " + session.lastActive

    background: Rectangle {
        radius: Radius.card
        color: tile.isCurrent ? SecurityRules.tintColor(Theme.primary, 0.08)
                              : SecurityRules.tintColor(Theme.surface, 0.35)
        border.width: tile.visualFocus ? 2 : 0
        border.color: Theme.primary

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: tile.pressed ? 0.12 : tile.hovered ? 0.05 : 0
        }
    }

    contentItem: RowLayout {
        id: row
        spacing: Spacing.medium

        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: tile.isCurrent ? "smartphone" : "devices_other"
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Spacing.tiny
            AppText {
                objectName: "sessionName"
                Layout.fillWidth: true
                // The tile reads its name, place and time itself.
                Accessible.ignored: true
                text: tile.session.name
                verbatim: true
                elide: Text.ElideRight
                role: TextScale.Subtitle
                font.weight: Font.DemiBold
            }
            AppText {
                Layout.fillWidth: true
                Accessible.ignored: true
                text: tile.session.location
                verbatim: true
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                Accessible.ignored: true
                text: tile.session.lastActive
                verbatim: true
                elide: Text.ElideRight
                role: TextScale.Caption
                color: Theme.onSurfaceVariant
            }
        }
        Rectangle {
            objectName: "currentPill"
            Layout.alignment: Qt.AlignVCenter
            visible: tile.isCurrent
            implicitWidth: currentText.implicitWidth + 20
            implicitHeight: currentText.implicitHeight + 8
            radius: height / 2
            color: Theme.transparent
            border.width: 1
            border.color: SecurityRules.tintColor(Theme.outlineVariant, 0.6)
            AppText {
                id: currentText
                anchors.centerIn: parent
                text: qsTr("Current")
                role: TextScale.Caption
            }
        }
        ToolButton {
            objectName: "endSessionButton"
            Layout.alignment: Qt.AlignVCenter
            visible: tile.canEnd
            implicitWidth: 40
            implicitHeight: 40
            Accessible.name: qsTr("End session")
            Accessible.description: tile.session.name
            ToolTip.visible: hovered || visualFocus
            ToolTip.text: qsTr("End session")
            ToolTip.delay: 500
            contentItem: Item {
                Icon { anchors.centerIn: parent; name: "close"; size: 20; color: Theme.error }
            }
            onClicked: tile.endRequested()
        }
    }
}
