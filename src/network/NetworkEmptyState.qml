import QtQuick
import QtQuick.Layouts
import Ostrel

// A centred notice for an empty list: an icon in a light emerald circle, a
// bold title and a hint.
ColumnLayout {
    id: notice
    required property string iconName
    required property string title
    required property string hint

    spacing: 0
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 96
        implicitHeight: 96
        radius: 48
        color: Theme.withAlpha(Theme.brandEmerald, 20 / 255)
        Icon { anchors.centerIn: parent; name: notice.iconName; size: 48; color: Theme.brandEmerald }
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: Spacing.large
        text: notice.title
        heading: true
        role: TextScale.TitleSmall
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: Spacing.small
        text: notice.hint
        color: Theme.outline
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
