import QtQuick

// A Material icon, written by its Material name (ligature), e.g. "shield" or
// "delete_forever". `outlined` picks the outlined variant of the font.
Text {
    id: icon
    property string name
    property real size: 24
    property bool outlined: false

    text: name
    textFormat: Text.PlainText
    font.family: outlined ? "Material Icons Outlined" : "Material Icons"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
    Accessible.ignored: true
}
