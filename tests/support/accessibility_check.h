#pragma once

#include <QAccessible>
#include <QStringList>

class QQuickWindow;

namespace ostrel::testing {

// What a screen reader would miss or misread in the window as it is now. Walks
// the accessibility tree from the window (what assistive technology reads) and
// the item tree (what a sighted user sees), and reports, one line each:
//  - a visible text whose content is not exposed: neither by its own accessible
//    interface in the tree, nor by the name, description or value of the nearest
//    ancestor that is in the tree (a button hides its children and speaks for
//    them, so it must carry their texts);
//  - an icon-font glyph that is in the tree (it would be read as its ligature,
//    "arrow_back");
//  - a control in the tree without a name, a drop-down that does not tell its
//    current value;
//  - a text in the tree inside a control that reads it already (a tile named
//    and described by its texts): it would be read twice;
//  - a page of a swipe view, other than the current one, with anything in the
//    tree (the pages beside the current one are out of sight);
//  - a stop of the window's Tab chain without a name.
// Tells Qt that an assistive client is there first (a screen reader that
// connects after the window showed must still find the whole tree).
QStringList accessibilityProblems(QQuickWindow *window);

// The marks a pseudo-translation puts around every text of the app
// (tools/pseudo_translation.py).
inline constexpr char16_t kPseudoOpen = u'\u27e6';
inline constexpr char16_t kPseudoClose = u'\u27e7';

// With a pseudo-translation installed: every visible text in the window whose
// letters are not all inside the marks, one line each. Such a text was written
// as a literal instead of going through translation. Texts that are data, not
// the app's words (a network name, a file path, a figure), are exempt: those
// with no letters outside the marks, and those inside an item that says
// `verbatim` (AppText's property, or one declared on the item).
QStringList untranslatedTexts(QQuickWindow *window);

// `text` less every marked part (marks nest when a translated text is put into
// another), whitespace collapsed.
QString unmarkedPart(const QString &text);

// The names of the nodes with this role that assistive technology finds in the
// window now (shown ones only), in tree order.
QStringList accessibleNames(QQuickWindow *window, QAccessible::Role role);

} // namespace ostrel::testing
