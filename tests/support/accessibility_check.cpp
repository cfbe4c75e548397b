/*
 * Inspects a Qt Quick window and returns readable lists of what is wrong for a screen reader and
 * of visible texts that are not translated. The accessibility check first collects the accessible
 * nodes into a map keyed by the object behind each, then walks the visual items and compares them
 * with that map. The translation check walks the visual items alone, and the name query uses the
 * nodes alone. Accessibility has to be active before nodes are queried, so both functions that
 * need them switch it on first. An empty problem list means that nothing was found.
 */
#include "support/accessibility_check.h"

#include <QAccessible>
#include <QFont>
#include <QHash>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>

namespace ostrel::testing {

namespace {

// The fonts whose glyphs are icons, written as ligature names.
bool isIconFont(const QString &family)
{
    return family == QLatin1String("Material Icons") || family == QLatin1String("Material Icons Outlined");
}

// Everything assistive technology can read from one node: name, description,
// value and the text of a text interface, whitespace collapsed.
QString readable(QAccessibleInterface *node)
{
    QStringList parts{node->text(QAccessible::Name), node->text(QAccessible::Description),
                      node->text(QAccessible::Value)};
    if (QAccessibleTextInterface *text = node->textInterface())
        parts << text->text(0, text->characterCount());
    if (QAccessibleValueInterface *value = node->valueInterface())
        parts << value->currentValue().toString();
    // Callers simplify the text they search for in the same way, so a line break or double space
    // on one side does not spoil the match.
    return parts.join(QLatin1Char('\n')).simplified();
}

// The nodes reachable from the window, by the object behind each, and in
// tree order.
struct Tree
{
    // Nodes with no object behind them get no entry here; they appear only in the ordered list.
    QHash<QObject *, QAccessibleInterface *> byObject;
    QList<QAccessibleInterface *> inOrder;

