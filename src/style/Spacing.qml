pragma Singleton
import QtQuick

// The app's spacing steps: the gaps between items and the margins and
// paddings around them, so related things sit equally close on every screen.
// Sizes of things (icons, bars, charts) are not spacing and keep their numbers.
QtObject {
    // Between the stacked lines of one item, as a title over its subtitle.
    readonly property real tiny: 2
    // A label beside its value; the inner gaps of chips and small groups.
    readonly property real xxsmall: 4
    // A small icon beside its label, in buttons, chips and tabs.
    readonly property real xsmall: 6
    // Items of a row or a short list; a row's inner padding.
    readonly property real small: 8
    // Between cards and groups of a list; the padding of small boxes.
    readonly property real medium: 12
    // An icon box beside the title it leads, in headers and tiles.
    readonly property real mediumLarge: 14
    // The padding of cards and tiles; the side margins of lists.
    readonly property real large: 16
    // The padding of large cards and dialogs.
    readonly property real xlarge: 20
    // Between sections; the margins of a page's content.
    readonly property real xxlarge: 24
}
