import QtQuick
import QtQuick.Layouts
import Ostrel

// The signed-in devices, one panel each, 12 px apart.
ColumnLayout {
    id: list
    required property SessionListModel sessions

    signal optionsRequested(var session)
    signal endRequested(var session)

    spacing: Spacing.medium

    Repeater {
        model: list.sessions
        SessionTile {
            required property int index
            objectName: "sessionTile" + index
            Layout.fillWidth: true
            onClicked: list.optionsRequested(session)
            onEndRequested: list.endRequested(session)
        }
    }
}
