pragma Singleton
import QtQuick

// How long the app's animations and transitions take, in milliseconds, so the
// same kind of motion runs at the same pace everywhere.
QtObject {
    // Small feedback: a hover tint, a field's label floating up, a sheet fading out.
    readonly property int quick: 120
    // A surface fading in, or a snack bar fading in and out.
    readonly property int fade: 150
    // A bottom sheet sliding into place.
    readonly property int slide: 180
    // A part of a section appearing or hiding as a switch above it changes.
    readonly property int reveal: 200
    // A touch ripple fading away after the press.
    readonly property int rippleFade: 250
    // One list replaced by the next, crossfading.
    readonly property int crossFade: 300
    // A touch ripple growing from the press.
    readonly property int rippleGrow: 350
    // One half of the busy spinner's arc growing or shrinking.
    readonly property int spinnerSweep: 700
    // One turn of the busy spinner.
    readonly property int spinnerTurn: 1100
    // One run of an indeterminate progress bar across its track.
    readonly property int progressSweep: 1200
}
