import QtQuick
import QtQuick.Controls

// The platform's back key (StandardKey.Back: Alt+Left or a keyboard's Back
// key) for one screen: it acts only while that screen is the active one on
// its stack, so a screen underneath never answers it.
Shortcut {
    // The screen that goes back.
    required property Item page
    // Whether going back is possible now.
    property bool available: true

    sequences: [StandardKey.Back]
    enabled: available && page !== null && page.StackView.status === StackView.Active
}
