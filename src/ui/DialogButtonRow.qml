import QtQuick
import QtQuick.Layouts

// The right-aligned row of text buttons at the foot of a dialog.
Item {
    default property alias buttons: row.data
    implicitHeight: row.implicitHeight + 16
    implicitWidth: row.implicitWidth + 48

    RowLayout {
        id: row
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
