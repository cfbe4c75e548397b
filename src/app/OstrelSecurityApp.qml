import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel

// The root window: the theme mode from AppTheme, the navigation stack that
// starts on the splash screen (on the scan screen when files wait to be
// scanned), and the app-wide snack-bar host.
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
        Component.onCompleted: {
            if (ScanRequests.hasPending)
                root.openScanRequest()
            else
                push(Routes.splash, {}, StackView.Immediate)
        }
    }

    // A tap on the screen that slides in counts, during the transition too.
    TransitionTaps { stack: stack }

    // The scan screen busy with a scan when files to scan came in: they wait
    // (in ScanRequests) until its scan ends or the screen goes.
    property ScanPage waitingFor: null

    // Files and folders to scan, asked from outside (the command line, a
    // later start): the scan screen scans them. It is the one on the stack,
    // uncovered, or a new one over the current screen; from the splash screen
    // (or at start) the introduction screen lies below it, as if the user had
    // chosen it there. While a scan runs they wait for it to end, and the
    // snack bar says so; then they are scanned on that screen, whatever
    // covers it by then (the first scan's threats stay in view).
    function openScanRequest() {
        if (!ScanRequests.hasPending)
            return
        let scanPage = stack.find(item => item.objectName === "scanPage") as ScanPage
        if (scanPage && scanPage.scanState.isScanning) {
            root.waitFor(scanPage)
            return
        }
        const queued = root.waitingFor !== null && root.waitingFor === scanPage
        root.waitingFor = null
        if (queued) {
            scanPage.requestScan(ScanRequests.takePending())
            return
        }
        root.closePopupsOf(stack.currentItem)
        if (scanPage) {
            if (stack.currentItem !== scanPage)
                stack.pop(scanPage)
        } else {
            const starting = stack.depth === 0
            if (starting)
                stack.push(Routes.intro, {}, StackView.Immediate)
            else if (stack.currentItem.objectName === "splashPage")
                stack.replace(stack.currentItem, Routes.intro, {}, StackView.Immediate)
            scanPage = stack.push(Routes.scan, Routes.propertiesFor(Routes.scan),
                                  starting ? StackView.Immediate : StackView.PushTransition) as ScanPage
            // A new screen shows the start's quick scan while it runs: they wait for it.
            if (scanPage.scanState.isScanning) {
                root.waitFor(scanPage)
                return
            }
        }
        scanPage.requestScan(ScanRequests.takePending())
    }

    // The requests wait for the scan `scanPage` runs, and the snack bar says so.
    function waitFor(scanPage: ScanPage) {
        if (root.waitingFor !== scanPage)
            root.waitingFor = scanPage
        SnackBar.show(qsTr("Scan queued: it starts when the current scan ends"))
    }

    // Right after the current event, once the scan screen has told its outcome.
    Timer {
        id: nextRequest
        interval: 0
        onTriggered: root.openScanRequest()
    }

    // The scan the requests wait for ended: they are scanned next, once the
    // scan screen has told its outcome.
    Connections {
        target: root.waitingFor ? root.waitingFor.scanState : null
        function onIsScanningChanged() {
            if (root.waitingFor && !root.waitingFor.scanState.isScanning)
                nextRequest.start()
        }
    }
    // The screen it ran on went (back, a restart): they open a scan screen of their own.
    Connections {
        target: stack
        function onDepthChanged() {
            if (root.waitingFor && !stack.find(item => item === root.waitingFor)) {
                root.waitingFor = null
                nextRequest.start()
            }
        }
    }

    // Closes the dialogs and sheets a screen holds open (declared anywhere in
    // it), so none stays over the screen that comes next or over a scan it
    // did not ask for.
    function closePopupsOf(screen: var) {
        const pending = [screen]
        while (pending.length > 0) {
            const object = pending.pop()
            if (!object)
                continue
            if (object.opened === true && typeof object.close === "function")
                object.close()
            const inner = object.contentData !== undefined ? object.contentData : object.data
            for (let i = 0; inner && i < inner.length; ++i)
                pending.push(inner[i])
        }
    }

    // A message's action: "View" after files went into the quarantine vault.
    Connections {
        target: SnackBar
        function onActionTriggered(actionId: string) {
            if (actionId === "showQuarantine" && stack.currentItem?.objectName !== "quarantinePage")
                stack.push(Routes.quarantine, Routes.propertiesFor(Routes.quarantine))
        }
    }

    Connections {
        target: ScanRequests
        function onRequested() { root.openScanRequest() }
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
    FocusRing { scope: root.contentItem }
}
