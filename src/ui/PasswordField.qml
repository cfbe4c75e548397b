import QtQuick
import QtQuick.Controls
import Ostrel

// Stand-in until the shared password field lands: the same API.
TextField {
    id: field
    property string accessibleName
    property bool revealed: false
    echoMode: revealed ? TextInput.Normal : TextInput.Password
    rightPadding: eye.width + 8
    Accessible.name: accessibleName
    Accessible.passwordEdit: !revealed
    ToolButton {
        id: eye
        objectName: field.objectName + "Eye"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: field.revealed ? "Hide password" : "Show password"
        contentItem: Icon { name: field.revealed ? "visibility_off" : "visibility"; color: Theme.onSurfaceVariant }
        onClicked: field.revealed = !field.revealed
    }
}
