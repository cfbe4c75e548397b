import Ostrel

PendingPage {
    objectName: "settingsPage"
    pageTitle: "Settings"
}
