import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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

    spacing: 12

    component ScanButton: Button {
        id: button
        property string iconName
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 52
        enabled: !actions.isScanning
        highlighted: true
        Material.accent: Theme.brandEmerald
        Accessible.name: text
        contentItem: Item {
            implicitWidth: row.implicitWidth
            implicitHeight: row.implicitHeight
            RowLayout {
                id: row
                anchors.centerIn: parent
                spacing: 8
                Icon { name: button.iconName; size: 20; color: button.enabled ? Theme.white : Theme.onSurfaceVariant }
                AppText {
                    Accessible.ignored: true
                    text: button.text
                    color: button.enabled ? Theme.white : Theme.onSurfaceVariant
                    font.pixelSize: 15
                    font.weight: Font.Medium
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ScanButton {
            objectName: "quickScanButton"
            text: "Quick Scan"
            iconName: "bolt"
            onClicked: actions.quickScan()
        }
        ScanButton {
            objectName: "fullScanButton"
            text: "Full Scan"
            iconName: "all_inclusive"
            onClicked: actions.folderScan()
        }
    }
    ScanButton {
        objectName: "usbScanButton"
        text: "USB Scan"
        iconName: "usb"
        onClicked: actions.usbScan()
    }
}
