import QtQuick
import Ostrel

// What lies behind a modal dialog or sheet: darkened in light and dark mode.
Rectangle {
    color: Theme.blackAlpha(0.4)
}
