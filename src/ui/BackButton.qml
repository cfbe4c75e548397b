import QtQuick
import QtQuick.Controls
import Ostrel

// A screen's back arrow, named "Back". It also answers the platform's back key
// (BackKey) while its screen is the active one on the stack, so every screen
// goes back the same way from a pointer and from the keyboard. A screen that draws its own look for the
// button (a round or square highlight) replaces `background`.
ToolButton {
    id: button
    // The screen it takes back: the key acts only while that screen is active.
    required property Item page
    // Whether the back key acts: while the arrow shows, unless the screen
    // has its own way back without the arrow (asking before it exits).
    property bool answersBackKey: visible
    property color iconColor: Theme.white
    property real iconSize: 24

    // Going back was asked for, by the arrow or by the back key.
    signal back()

    objectName: "backButton"
    Accessible.name: qsTr("Back")
    ToolTip.text: qsTr("Back")
    ToolTip.visible: hovered
    ToolTip.delay: 500
    contentItem: Item {
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize
        Icon { anchors.centerIn: parent; name: "arrow_back"; size: button.iconSize; color: button.iconColor }
    }
    onClicked: back()

    BackKey {
        page: button.page
        available: button.answersBackKey && button.enabled
        onActivated: button.back()
    }
}
