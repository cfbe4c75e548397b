/*
 * Filters the application's events to give every window the same keyboard behaviour. Enter and
 * Return are resent as Space to the focused button, and Tab focus leads to reveal(), which scrolls
 * the enclosing flickables. Flickables and buttons are recognised by class name and driven through
 * properties, so no private Qt Quick header is needed.
 */
#include "ui/keyboard_support.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace ostrel {

namespace {

// Room kept between a revealed item and the edge of its view.
constexpr qreal kRevealMargin = 8;

bool isActivationKey(const QKeyEvent *key)
{
    // The Enter key of the number pad carries KeypadModifier, so that one is ignored; Ctrl+Enter
    // and the like are left alone.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The focused button of the window the key event goes to, if any.
QQuickItem *focusedButton(QObject *watched)
{
    // The filter sees events for every object; only those sent to a window pass this cast.
    auto *window = qobject_cast<QQuickWindow *>(watched);
    QQuickItem *item = window ? window->activeFocusItem() : nullptr;
    return item && item->isEnabled() && item->inherits("QQuickAbstractButton") ? item : nullptr;
}

} // namespace

void KeyboardSupport::install(QObject *application)
{
    // The application is the parent and so deletes the filter.
    application->installEventFilter(new KeyboardSupport(application));
}

void KeyboardSupport::reveal(QQuickItem *item)
{
    QQuickItem *shown = item;
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        auto *content = view->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF area = shown->mapRectToItem(content, shown->boundingRect())
                                .adjusted(0, -kRevealMargin, 0, kRevealMargin);
        // With a view 100 high at 0 and an area from 142 to 188, the bottom rule gives 88. The top
        // rule comes second, so an area taller than the view shows its top.
        const qreal top = view->property("contentY").toReal();
        const qreal height = view->height();
        qreal wanted = top;
        if (area.bottom() > top + height)
            wanted = area.bottom() - height;
        if (area.top() < wanted)
            wanted = area.top();
        const qreal lowest = view->property("originY").toReal() - view->property("topMargin").toReal();
        const qreal highest = lowest + view->property("topMargin").toReal() + view->property("contentHeight").toReal()
                              + view->property("bottomMargin").toReal() - height;
        // The inner max covers content shorter than the view, where highest falls below lowest.
        wanted = std::max(lowest, std::min(wanted, std::max(lowest, highest)));
        if (!qFuzzyCompare(wanted, top))
            view->setProperty("contentY", wanted);
        // The next flickable out has to show this view, not the item inside it.
        shown = view;
    }
}

bool KeyboardSupport::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isActivationKey(key))
            return false;
        QQuickItem *button = focusedButton(watched);
        if (!button)
            return false;
        // The button answers the same key as Space, with its pressed state,
        // `clicked` and, for a checkable one, `toggled`.
        QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
        // Sent synchronously, so the event can live on the stack. It passes this filter again, but
        // Space is not an activation key, so there is no loop.
        QCoreApplication::sendEvent(watched, &space);
        return true;
    }
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        auto *item = qobject_cast<QQuickItem *>(watched);
        if (item && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            reveal(item);
        return false;
    }
    default:
        return false;
    }
}

} // namespace ostrel
