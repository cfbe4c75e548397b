import Ostrel

PendingPage {
    objectName: "scanPage"
    pageTitle: "Device Scans"
}
