import Ostrel

PendingPage {
    objectName: "devicePerformancePage"
    pageTitle: "Device Performance"
}