    void collect(QAccessibleInterface *node, int depth)
    {
        // Nodes without an object escape the duplicate test below, so this limit is what ends a
        // cycle made of them.
        if (depth > 256)
            return;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            if (!child || !child->isValid())
                continue;
            if (QObject *object = child->object()) {
                // An object met before is skipped together with its subtree. The first node found
                // for it stays in the map, and a loop through it ends.
                if (byObject.contains(object))
                    continue;
                byObject.insert(object, child);
            }
            // A node is listed before its children, which gives the list its reading order.
            inOrder << child;
            collect(child, depth + 1);
        }
    }
};

// These are the roles that checkControls requires to have a name.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::MenuItem:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

QString roleName(QAccessible::Role role)
{
    // A value that is not in the enumeration has no key, and the result is then an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Where an item comes from, for the report: its file, type and objectName.
QString describe(const QQuickItem *item)
{
    // An item without a QML context leaves the file name empty. The class name is cut at its first
    // underscore because QML adds a generated suffix there: Foo_QMLTYPE_12 is reported as Foo.
    const QQmlContext *context = qmlContext(item);
    QString where = context ? context->baseUrl().fileName() : QString();
    where += QLatin1Char(' ') + QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    if (!item->objectName().isEmpty())
        where += QLatin1Char('#') + item->objectName();
    return where;
}

// Visibility already takes the parents into account, while opacity is the item's own value. The
// recursive walks cover a transparent parent by stopping at it and not going on to its children.
bool shown(const QQuickItem *item)
{
    return item->isVisible() && item->opacity() > 0;
}

// Controls that speak for what they hold: a text inside one is read as part
// of the control.
bool carriesItsTexts(QAccessible::Role role)
{
    // Tabs and list items are added to the controls: checkControls does not demand a name of them,
    // but a text inside one can still be heard twice.
    return isControl(role) || role == QAccessible::PageTab || role == QAccessible::ListItem;
}

bool isText(QAccessible::Role role)
{
    return role == QAccessible::StaticText || role == QAccessible::Heading;
}

bool shownNode(QAccessibleInterface *node)
{
    // A node with no Quick item behind it cannot be tested for visibility and counts as shown.
    auto *item = qobject_cast<QQuickItem *>(node->object());
    return !item || shown(item);
}

struct Walk
{
    // Must be filled before any check runs. An item that is not a key here counts as out of a
    // reader's reach.
    QHash<QObject *, QAccessibleInterface *> reached;
    QStringList problems;

    // Looks for the nearest reachable node, starting at the item itself and going up through its
    // parents, and requires that node to read the text. A label "Save" that is left out of the
    // tree passes inside a button named "Save file", because containing the text is enough.
    void checkText(QQuickItem *item)
    {
        const QString text = item->property("text").toString().simplified();
        if (text.isEmpty())
            return;
        // For an icon the rule is reversed. Its text is a ligature name that means nothing when
        // spoken, so it has to be absent from the tree.
        if (isIconFont(item->property("font").value<QFont>().family())) {
            if (reached.contains(item))
                problems << QStringLiteral("%1: icon \"%2\" is read out; it must be Accessible.ignored")
                                .arg(describe(item), text);
            return;
        }
        QQuickItem *speaker = item;
        while (speaker && !reached.contains(speaker))
            speaker = speaker->parentItem();
        // Not even a parent is in the tree, so nothing could read the text in its place.
        if (!speaker) {
            problems << QStringLiteral("%1: text \"%2\" is not in the accessibility tree").arg(describe(item), text);
            return;
        }
        QAccessibleInterface *node = reached.value(speaker);
        if (!readable(node).contains(text))
            problems << QStringLiteral("%1: text \"%2\" is not read; the nearest node in the tree is %3 %4 reading \"%5\"")
                            .arg(describe(item), text, roleName(node->role()), describe(speaker), readable(node));
    }

    void visit(QQuickItem *item)
    {
        // Stopping here skips the whole subtree, so texts under a hidden item are not expected in
        // the tree.
        if (!shown(item))
            return;
        // The types are tested by class name because Qt has no public headers for these classes.
        if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput"))
            checkText(item);
        if (item->inherits("QQuickSwipeView"))
            checkPages(item);
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            visit(child);
    }

    // A page may be a plain container without a node of its own, so its shown descendants are
    // searched too; one reachable item among them is enough.
    bool inTree(QQuickItem *item) const
    {
        if (reached.contains(item))
            return true;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (shown(child) && inTree(child))
                return true;
        }
        return false;
    }

    // The pages of a swipe view beside the current one are out of sight; a
    // screen reader must not find them.
    void checkPages(QQuickItem *view)
    {
        const int count = view->property("count").toInt();
        const auto *current = view->property("currentItem").value<QQuickItem *>();
        for (int i = 0; i < count; ++i) {
            QQuickItem *page = nullptr;
            // The method is called by name, as the view is known only as an item here. If the call
            // fails or there is no such page, the pointer stays null and the page is skipped.
            QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, i));
            if (page && page != current && shown(page) && inTree(page))
                problems << QStringLiteral("%1: page %2 is read while page %3 is current")
                                .arg(describe(view))
                                .arg(i)
                                .arg(view->property("currentIndex").toInt());
        }
    }

    // A text inside a control that already reads it is heard twice.
    void checkRepeatedTexts()
    {
        // Starts from the reachable text nodes and climbs their accessible parents, not their
        // visual ones, up to the first that speaks for its contents.
        for (auto it = reached.cbegin(); it != reached.cend(); ++it) {
            auto *item = qobject_cast<QQuickItem *>(it.key());
            if (!item || !shown(item) || !isText(it.value()->role()))
                continue;
            const QString text = it.value()->text(QAccessible::Name).simplified();
            if (text.isEmpty())
                continue;
            for (QAccessibleInterface *owner = it.value()->parent(); owner; owner = owner->parent()) {
                if (!carriesItsTexts(owner->role()))
                    continue;
                // Unlike in readable, the value is left out, so a text that matches only the
                // owner's value is not reported.
                QStringList own{owner->text(QAccessible::Name), owner->text(QAccessible::Description)};
                if (own.join(QLatin1Char('\n')).simplified().contains(text)) {
                    auto *ownerItem = qobject_cast<QQuickItem *>(owner->object());
                    problems << QStringLiteral("%1: text \"%2\" is read again beside %3 %4, which reads it; "
                                               "it must be Accessible.ignored")
                                    .arg(describe(item), text, roleName(owner->role()),
                                         ownerItem ? describe(ownerItem) : QString());
                }
                // Only the nearest such owner is judged; the ones further out are not looked at.
                break;
            }
        }
    }

    // Every stop of the Tab chain is named, so a reader says where focus went.
    void checkTabStops(QQuickItem *root)
    {
        QSet<QQuickItem *> seen;
        // The focus chain is a ring, so the walk ends at the first item met a second time. The set
        // also ends a ring that never comes back to its first item.
        for (QQuickItem *item = root->nextItemInFocusChain(true); item && !seen.contains(item);
             item = item->nextItemInFocusChain(true)) {
            seen.insert(item);
            if (item == root || !shown(item))
                continue;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
            if (!node || node->text(QAccessible::Name).trimmed().isEmpty())
                problems << QStringLiteral("%1: a Tab stop without an accessible name").arg(describe(item));
        }
    }

    void checkControls()
    {
        for (auto it = reached.cbegin(); it != reached.cend(); ++it) {
            auto *item = qobject_cast<QQuickItem *>(it.key());
            if (!item || !shown(item) || !isControl(it.value()->role()))
                continue;
            // The text field inside a combo box shows its value; the box carries the name.
            QAccessibleInterface *owner = it.value()->parent();
            if (owner && owner->role() == QAccessible::ComboBox)
                continue;
            if (it.value()->text(QAccessible::Name).trimmed().isEmpty())
                problems << QStringLiteral("%1: %2 has no accessible name").arg(describe(item), roleName(it.value()->role()));
            // A drop-down says what is chosen, not only what it is for.
            const QString chosen = item->property("displayText").toString().simplified();
            // Items without a displayText property give an empty string and are not checked. The
            // name is not searched: a box named "Band" that shows "5 GHz" has to carry "5 GHz" in
            // its description or value.
            if (it.value()->role() == QAccessible::ComboBox && !chosen.isEmpty()) {
                const QString own = QStringList{it.value()->text(QAccessible::Description),
                                                it.value()->text(QAccessible::Value)}
                                        .join(QLatin1Char('\n'))
                                        .simplified();
                if (!own.contains(chosen))
                    problems << QStringLiteral("%1: drop-down does not tell its value \"%2\"").arg(describe(item), chosen);
            }
        }
    }
};

} // namespace

