import QtQuick
import Ostrel

// A section heading of the settings list: bold, primary colour, with extra
// space above it.
AppText {
    required property string title
    text: title
    textFormat: Text.PlainText
    color: Theme.primary
    font.weight: Font.Bold
    topPadding: Spacing.xxlarge
    bottomPadding: Spacing.small
    leftPadding: Spacing.large
    rightPadding: Spacing.large
    heading: true
}
