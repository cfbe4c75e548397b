import QtQuick
import QtQuick.Controls
import Ostrel

// The brand for two seconds: puts the saved theme mode back in force after
// its first frame, then hands over to the introduction screen.
Page {
    id: page
    objectName: "splashPage"
    readonly property int holdMs: 2000
    // The introduction screen's type, loaded in the background after the
    // first frame, so the hand-over only creates it.
    property Component intro: null

    background: BrandGradient {}

    // After the first frame: back to the saved theme mode (while still shown).
    Connections {
        id: firstFrame
        target: page.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            page.intro = Qt.createComponent(Routes.intro, Component.Asynchronous)
            if (page.StackView.view)
                AppTheme.setThemeMode(SettingsStore.themeMode)
        }
    }

    // The hold runs on the app clock, from the page's creation.
    Component.onCompleted: AppClock.singleShot(page.holdMs, page, () => page.StackView.view.replace(page, Routes.intro))

    // A plain column: the first frame waits for nothing it does not draw.
    Column {
        anchors.centerIn: parent
        spacing: 0

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 140
            Shadow {
                anchors.fill: logoCircle
                offsetY: 8
                blur: 20
                cornerRadius: logoCircle.radius
                strength: 0.25
            }
            Rectangle {
                id: logoCircle
                anchors.fill: parent
                radius: width / 2
                color: Theme.white
                Image {
                    anchors.fill: parent
                    anchors.margins: 24
                    source: "../assets/icon.png"
                    fillMode: Image.PreserveAspectFit
                    // Decoded at the size shown, not at the file's 512 pixels.
                    sourceSize.width: Math.round(width)
                    sourceSize.height: Math.round(height)
                    smooth: true
                }
            }
        }

        Item { width: 1; height: 28 }
        AppText {
            heading: true
            anchors.horizontalCenter: parent.horizontalCenter
            text: "OstrEL"
            verbatim: true
            color: Theme.white
            role: TextScale.Display
            font.letterSpacing: 2
        }
        Item { width: 1; height: 6 }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Security Suite")
            color: Theme.whiteAlpha(0.9)
            role: TextScale.Subtitle
            font.letterSpacing: 1
        }
        Item { width: 1; height: 36 }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Protecting your device...")
            color: Theme.whiteAlpha(0.8)
        }
        Item { width: 1; height: 20 }
        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            strokeWidth: 3
            color: Theme.white
        }
        Item { width: 1; height: 48 }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "KOVARD TECHNOLOGY"
            verbatim: true
            color: Theme.whiteAlpha(0.6)
            role: TextScale.Overline
            font.weight: Font.DemiBold
            font.letterSpacing: 1.5
        }
    }
}
