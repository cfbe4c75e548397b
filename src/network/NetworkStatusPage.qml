import Ostrel

PendingPage {
    objectName: "networkStatusPage"
    pageTitle: "Network Status"
}
