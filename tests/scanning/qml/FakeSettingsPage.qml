import QtQuick
import QtQuick.Controls

// Stands in for the settings screen: takes the seven values and answers
// through finished(result) when the test says so.
Page {
    objectName: "fakeSettingsPage"
    property bool autoScanUsb
    property bool deepScan
    property bool realTimeProtection
    property bool notificationsEnabled
    property bool scanOnStartup
    property string scanSchedule
    property int themeMode
    signal finished(var result)
}
