/*
 * Gives a text input an accessible interface that reads bullets until the text is revealed. The
 * constructor registers a factory, which builds a PasswordInputAccessible when a client asks for
 * the item's interface. That object keeps no copy of the text: its text queries go through
 * accessibleText(), which picks bullets or characters by the revealed flag. Changes of text or of
 * that flag end in announceTextChange(), which compares against the last announced string and
 * tells active clients the old and new versions.
 */
#include "ui/password_input.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickWindow>
#include <private/qquickaccessibleattached_p.h>
#include <private/qquickitem_p.h>

namespace ostrel {

QString maskedSecret(const QString &secret)
{
    // One bullet per UTF-16 unit keeps the lengths equal, so cursor and selection offsets fit both
    // strings. A character stored as a surrogate pair gives two bullets.
    return QString(secret.size(), PasswordInput::kMaskCharacter);
}

namespace {

// The accessible side of a PasswordInput: what screen readers and UI
// automation get, on every platform bridge (AT-SPI, UI Automation).
class PasswordInputAccessible : public QAccessibleObject, public QAccessibleTextInterface
{
public:
    explicit PasswordInputAccessible(PasswordInput *input)
        : QAccessibleObject(input)
    {
    }

    // The static cast holds because the factory creates this interface only for an object that
    // passed qobject_cast to PasswordInput.
    PasswordInput *input() const { return static_cast<PasswordInput *>(object()); }

    QWindow *window() const override { return input()->window(); }

