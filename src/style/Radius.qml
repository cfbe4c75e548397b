pragma Singleton
import QtQuick

// The app's corner radii, one name per kind of surface, so dialogs, cards and
// buttons of every screen share one look.
QtObject {
    // The content panel's top corners under the header band.
    readonly property real panel: 30
    // Dialogs.
    readonly property real dialog: 16
    // The top corners of bottom sheets.
    readonly property real sheet: 20
    // Cards, tiles and boxes in the content panel.
    readonly property real card: 16
    // Icon squares in headers and cards.
    readonly property real iconBox: 14
    // Buttons: action buttons, header buttons, tabs.
    readonly property real button: 12
    // Small badges, chips and tags.
    readonly property real badge: 8
    // Thin bars and text fields.
    readonly property real bar: 4
}