// Tells Qt Quick that an assistive client is there, as a screen reader that
// connects does: controls then take their accessible roles and names.
void announceClient()
{
    if (!QAccessible::isActive())
        QAccessible::setActive(true);
}

QStringList accessibilityProblems(QQuickWindow *window)
{
    announceClient();
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return {QStringLiteral("the window has no accessible interface")};
    Tree tree;
    tree.collect(root, 0);
    Walk walk;
    // All the checks below rely on this map. Left empty, it would make every visible text that is
    // not an icon count as missing from the tree.
    walk.reached = tree.byObject;
    walk.visit(window->contentItem());
    walk.checkControls();
    walk.checkRepeatedTexts();
    walk.checkTabStops(window->contentItem());
    // The order of a QHash can differ between runs, so the list is sorted to keep reports
    // comparable.
    walk.problems.sort();
    return walk.problems;
}

// Returns what lies outside the translation marks. Depth counts nested marks: with [ and ] as the
// marks, "[a [b] c] d" leaves "d". A closing mark without an opening one keeps the depth at 0, so
// the text after it still counts as outside.
QString unmarkedPart(const QString &text)
{
    QString rest;
    int depth = 0;
    for (const QChar c : text) {
        if (c == kPseudoOpen)
            ++depth;
        else if (c == kPseudoClose)
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            rest += c;
    }
    return rest.simplified();
}

namespace {

void collectUntranslated(QQuickItem *item, QStringList &problems)
{
    // A `verbatim` item shows data, and so does all it holds (the field
    // inside a drop-down of band names).
    if (!shown(item) || item->property("verbatim").toBool())
        return;
    const bool isTextItem =
        item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
    // Icon texts are ligature names and are never translated, so they are passed over.
    if (isTextItem && !isIconFont(item->property("font").value<QFont>().family())) {
        const QString text = item->property("text").toString();
        const QString rest = unmarkedPart(text);
        // Only letters call for translation: "12 %" outside the marks passes, while "12 ms" is
        // reported.
        if (std::any_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isLetter(); }))
            problems << QStringLiteral("%1: text \"%2\" is not translated (\"%3\" is outside the marks)")
                            .arg(describe(item), text.simplified(), rest);
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectUntranslated(child, problems);
}

} // namespace

QStringList untranslatedTexts(QQuickWindow *window)
{
    QStringList problems;
    collectUntranslated(window->contentItem(), problems);
    problems.sort();
    return problems;
}

// Returns the names in tree order and unsorted, so a caller can compare the reading order too. A
// shown node without a name adds an empty string. A window without an accessible interface gives
// an empty list, the same as one with no node of that role.
QStringList accessibleNames(QQuickWindow *window, QAccessible::Role role)
{
    announceClient();
    QStringList names;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return names;
    Tree tree;
    tree.collect(root, 0);
    for (QAccessibleInterface *node : std::as_const(tree.inOrder)) {
        if (node->role() == role && shownNode(node))
            names << node->text(QAccessible::Name);
    }
    return names;
}

} // namespace ostrel::testing