    // The nearest ancestor that is itself on the accessibility tree, or the
    // window: the same parent Qt Quick's own items report.
    QAccessibleInterface *parent() const override
    {
        QQuickWindow *itemWindow = input()->window();
        QQuickItem *root = itemWindow ? itemWindow->contentItem() : nullptr;
        QQuickItem *ancestor = input()->parentItem();
        // Items not marked accessible are skipped, since clients would not find them on the tree.
        // The walk stops at the content item, which the window stands for.
        while (ancestor && ancestor != root && !QQuickItemPrivate::get(ancestor)->isAccessible)
            ancestor = ancestor->parentItem();
        if (!ancestor)
            return nullptr;
        if (ancestor == root)
            return itemWindow ? QAccessible::queryAccessibleInterface(itemWindow) : nullptr;
        return QAccessible::queryAccessibleInterface(ancestor);
    }

    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    // Built afresh from the item on every call, so there is no cached state to keep in step.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        PasswordInput *item = input();
        const QWindow *itemWindow = item->window();
        state.invisible = !itemWindow || !itemWindow->isVisible() || !item->isVisible()
                          || qFuzzyIsNull(item->opacity());
        state.disabled = !item->isEnabled();
        state.focusable = item->isEnabled();
        state.focused = item->hasActiveFocus();
        state.editable = !item->isReadOnly();
        state.readOnly = item->isReadOnly();
        state.passwordEdit = true;
        // Selecting works in both modes; it exposes only offsets, and text read through them is
        // still masked.
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text which) const override
    {
        switch (which) {
        case QAccessible::Name:
            return input()->accessibleName();
        case QAccessible::Value:
            // Goes through the masking function, never straight to the item's text.
            return input()->accessibleText();
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        PasswordInput *item = input();
        if (!item->window())
            return {};
        const QPointF topLeft = item->mapToGlobal(QPointF(0, 0));
        // Rounds outward to whole pixels, so the reported rectangle covers the item entirely.
        return QRectF(topLeft, QSizeF(item->width(), item->height())).toAlignedRect();
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Clients reach the text methods through this cast; the base class does not know that this
        // object implements them.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleObject::interface_cast(type);
    }

    // QAccessibleTextInterface: offsets are UTF-16 positions, which the bullets
    // share with the hidden text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // There is at most one selection, with index 0. Any other index, or no selection, leaves
        // both offsets at 0.
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = input()->selectionStart();
            *endOffset = input()->selectionEnd();
        }
    }
    int selectionCount() const override
    {
        // Equal ends mean a bare cursor, which does not count as a selection.
        return input()->selectionStart() != input()->selectionEnd() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { input()->select(startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            input()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            input()->select(startOffset, endOffset);
    }
    int cursorPosition() const override { return input()->cursorPosition(); }
    void setCursorPosition(int position) override { input()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = input()->accessibleText();
        // Offsets are clamped rather than refused, and a negative end means the end of the text.
        // For six hidden characters, (2, -1) gives four bullets, while (4, 2) has its end raised
        // to 4 and gives an empty string.
        startOffset = qBound(0, startOffset, int(shown.size()));
        endOffset = endOffset < 0 ? int(shown.size()) : qBound(startOffset, endOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    // Counts the real text, which is as long as its bullets, so the result holds in both modes.
    int characterCount() const override { return int(input()->text().size()); }

    // Characters one by one; a single line is its own line, paragraph and
    // sentence, and a hidden text has no words, so every larger unit is the
    // whole text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return unitAround(offset, boundary, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        // The larger units span the whole text, so nothing comes before them.
        if (boundary != QAccessible::CharBoundary) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // The special offsets are resolved before subtracting; otherwise -1, the end, would turn
        // into -2, the cursor. From offset 0 the result is -1, which unitAround() reads as the
        // end, where there is no character, so the answer is empty.
        return unitAround(resolvedOffset(offset) - 1, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        if (boundary != QAccessible::CharBoundary) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // Resolved first here too: -1 plus 1 would otherwise name the first character. Past the
        // last character the answer is empty.
        return unitAround(resolvedOffset(offset) + 1, boundary, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        PasswordInput *item = input();
        if (!item->window())
            return {};
        const QRectF local = item->positionToRectangle(offset);
        const QRectF next = item->positionToRectangle(offset + 1);
        const QPointF topLeft = item->mapToGlobal(local.topLeft());
        // The width is the distance to the next cursor position, and at least 1 so that the
        // rectangle never comes out empty in that direction.
        return QRectF(topLeft, QSizeF(qMax<qreal>(next.x() - local.x(), 1), local.height())).toAlignedRect();
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        PasswordInput *item = input();
        if (!item->window())
            return -1;
        const qreal x = item->mapFromGlobal(QPointF(point)).x();
        const int count = characterCount();
        // Finds the first character whose right edge lies beyond the point. With right edges at
        // 10, 20 and 30, x = 14 gives offset 1. A point left of the text gives 0, and one past the
        // last edge gives -1.
        for (int offset = 0; offset < count; ++offset) {
            if (x < item->positionToRectangle(offset + 1).x())
                return offset;
        }
        return -1;
    }

    void scrollToSubstring(int, int) override {}

private:
    // -1 stands for the end of the text and -2 for the cursor.
    int resolvedOffset(int offset) const
    {
        if (offset == -1)
            return characterCount();
        if (offset == -2)
            return cursorPosition();
        return offset;
    }

    QString unitAround(int offset, QAccessible::TextBoundaryType boundary, int *startOffset, int *endOffset) const
    {
        const QString shown = input()->accessibleText();
        const int length = int(shown.size());
        offset = resolvedOffset(offset);
        *startOffset = *endOffset = -1;
        // Offsets outside the text leave both ends at -1 with an empty string. The length itself
        // is let through, as it is a valid cursor position.
        if (offset < 0 || offset > length || shown.isEmpty())
            return {};
        if (boundary == QAccessible::CharBoundary) {
            // The end position has no character after it.
            if (offset == length)
                return {};
            *startOffset = offset;
            *endOffset = offset + 1;
            return shown.mid(offset, 1);
        }
        *startOffset = 0;
        *endOffset = length;
        return shown;
    }

public:

    // Reports no formatting: an empty range at the offset and no attributes.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
};

QAccessibleInterface *passwordInputFactory(const QString &className, QObject *object)
{
    // Asked for every class of an object's hierarchy, most derived first, so
    // this answers before Qt Quick's factory (which answers for QQuickItem).
    if (className == QLatin1String(PasswordInput::staticMetaObject.className())) {
        if (auto *input = qobject_cast<PasswordInput *>(object))
            return new PasswordInputAccessible(input);
    }
    // Null lets the other factories be asked.
    return nullptr;
}

// The initialiser of a static local runs once, so the factory is registered once however many
// inputs are created.
void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(passwordInputFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

PasswordInput::PasswordInput(QQuickItem *parent)
    : QQuickTextInput(parent)
{
    // Before anything can ask for this item's interface.
    installAccessibleFactory();
    // Matches the initial m_revealed of false; setRevealed() returns early on an unchanged value
    // and would not set it.
    setEchoMode(QQuickTextInput::Password);
    setPasswordCharacter(QString(kMaskCharacter));
    // An accessible attachment with no role of its own puts the item on the
    // accessibility tree and makes focus events name it; the text input's own
    // text-change events, which carry the typed characters, are only sent for
    // an attachment with the EditableText role, so they stay silent.
    qmlAttachedPropertiesObject<QQuickAccessibleAttached>(this, true);
    connect(this, &QQuickTextInput::textChanged, this, &PasswordInput::announceTextChange);
}

void PasswordInput::setAccessibleName(const QString &name)
{
    if (name == m_accessibleName)
        return;
    m_accessibleName = name;
    emit accessibleNameChanged();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void PasswordInput::setRevealed(bool revealed)
{
    if (revealed == m_revealed)
        return;
    // Set before the announcement, because accessibleText() reads the flag to choose between
    // bullets and characters.
    m_revealed = revealed;
    setEchoMode(revealed ? QQuickTextInput::Normal : QQuickTextInput::Password);
    emit revealedChanged();
    announceTextChange();
}

QString PasswordInput::accessibleText() const
{
    return m_revealed ? text() : maskedSecret(text());
}

void PasswordInput::keyPressEvent(QKeyEvent *event)
{
    // Nothing of a secret goes to the clipboard, shown or not.
    if (event == QKeySequence::Copy || event == QKeySequence::Cut) {
        // Accepting the event keeps it from travelling on to parent items.
        event->accept();
        return;
    }
    QQuickTextInput::keyPressEvent(event);
}

void PasswordInput::announceTextChange()
{
    // Compares what clients can read, not the text itself. Changing "abc" to "abd" while hidden is
    // three bullets both times and sends nothing; a fourth character sends three bullets as old
    // text and four as new.
    const QString shown = accessibleText();
    if (shown == m_announcedText)
        return;
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, m_announcedText, shown);
        QAccessible::updateAccessibility(&event);
    }
    // Stored even when no client is active, so that a later event starts from the right old text.
    m_announcedText = shown;
}

} // namespace ostrel
