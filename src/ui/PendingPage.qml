import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// A titled page with a back arrow, standing in for a screen that has not been
// built yet.
Page {
    id: page
    property string pageTitle
    background: Rectangle { color: Theme.scaffoldBackground }

    header: AppToolBar {
        Material.background: Theme.brandEmerald
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "backButton"
                Accessible.name: qsTr("Back")
                contentItem: Icon { name: "arrow_back"; color: Theme.white }
                onClicked: page.StackView.view.pop()
            }
            Label {
                Layout.fillWidth: true
                text: page.pageTitle
                color: Theme.white
                font.pixelSize: 20
            }
        }
    }
}
