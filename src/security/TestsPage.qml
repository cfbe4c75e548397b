import Ostrel

PendingPage {
    objectName: "testsPage"
    pageTitle: "Security Center"
}
