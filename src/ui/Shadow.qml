import QtQuick
import Ostrel

// A soft shadow under a rounded card, drawn from a cached nine-patch image so
// both renderers show it and it costs one textured quad. Declare it just
// before the card and give it the card's geometry:
//
//   Shadow { anchors.fill: card; cornerRadius: 16; blur: 10; offsetY: 3; strength: 0.18 }
//   Rectangle { id: card; radius: 16 ... }
Item {
    id: shadow
    property real cornerRadius: Radius.card
    property int blur: 10
    property real offsetX: 0
    property real offsetY: 3
    // Opacity of the darkest part of the shadow.
    property real strength: 0.18
    // A glow is a shadow in a colour.
    property color color: Theme.black

    readonly property int roundedRadius: Math.round(Math.min(cornerRadius, width / 2, height / 2))
    // Never more than half the drawn size: overlapping borders are drawn
    // differently by the two renderers. A smaller border cuts the patch's
    // flat middle out, which keeps a small card's (or a circle's) outline.
    readonly property int patchBorder: Math.min(ShadowImages.border(roundedRadius, blur),
                                                Math.floor((Math.min(width, height) + 2 * blur) / 2))

    Accessible.ignored: true

    BorderImage {
        x: -shadow.blur + shadow.offsetX
        y: -shadow.blur + shadow.offsetY
        width: shadow.width + 2 * shadow.blur
        height: shadow.height + 2 * shadow.blur
        visible: shadow.width > 0 && shadow.height > 0
        opacity: shadow.strength
        source: ShadowImages.source(shadow.roundedRadius, shadow.blur, shadow.color)
        border.left: shadow.patchBorder
        border.right: shadow.patchBorder
        border.top: shadow.patchBorder
        border.bottom: shadow.patchBorder
        horizontalTileMode: BorderImage.Stretch
        verticalTileMode: BorderImage.Stretch
        cache: true
        smooth: true
    }
}
