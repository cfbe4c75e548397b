import QtQuick
import QtQuick.Layouts
import Ostrel

// The right-aligned row of text buttons at the foot of a dialog.
Item {
    default property alias buttons: row.data
    implicitHeight: row.implicitHeight + 16
    implicitWidth: row.implicitWidth + 48

    RowLayout {
        id: row
        anchors.right: parent.right
        anchors.rightMargin: Spacing.large
        anchors.verticalCenter: parent.verticalCenter
        spacing: Spacing.small
    }
}
