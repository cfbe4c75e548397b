import QtQuick
import Ostrel

// The heading of a section of a list or sheet: bold, in the primary colour,
// inset like the list's rows with extra space above it. In a column that
// has its own margins, the header sets its top and side paddings to 0.
//
//   SectionHeader { title: qsTr("Notifications") }
AppText {
    required property string title
    text: title
    color: Theme.primary
    font.weight: Font.Bold
    topPadding: Spacing.xxlarge
    bottomPadding: Spacing.small
    leftPadding: Spacing.large
    rightPadding: Spacing.large
    heading: true
}
