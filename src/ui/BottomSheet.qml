import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// Stand-in until the shared bottom sheet lands: the same API, without dragging.
Popup {
    id: sheet
    property real initialFraction: 0.6
    property real minFraction: 0.4
    property real maxFraction: 0.9
    property bool draggable: true
    property bool fitContent: false
    default property alias content: column.data
    readonly property real windowHeight: parent ? parent.height : 0

    parent: Overlay.overlay
    modal: true
    focus: true
    Overlay.modal: ModalScrim {}
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 720) : 0
    x: parent ? (parent.width - width) / 2 : 0
    height: fitContent ? Math.min(column.implicitHeight + 28, windowHeight * maxFraction)
                       : windowHeight * initialFraction
    y: windowHeight - height

    background: Rectangle {
        color: Theme.surfaceContainerLow
        radius: 20
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: Item {
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 40
            height: 4
            radius: 2
            color: Theme.outline
        }
        Flickable {
            anchors.fill: parent
            anchors.topMargin: 28
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            Column {
                id: column
                width: parent.width
            }
        }
    }
}
