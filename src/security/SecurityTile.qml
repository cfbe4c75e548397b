import QtQuick
import Ostrel

// One row of a security center section: a list row with the section's badge
// at the front, and optional content below (indented to the text by default).
// Only switch rows answer a tap on the row; the others hold their controls.
//
//   SecurityTile {
//       iconName: "download"; title: "Download my data"; subtitle: "..."
//       trailing: PillButton { ... }
//       Checklist { items: [...] }        // below the row
//   }
ListRow {
    id: tile
    // The space between the row's line and the content below it.
    property real gap: Spacing.small

    iconOutlined: true
    leading: iconName.length > 0 ? badge : null
    clickable: hasSwitch
    // A tap counts on switch rows, without a hover tint: the switch shows where to act.
    hoverEnabled: false
    titleSize: TextScale.bodyLarge
    titleWeight: Font.Medium
    subtitleSize: TextScale.bodySmall
    // The line keeps 4 px above and below itself.
    padding: 0
    topPadding: Spacing.xxsmall
    bottomPadding: hasBelow ? 0 : Spacing.xxsmall
    belowSpacing: Spacing.xxsmall + gap

    Component {
        id: badge
        IconBadge { iconName: tile.iconName; outlined: tile.iconOutlined }
    }
}
