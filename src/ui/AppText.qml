import QtQuick
import Ostrel

// Every visible text of the app. A plain Qt Quick Text is not on the
// accessibility bus in Qt 6.4, so this one reports itself as static text (or a
// heading) named by what it shows, and the value follows the text as it
// changes. Plain text unless a caller deliberately asks for more.
//
//   AppText { text: qsTr("Protection Active"); heading: true; role: TextScale.Title }
Text {
    id: label
    // Screen titles and section and card titles.
    property bool heading: false
    // Data rather than the app's own words (a name, a path, a figure, the
    // brand): shown as it is, never translated. Every other text comes from
    // qsTr, which a test checks under a pseudo-translation.
    property bool verbatim: false
    // What the text is on the screen (a `TextScale.Role`): sets its size, and
    // its weight where the role has one. A caller that sets `font.weight`
    // itself sets it as a weight, never through `font.bold`, so that its
    // choice replaces the role's rather than racing it.
    property int role: TextScale.Body

    textFormat: Text.PlainText
    color: Theme.onSurface
    font.pixelSize: TextScale.size(role)
    font.weight: TextScale.weight(role)

    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: text
    Accessible.description: ""
}
