pragma Singleton
import QtQuick

// The app's type scale: one size per role a text plays, so the same kind of
// text is the same size on every screen. `AppText` takes a `role`; controls
// that draw their own text (fields, labels of Qt Quick Controls, text areas)
// take the size by the same name, e.g. `font.pixelSize: TextScale.body`.
// The largest roles carry their weight (every text of them is bold); the
// others leave the weight to the caller, since their uses differ.
QtObject {
    enum Role {
        Display,
        HeadlineLarge,
        Headline,
        TitleLarge,
        Title,
        TitleSmall,
        Subtitle,
        BodyLarge,
        Body,
        BodySmall,
        Caption,
        Overline
    }

    // The brand on the splash screen.
    readonly property int display: 32
    // The greeting on the home header and a card's one big figure.
    readonly property int headlineLarge: 28
    // Page headlines in the header band, the brand on the introduction, card figures.
    readonly property int headline: 24
    // Titles of sheets, dialogs and pages whose header sits in the content.
    readonly property int titleLarge: 22
    // Titles in a header bar.
    readonly property int title: 20
    // The brand in the home header and the title of an empty state.
    readonly property int titleSmall: 18
    // Card and section titles, list row titles and the text typed into fields.
    readonly property int subtitle: 16
    // Lead paragraphs and the titles of prominent tiles.
    readonly property int bodyLarge: 15
    // Running text and values.
    readonly property int body: 14
    // The secondary line under a title.
    readonly property int bodySmall: 13
    // Hints, chips, badges, errors and small notes.
    readonly property int caption: 12
    // The smallest labels: axis ends, stat labels, tags and the tagline.
    readonly property int overline: 11

    function size(role: int): int {
        switch (role) {
        case TextScale.Display: return display
        case TextScale.HeadlineLarge: return headlineLarge
        case TextScale.Headline: return headline
        case TextScale.TitleLarge: return titleLarge
        case TextScale.Title: return title
        case TextScale.TitleSmall: return titleSmall
        case TextScale.Subtitle: return subtitle
        case TextScale.BodyLarge: return bodyLarge
        case TextScale.BodySmall: return bodySmall
        case TextScale.Caption: return caption
        case TextScale.Overline: return overline
        default: return body
        }
    }

    function weight(role: int): int {
        switch (role) {
        case TextScale.Display:
        case TextScale.HeadlineLarge:
        case TextScale.Headline:
        case TextScale.TitleSmall:
            return Font.Bold
        default:
            return Font.Normal
        }
    }
}
