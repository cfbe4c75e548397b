import QtQuick
import Ostrel

// A rectangle filled with a linear gradient through `colors` (spaced evenly),
// from its top-left to its bottom-right corner unless `weight` says otherwise
// (1: left to right, 0: top to bottom). Drawn from a small shared image
// stretched to the item, so a full-window band costs one small texture under
// either renderer and no item-sized image.
Image {
    id: fill
    // Colours, as a plain list: ShapeImages takes them as one.
    property var colors: []
    property real weight: ShapeImages.diagonal(width, height)

    source: width > 0 && height > 0 && colors.length > 0 ? ShapeImages.gradient(colors, weight) : ""
    fillMode: Image.Stretch
    smooth: true
    cache: true
    Accessible.ignored: true
}
