import QtQuick
import Ostrel

// A section heading of the settings list: bold, primary colour, with extra
// space above it.
AppText {
    required property string title
    text: title
    textFormat: Text.PlainText
    color: Theme.primary
    font.pixelSize: 14
    font.bold: true
    topPadding: 24
    bottomPadding: 8
    leftPadding: 16
    rightPadding: 16
    heading: true
}
