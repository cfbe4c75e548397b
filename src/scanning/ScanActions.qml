import QtQuick
import QtQuick.Layouts
import Ostrel

// The three scan buttons: "Quick Scan" and "Full Scan" side by side, "USB
// Scan" under them; all disabled while a scan runs.
ColumnLayout {
    id: actions
    required property bool isScanning
    signal quickScan()
    signal folderScan()
    signal usbScan()

    spacing: Spacing.medium

    component ScanButton: ActionButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 52
        enabled: !actions.isScanning
        filled: true
        // The darker brand green: white text reads on it at 4.5:1 or more.
        accent: Theme.emerald700
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Spacing.medium
        ScanButton {
            objectName: "quickScanButton"
            text: qsTr("Quick Scan")
            iconName: "bolt"
            onClicked: actions.quickScan()
        }
        ScanButton {
            objectName: "fullScanButton"
            text: qsTr("Full Scan")
            iconName: "all_inclusive"
            onClicked: actions.folderScan()
        }
    }
    ScanButton {
        objectName: "usbScanButton"
        text: qsTr("USB Scan")
        iconName: "usb"
        onClicked: actions.usbScan()
    }
}
