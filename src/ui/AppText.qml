import QtQuick
import Ostrel

// Every visible text of the app. A plain Qt Quick Text is not on the
// accessibility bus in Qt 6.4, so this one reports itself as static text (or a
// heading) named by what it shows, and the value follows the text as it
// changes. Plain text unless a caller deliberately asks for more.
//
//   AppText { text: "Protection Active"; heading: true; font.pixelSize: 20 }
Text {
    id: label
    // Screen titles and section and card titles.
    property bool heading: false
    // Data rather than the app's own words (a name, a path, a figure, the
    // brand): shown as it is, never translated. Every other text comes from
    // qsTr, which a test checks under a pseudo-translation.
    property bool verbatim: false

    textFormat: Text.PlainText
    color: Theme.onSurface
    font.pixelSize: 14

    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: text
    Accessible.description: ""
}
