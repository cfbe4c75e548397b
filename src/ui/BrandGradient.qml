import QtQuick
import Ostrel

// A rectangle filled with the brand gradient (emerald, green, teal) running
// from its top-left to its bottom-right corner.
GradientFill {
    colors: Theme.brandGradient
}
