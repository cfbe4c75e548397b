import QtQuick
import QtQuick.Layouts
import Ostrel

// Storage: a bar and its legend, and the used and total figures. The
// simulated figures come with five fixed coloured shares and a legend of
// categories (their sizes fixed, the free space from the figures); the
// device's own figures say only what they know: used and free space, the
// bar divided as they are, or "--" while the file system does not answer.
PerformanceCardFrame {
    id: card

    required property real used
    required property real total
    required property bool byCategory

    readonly property real freeShare: total > 0 ? Math.max(0, Math.min(1, (total - used) / total)) : 0
    // Unknown (NaN) while the file system has not answered: an empty bar, "--".
    readonly property bool known: !isNaN(used) && !isNaN(total)
    // The bar's shares and the legend, in order.
    readonly property var segments: !known ? [] : !byCategory ? [
        { label: qsTr("Used"), amount: PerformanceFormat.storageAmount(used), weight: 1 - freeShare, color: Theme.blue500 },
        { label: qsTr("Free"), amount: PerformanceFormat.storageFree(total, used), weight: freeShare, color: Theme.grey300 }
    ] : [
        { label: qsTr("Apps"), amount: "28 GB", weight: 35, color: Theme.blue500 },
        { label: qsTr("Photos"), amount: "20 GB", weight: 25, color: Theme.purple500 },
        { label: qsTr("Videos"), amount: "12 GB", weight: 15, color: Theme.orange500 },
        { label: qsTr("Other"), amount: "8 GB", weight: 10, color: Theme.teal500 },
        { label: qsTr("Free"), amount: PerformanceFormat.storageFree(total, used), weight: 15, color: Theme.grey300 }
    ]
    // Where each segment starts and ends along the bar, from the weights.
    readonly property list<real> edges: {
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
        spacing: Spacing.xsmall
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 3
            color: entry.color
        }
        AppText {
            objectName: "storageLegendText"
            anchors.verticalCenter: parent.verticalCenter
            text: entry.text
            color: Theme.onSurface
            role: TextScale.Caption
        }
    }

    iconName: "sd_storage"
    title: qsTr("Storage")
    subtitle: qsTr("Internal Storage")

    Rectangle {
        id: bar
        objectName: "storageBar"
        Layout.fillWidth: true
        Layout.preferredHeight: 24
        radius: 8
        color: Theme.withAlpha(Theme.outline, 30 / 255)

        // The segments side by side; the first and last round the bar's ends.
        Row {
            anchors.fill: parent
            Repeater {
                model: card.segments.length
                Item {
                    id: segment
                    required property int index
                    readonly property bool first: index === 0
                    readonly property bool last: index === card.segments.length - 1
                    readonly property color tint: card.segments[index].color
                    // Whole pixels, the last one taking what rounding left over.
                    width: last ? bar.width - Math.round(bar.width * card.edges[index])
                                : Math.round(bar.width * card.edges[index + 1]) - Math.round(bar.width * card.edges[index])
                    height: bar.height
                    Rectangle {
                        anchors.fill: parent
                        radius: segment.first || segment.last ? bar.radius : 0
                        color: segment.tint
                    }
                    // Squares off the inner side of a rounded end.
                    Rectangle {
                        visible: segment.first !== segment.last
                        x: segment.first ? parent.width - width : 0
                        width: Math.min(bar.radius, parent.width)
                        height: parent.height
                        color: segment.tint
                    }
                }
            }
        }
    }

    // 16 between entries, 8 between lines.
    Flow {
        Layout.fillWidth: true
        spacing: Spacing.small
        Repeater {
            model: card.segments.length
            Item {
                id: entry
                required property int index
                implicitWidth: legend.implicitWidth + 8
                implicitHeight: legend.implicitHeight
                width: implicitWidth
                height: implicitHeight
                StorageLegend {
                    id: legend
                    text: qsTr("%1 (%2)").arg(card.segments[entry.index].label).arg(card.segments[entry.index].amount)
                    color: card.segments[entry.index].color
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
        AppText {
            objectName: "storageUsed"
            Layout.fillWidth: true
            text: PerformanceFormat.storageUsed(card.used)
            color: Theme.onSurface
            elide: Text.ElideRight
        }
        AppText {
            objectName: "storageTotal"
            text: PerformanceFormat.storageTotal(card.total)
            color: Theme.onSurface
            font.weight: Font.Bold
        }
    }
}
