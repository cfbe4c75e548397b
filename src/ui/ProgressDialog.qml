import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// A non-dismissible dialog with a spinner and a message. Tap outside and
// Escape do nothing; the flow that opened it closes this very dialog.
AppDialog {
    id: dialog
    dismissible: false

    contentItem: RowLayout {
        spacing: Spacing.xlarge
        Spinner {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            strokeWidth: 3
            color: Theme.primary
            running: dialog.visible
        }
        Label {
            Layout.fillWidth: true
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextScale.bodyLarge
            color: Theme.onSurface
        }
    }
}
