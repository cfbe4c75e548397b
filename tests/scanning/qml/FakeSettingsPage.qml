import QtQuick
import QtQuick.Controls
import Ostrel

// Stands in for the settings screen: takes the scan settings and the theme
// mode into a real settings state, which the test edits, and answers through
// finished(result) when the test says so: save() hands back that state's
// settingsResult.
Page {
    objectName: "fakeSettingsPage"
    property alias scanSettings: state.scanSettings
    property alias themeMode: state.themeMode
    property string quarantineRoute
    signal finished(var result)

    function save() { finished(state.saveSettings()) }

    SettingsPageState { id: state }
}
