import QtQuick
import Ostrel

// One quick-action card on the home dashboard (radius 16). `tap` fires when
// the card is tapped.
GradientActionCard {
    signal tap()

    radius: Radius.card
    subtitleOpacity: 0.85
    onClicked: tap()
}
