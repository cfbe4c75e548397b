import QtQuick
import Ostrel

// Material's raised look, the shadow that the style draws for an elevation with
// a shader layer (ElevationEffect, invisible under the software renderer),
// drawn with the shared Shadow so both renderers show it. Give it the raised
// item's geometry and corner radius and declare it just before (under) it:
//
//   Elevation { anchors.fill: box; elevation: 8; cornerRadius: box.radius }
//   Rectangle { id: box; radius: 3 ... }
//
// Elevation 0 draws nothing.
Item {
    id: root
    property int elevation: 1
    property real cornerRadius: 2

    // The style's three shadows (umbra, penumbra, ambient) for elevations 0
    // to 8, with their strengths, as in QtQuick.Controls.Material.impl's
    // ElevationEffect.
    readonly property var layers: [
        [{ offset: 0, blur: 0, spread: 0 }, { offset: 0, blur: 0, spread: 0 }, { offset: 0, blur: 0, spread: 0 }],
        [{ offset: 1, blur: 3, spread: 0 }, { offset: 1, blur: 1, spread: 0 }, { offset: 2, blur: 1, spread: -1 }],
        [{ offset: 1, blur: 5, spread: 0 }, { offset: 2, blur: 2, spread: 0 }, { offset: 3, blur: 1, spread: -2 }],
        [{ offset: 1, blur: 8, spread: 0 }, { offset: 3, blur: 4, spread: 0 }, { offset: 3, blur: 3, spread: -2 }],
        [{ offset: 2, blur: 4, spread: -1 }, { offset: 4, blur: 5, spread: 0 }, { offset: 1, blur: 10, spread: 0 }],
        [{ offset: 3, blur: 5, spread: -1 }, { offset: 5, blur: 8, spread: 0 }, { offset: 1, blur: 14, spread: 0 }],
        [{ offset: 3, blur: 5, spread: -1 }, { offset: 6, blur: 10, spread: 0 }, { offset: 1, blur: 18, spread: 0 }],
        [{ offset: 4, blur: 5, spread: -2 }, { offset: 7, blur: 10, spread: 1 }, { offset: 2, blur: 16, spread: 1 }],
        [{ offset: 5, blur: 5, spread: -3 }, { offset: 8, blur: 10, spread: 1 }, { offset: 3, blur: 14, spread: 2 }]
    ]
    readonly property list<real> strengths: [0.2, 0.14, 0.12]
    readonly property var shown: layers[Math.max(0, Math.min(layers.length - 1, elevation))]

    visible: elevation > 0
    Accessible.ignored: true

    Repeater {
        model: 3
        Shadow {
            required property int index
            readonly property var shade: root.shown[index]
            x: -shade.spread
            y: -shade.spread
            width: root.width + 2 * shade.spread
            height: root.height + 2 * shade.spread
            cornerRadius: Math.max(0, root.cornerRadius + shade.spread)
            blur: shade.blur
            offsetY: shade.offset
            strength: root.strengths[index]
        }
    }
}
