import QtQuick
import QtQuick.Layouts
import Ostrel

// The signed-in devices, one panel each, 12 px apart.
ColumnLayout {
    id: list
    // [{ id, name, location, lastActive, isCurrent }]
    required property var sessions

    signal optionsRequested(var session)
    signal endRequested(var session)

    spacing: 12

    Repeater {
        model: list.sessions
        SessionTile {
            required property var modelData
            required property int index
            objectName: "sessionTile" + index
            Layout.fillWidth: true
            session: modelData
            onClicked: list.optionsRequested(modelData)
            onEndRequested: list.endRequested(modelData)
        }
    }
}
