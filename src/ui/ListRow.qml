import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// One row of a list: a leading icon (or any leading item), the title over an
// optional subtitle, and at the end a control of its own, a switch or a
// chevron. The row is one accessible element named by its title and
// described by its subtitle; the texts inside are not read again.
//
// A row without a control of its own is a tap target: it takes the keyboard
// focus and Space, Return or Enter activate it. A row with a control (a
// switch, a drop-down, buttons) leaves the focus to the control; a tap on it
// still counts (a switch row flips its switch). With `clickable` false the
// row only shows. Items declared inside the row go below its line
// (indented to the texts by default).
//
//   ListRow { iconName: "schedule"; title: "Scheduled Scan"; subtitle: "Weekly"; chevron: true
//             onClicked: ... }
//   ListRow { iconName: "usb"; title: "Auto-scan USB"; hasSwitch: true; isOn: ...
//             onSwitched: (on) => ... }
//   ListRow { title: "Theme"; trailing: AppComboBox { ... } }
//   ListRow { title: "Recovery options"; Checklist { ... } }   // below the line
ItemDelegate {
    id: row
    property string title
    property string subtitle

    // The leading item: an icon by name, or any item (`leading`) in its place.
    property string iconName
    property bool iconOutlined: false
    // A switch row's icon is lit while the switch is on.
    property color iconColor: hasSwitch ? (isOn ? Theme.primary : Theme.withAlpha(Theme.onSurfaceVariant, 0.6))
                                        : Theme.onSurfaceVariant
    property Component leading: null

    property color titleColor: Theme.onSurface
    property color subtitleColor: Theme.onSurfaceVariant
    property int titleSize: TextScale.subtitle
    property int titleWeight: Font.Normal
    property int subtitleSize: TextScale.body
    // One line each, cut at the end, instead of wrapping.
    property bool singleLine: false

    property bool clickable: true
    property bool chevron: false
    // A thin line under the row, inset like its content.
    property bool divider: false

    // A switch at the end: it shows `isOn` and asks for a change with `switched`.
    property bool hasSwitch: false
    property bool isOn: false
    property string switchName
    signal switched(bool on)

    // While the row's operation runs, a small spinner takes the trailing control's place.
    property bool busy: false
    property string spinnerName

    property alias trailing: trailingSlot.data
    default property alias below: belowColumn.data
    property real belowIndent: 56
    property real belowSpacing: Spacing.small
    readonly property bool hasBelow: belowColumn.children.length > 0
    readonly property bool hasControl: hasSwitch || trailingSlot.children.length > 0
    // A tap target of its own; a row with a control leaves the focus to it.
    readonly property bool isButton: clickable && !hasControl

    Layout.fillWidth: true
    padding: Spacing.large
    topPadding: Spacing.medium
    bottomPadding: Spacing.medium
    hoverEnabled: clickable
    focusPolicy: isButton ? Qt.StrongFocus : Qt.NoFocus
    // Assistive technology hears a list item (the delegate's own role).
    Accessible.name: title
    Accessible.description: subtitle

    onClicked: {
        if (hasSwitch)
            switched(!isOn)
    }

    background: Item {
        // The style's tint while the row is hovered, focused or held, drawn by
        // InkRipple: the style's own ripple misplaces its ink under the
        // software renderer.
        InkRipple {
            control: row
            inert: !row.clickable
            color: row.Material.rippleColor
        }
        Rectangle {
            visible: row.divider
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Spacing.large
            anchors.rightMargin: Spacing.large
            height: 1
            color: Theme.outlineVariant
        }
    }

    Component {
        id: iconComponent
        Icon {
            name: row.iconName
            outlined: row.iconOutlined
            color: row.iconColor
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.large

            Loader {
                Layout.alignment: Qt.AlignVCenter
                active: row.leading !== null || row.iconName.length > 0
                visible: active
                sourceComponent: row.leading !== null ? row.leading : iconComponent
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: Spacing.tiny
                AppText {
                    objectName: "title"
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    text: row.title
                    color: row.titleColor
                    font.pixelSize: row.titleSize
                    font.weight: row.titleWeight
                    wrapMode: row.singleLine ? Text.NoWrap : Text.Wrap
                    elide: row.singleLine ? Text.ElideRight : Text.ElideNone
                }
                AppText {
                    objectName: "subtitle"
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: row.subtitle
                    color: row.subtitleColor
                    font.pixelSize: row.subtitleSize
                    wrapMode: row.singleLine ? Text.NoWrap : Text.Wrap
                    elide: row.singleLine ? Text.ElideRight : Text.ElideNone
                }
            }
            Row {
                id: trailingSlot
                Layout.alignment: Qt.AlignVCenter
                visible: children.length > 0 && !row.busy
            }
            Loader {
                Layout.alignment: Qt.AlignVCenter
                active: row.hasSwitch
                visible: active && !row.busy
                sourceComponent: AppSwitch {
                    objectName: row.switchName
                    checked: row.isOn
                    padding: 0
                    Material.accent: Theme.primary
                    Accessible.name: row.title
                    onToggled: {
                        row.switched(checked)
                        checked = Qt.binding(() => row.isOn)
                    }
                }
            }
            Loader {
                objectName: row.spinnerName
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                active: row.busy
                visible: active
                sourceComponent: Spinner { strokeWidth: 3 }
            }
            Icon {
                Layout.alignment: Qt.AlignVCenter
                visible: row.chevron
                name: "chevron_right"
                color: Theme.onSurfaceVariant
            }
        }

        ColumnLayout {
            id: belowColumn
            Layout.fillWidth: true
            Layout.leftMargin: row.belowIndent
            Layout.topMargin: row.belowSpacing
            visible: children.length > 0
            spacing: 0
        }
    }
}
