import QtQuick
import QtQuick.Layouts
import Ostrel

// A card for one sampled figure (CPU, memory): its value at the heading's
// right, its history as a line chart, a 0 to 100 % scale over a gradient
// progress bar that slides to each new value, and a few label/value rows
// (`details`: a list of {label, value}).
PerformanceCardFrame {
    id: card

    required property string value
    required property real progress
    required property color color
    required property list<real> history
    required property var details

    // Time the bar takes to slide to a new value.
    readonly property int slideDuration: 300

    component DetailRow: RowLayout {
        id: row
        required property string label
        required property string value
        Layout.fillWidth: true
        spacing: Spacing.medium
        AppText {
            Layout.fillWidth: true
            text: row.label
            color: Theme.outline
            elide: Text.ElideRight
        }
        AppText {
            objectName: "detailValue"
            text: row.value
            verbatim: true
            color: Theme.onSurface
            font.weight: Font.DemiBold
        }
    }

    trailing: AppText {
        objectName: "cardValue"
        text: card.value
        verbatim: true
        color: card.color
        role: TextScale.Headline
    }

    LineChartBox {
        Layout.fillWidth: true
        Layout.preferredHeight: 80
        history: card.history
        chartColor: card.color
        maxValue: 100
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Spacing.xsmall

        RowLayout {
            Layout.fillWidth: true
            AppText {
                text: "0%"
                color: Theme.outline
                role: TextScale.Overline
                font.weight: Font.Medium
            }
            Item { Layout.fillWidth: true }
            AppText {
                text: "100%"
                color: Theme.outline
                role: TextScale.Overline
                font.weight: Font.Medium
            }
        }

        Item {
            id: track
            objectName: "progressTrack"
            Accessible.role: Accessible.ProgressBar
            Accessible.name: card.title + " " + Math.round(Math.max(0, Math.min(1, card.progress)) * 100) + "%"
            Layout.fillWidth: true
            Layout.preferredHeight: 8

            // Slides to each new `progress` in whole pixels, and only while
            // the bar is on screen (see PixelSlide).
            PixelSlide {
                id: slide
                to: Math.max(0, Math.min(1, card.progress))
                length: track.width
                item: track
                duration: card.slideDuration
            }

            Rectangle {
                anchors.fill: parent
                radius: 4
                color: Theme.withAlpha(card.color, 30 / 255)
            }

            Shadow {
                x: fill.x
                y: fill.y
                width: fill.width
                height: fill.height
                visible: fill.width > 0
                blur: 6
                offsetY: 2
                cornerRadius: fill.radius
                color: card.color
                strength: 80 / 255
            }

            Rectangle {
                id: fill
                objectName: "progressFill"
                width: slide.value
                height: parent.height
                radius: 4
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.withAlpha(card.color, 180 / 255) }
                    GradientStop { position: 1; color: card.color }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10
        // One row per entry; the rows stay while only their values change.
        Repeater {
            model: card.details.length
            DetailRow {
                required property int index
                label: card.details[index].label
                value: card.details[index].value
            }
        }
    }
}
