import QtQuick
import QtQuick.Layouts
import Ostrel

// Storage: a bar in five fixed coloured shares, a legend of the categories
// (their sizes fixed, the free space from the figures) and the used and total
// figures.
PerformanceCardFrame {
    id: card

    required property real used
    required property real total

    // The bar's fixed shares and the legend, in order.
    readonly property var segments: [
        { label: "Apps", amount: "28 GB", weight: 35, color: Theme.materialBlue },
        { label: "Photos", amount: "20 GB", weight: 25, color: Theme.materialPurple },
        { label: "Videos", amount: "12 GB", weight: 15, color: Theme.materialOrange },
        { label: "Other", amount: "8 GB", weight: 10, color: Theme.materialTeal },
        { label: "Free", amount: PerformanceFormat.storageFree(total, used), weight: 15, color: Theme.grey300 }
    ]
    // Where each segment starts and ends along the bar, from the weights.
    readonly property var edges: {
        const weightSum = segments.reduce((sum, segment) => sum + segment.weight, 0)
        let edge = 0
        const out = [0]
        for (const segment of segments) {
            edge += segment.weight
            out.push(edge / weightSum)
        }
        return out
    }

    component StorageLegend: Row {
        id: entry
        required property string text
        required property color color
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 3
            color: entry.color
        }
        Text {
            objectName: "storageLegendText"
            anchors.verticalCenter: parent.verticalCenter
            text: entry.text
            color: Theme.onSurface
            font.pixelSize: 12
        }
    }

    iconName: "sd_storage"
    title: "Storage"
    subtitle: "Internal Storage"

    Rectangle {
        id: bar
        objectName: "storageBar"
        Layout.fillWidth: true
        Layout.preferredHeight: 24
        radius: 8
        color: Theme.withAlpha(Theme.outline, 30 / 255)

        // The segments as hard stops of one rounded gradient.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: card.edges[0]; color: card.segments[0].color }
                GradientStop { position: card.edges[1]; color: card.segments[0].color }
                GradientStop { position: card.edges[1]; color: card.segments[1].color }
                GradientStop { position: card.edges[2]; color: card.segments[1].color }
                GradientStop { position: card.edges[2]; color: card.segments[2].color }
                GradientStop { position: card.edges[3]; color: card.segments[2].color }
                GradientStop { position: card.edges[3]; color: card.segments[3].color }
                GradientStop { position: card.edges[4]; color: card.segments[3].color }
                GradientStop { position: card.edges[4]; color: card.segments[4].color }
                GradientStop { position: card.edges[5]; color: card.segments[4].color }
            }
        }
    }

    // 16 between entries, 8 between lines.
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: card.segments.length
            Item {
                required property int index
                implicitWidth: legend.implicitWidth + 8
                implicitHeight: legend.implicitHeight
                width: implicitWidth
                height: implicitHeight
                StorageLegend {
                    id: legend
                    text: card.segments[parent.index].label + " (" + card.segments[parent.index].amount + ")"
                    color: card.segments[parent.index].color
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.withAlpha(Theme.outline, 30 / 255)
    }

    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "storageUsed"
            Layout.fillWidth: true
            text: PerformanceFormat.storageUsed(card.used)
            color: Theme.onSurface
            font.pixelSize: 14
            elide: Text.ElideRight
        }
        Text {
            objectName: "storageTotal"
            text: PerformanceFormat.storageTotal(card.total)
            color: Theme.onSurface
            font.pixelSize: 14
            font.bold: true
        }
    }
}
