import QtQuick
import Ostrel

// A row of a security center sheet: a list row inset to line up with the
// sheet's title, its title and subtitle on one line each. Rows only show
// unless `clickable` is set.
ListRow {
    clickable: false
    singleLine: true
    leftPadding: Spacing.xxlarge
    rightPadding: Spacing.large
}
