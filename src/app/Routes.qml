pragma Singleton
import QtQuick

// Where each screen lives, so navigation names a screen rather than a file.
QtObject {
    readonly property string splash: Qt.resolvedUrl("SplashPage.qml")
    readonly property string intro: Qt.resolvedUrl("IntroPage.qml")
    readonly property string home: Qt.resolvedUrl("HomePage.qml")
    readonly property string scan: Qt.resolvedUrl("../scanning/ScanPage.qml")
    readonly property string securityCenter: Qt.resolvedUrl("../security/SecurityCenterPage.qml")
    readonly property string networkStatus: Qt.resolvedUrl("../network/NetworkStatusPage.qml")
    readonly property string threatDetails: Qt.resolvedUrl("../threats/ThreatDetailsPage.qml")
    readonly property string settings: Qt.resolvedUrl("../settings/SettingsPage.qml")
    readonly property string quarantine: Qt.resolvedUrl("../threats/QuarantinePage.qml")
    readonly property string devicePerformance: Qt.resolvedUrl("../performance/DevicePerformancePage.qml")

    // What a screen needs to open the screens beyond it: screens know no
    // routes of their own, the shell hands them in when it opens one.
    function propertiesFor(route: string): var {
        if (route === scan)
            return { threatDetailsRoute: threatDetails, settingsRoute: settings, quarantineRoute: quarantine }
        if (route === settings)
            return { quarantineRoute: quarantine }
        return {}
    }
}
