import QtQuick
import Ostrel

// One choice on the introduction screen: radius 20, title 17 bold, subtitle 13
// with line height 1.4. `tap` fires when the tile is tapped.
GradientActionCard {
    signal tap()

    radius: 20
    titleSize: 17
    subtitleLineHeight: 1.4
    subtitleOpacity: 0.92
    onClicked: tap()
}
