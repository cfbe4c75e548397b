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

    // Both tables below list the roles in the order of `Role`.
    function size(role: int): int {
        const sizes = [display, headlineLarge, headline, titleLarge, title, titleSmall,
                       subtitle, bodyLarge, body, bodySmall, caption, overline]
        return sizes[role] ?? body
    }

    function weight(role: int): int {
        const weights = [Font.Bold, Font.Bold, Font.Bold, Font.Normal, Font.Normal, Font.Bold,
                         Font.Normal, Font.Normal, Font.Normal, Font.Normal, Font.Normal, Font.Normal]
        return weights[role] ?? Font.Normal
    }
}
