import QtQuick
import Ostrel

// Wi-Fi bars for a received signal: full and emerald when strong, three
// bars in orange when fair, two or none in red when weak.
Icon {
    id: signal
    required property int signalStrength

    name: NetworkRules.signalIconName(signalStrength)
    color: Theme.levelColors[NetworkRules.signalStrengthLevel(signalStrength)]
}
