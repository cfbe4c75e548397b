pragma Singleton
import QtQuick
import Ostrel

// The one place where colours live: the scheme roles of the current theme mode
// (AppTheme animates them when the mode changes) and the fixed brand and
// palette colours, which do not change with the mode.
QtObject {
    id: theme

    readonly property bool dark: AppTheme.dark

    // Scheme roles of the current mode.
    readonly property color primary: AppTheme.scheme.primary
    readonly property alias onPrimary: contentRoles.primaryContent
    readonly property color primaryContainer: AppTheme.scheme.primaryContainer
    readonly property alias onPrimaryContainer: contentRoles.primaryContainerContent
    readonly property color secondary: AppTheme.scheme.secondary
    readonly property alias onSecondary: contentRoles.secondaryContent
    readonly property color secondaryContainer: AppTheme.scheme.secondaryContainer
    readonly property alias onSecondaryContainer: contentRoles.secondaryContainerContent
    readonly property color tertiary: AppTheme.scheme.tertiary
    readonly property alias onTertiary: contentRoles.tertiaryContent
    readonly property color tertiaryContainer: AppTheme.scheme.tertiaryContainer
    readonly property alias onTertiaryContainer: contentRoles.tertiaryContainerContent
    readonly property color error: AppTheme.scheme.error
    readonly property alias onError: contentRoles.errorContent
    readonly property color errorContainer: AppTheme.scheme.errorContainer
    readonly property alias onErrorContainer: contentRoles.errorContainerContent
    readonly property color surface: AppTheme.scheme.surface
    readonly property alias onSurface: contentRoles.surfaceContent
    readonly property color surfaceVariant: AppTheme.scheme.surfaceVariant
    readonly property alias onSurfaceVariant: contentRoles.surfaceVariantContent
    readonly property color surfaceContainerLow: AppTheme.scheme.surfaceContainerLow
    readonly property color surfaceContainer: AppTheme.scheme.surfaceContainer
    readonly property color surfaceContainerHigh: AppTheme.scheme.surfaceContainerHigh
    readonly property color surfaceContainerHighest: AppTheme.scheme.surfaceContainerHighest
    readonly property color inverseSurface: AppTheme.scheme.inverseSurface
    readonly property alias onInverseSurface: contentRoles.inverseSurfaceContent
    readonly property color outline: AppTheme.scheme.outline
    readonly property color outlineVariant: AppTheme.scheme.outlineVariant
    readonly property color shadow: AppTheme.scheme.shadow
    readonly property color scaffoldBackground: AppTheme.scheme.scaffoldBackground

    // A property named onX beside a property X loses its binding (QML takes
    // "onX: ..." for a handler of X's change signal), so the colours drawn on
    // top of a role are bound here under other names and aliased above.
    readonly property QtObject contentRolesHolder: QtObject {
        id: contentRoles
        readonly property color primaryContent: AppTheme.scheme.onPrimary
        readonly property color primaryContainerContent: AppTheme.scheme.onPrimaryContainer
        readonly property color secondaryContent: AppTheme.scheme.onSecondary
        readonly property color secondaryContainerContent: AppTheme.scheme.onSecondaryContainer
        readonly property color tertiaryContent: AppTheme.scheme.onTertiary
        readonly property color tertiaryContainerContent: AppTheme.scheme.onTertiaryContainer
        readonly property color errorContent: AppTheme.scheme.onError
        readonly property color errorContainerContent: AppTheme.scheme.onErrorContainer
        readonly property color surfaceContent: AppTheme.scheme.onSurface
        readonly property color surfaceVariantContent: AppTheme.scheme.onSurfaceVariant
        readonly property color inverseSurfaceContent: AppTheme.scheme.onInverseSurface
    }

    // Brand colours: the header band gradient runs through these three.
    readonly property color brandEmerald: "#059669"
    readonly property color brandGreen: "#10B981"
    readonly property color brandTeal: "#14B8A6"
    readonly property var brandGradient: [brandEmerald, brandGreen, brandTeal]

    // Further fixed palette colours used by cards and charts.
    readonly property color teal600: "#0D9488"
    readonly property color emerald700: "#047857"
    readonly property color emerald800: "#065F46"
    readonly property color cyan600: "#0891B2"
    // Material palette colours of the performance charts and cards.
    readonly property color materialOrange: "#FF9800"
    readonly property color materialRed: "#F44336"
    readonly property color materialBlue: "#2196F3"
    readonly property color materialPurple: "#9C27B0"
    readonly property color materialTeal: "#009688"
    readonly property color grey300: "#E0E0E0"
    readonly property color grey500: "#9E9E9E"
    readonly property color green500: "#4CAF50"
    readonly property color orange50: "#FFF3E0"
    readonly property color orange500: "#FF9800"
    readonly property color red50: "#FFEBEE"
    readonly property color red400: "#EF5350"
    readonly property color red500: "#F44336"
    readonly property color red600: "#E53935"
    readonly property color grey400: "#BDBDBD"
    readonly property color grey600: "#757575"
    readonly property color grey50: "#FAFAFA"
    readonly property color grey700: "#616161"

    readonly property color white: "#FFFFFF"
    readonly property color black: "#000000"
    readonly property color transparent: "transparent"

    // White or black at an opacity, for the translucent overlays on brand colours.
    function whiteAlpha(alpha: real): color { return Qt.rgba(1, 1, 1, alpha) }
    function blackAlpha(alpha: real): color { return Qt.rgba(0, 0, 0, alpha) }
    function withAlpha(base: color, alpha: real): color { return Qt.rgba(base.r, base.g, base.b, alpha) }
}
