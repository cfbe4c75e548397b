import Ostrel

PendingPage {
    objectName: "threatDetailsPage"
    pageTitle: "Threat Details"
    property var scanResult
}
