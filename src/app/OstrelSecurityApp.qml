import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// The root window: the theme mode from AppTheme, the navigation stack that
// starts on the splash screen, and the app-wide snack-bar host.
ApplicationWindow {
    id: root
    objectName: "root"
    title: "Ostrel Security"
    width: 1280
    height: 720
    minimumWidth: 360
    minimumHeight: 600
    visible: true

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.scaffoldBackground
    Material.foreground: Theme.onSurface
    color: Theme.scaffoldBackground
    // Button texts read as written ("Save", "Cancel"), not in capitals.
    font.capitalization: Font.MixedCase

    readonly property alias stack: stack

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        focus: true
        Component.onCompleted: push(Routes.splash, {}, StackView.Immediate)
    }

    // Made when the first message shows, so start-up does not build it. Named
    // by address rather than by type: a type named here is loaded, with the
    // popup and style pieces it needs, before the first frame.
    Loader {
        id: snackBarHost
        active: false
        source: Qt.resolvedUrl("../ui/SnackBarHost.qml")
        Connections {
            target: SnackBar
            function onShowingChanged() { snackBarHost.active = true }
        }
    }
    FocusRing { window: root }
}
