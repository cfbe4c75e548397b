#include "app/transition_taps.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTouchEvent>

namespace ostrel {

TransitionTaps::~TransitionTaps()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void TransitionTaps::setStack(QQuickItem *stack)
{
    if (m_stack == stack)
        return;
    if (m_stack)
        disconnect(m_stack, nullptr, this, nullptr);
    m_stack = stack;
    if (m_stack) {
        connect(m_stack, &QQuickItem::windowChanged, this, &TransitionTaps::watchWindow);
        watchWindow(m_stack->window());
    } else {
        watchWindow(nullptr);
    }
    emit stackChanged();
}

void TransitionTaps::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool TransitionTaps::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_stack)
        return false;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
    if (!press)
        return false;
    const auto *pointerEvent = static_cast<const QPointerEvent *>(event);
    if (pointerEvent->points().isEmpty())
        return false;
    const QPointF scenePosition = pointerEvent->points().constFirst().scenePosition();
    const bool doubleClick = isSecondPressOfADoubleClick(scenePosition);
    m_lastPress = scenePosition;
    m_sinceLastPress.start();
    // Not busy: the stack filters nothing. Busy: it blocks every press
    // while it filters its children's events; this press goes through when
    // it lands on the screen that comes, the stack blocks the others. (Its
    // release reaches the control the press went to, which then holds the
    // mouse, even when a new transition has begun meanwhile.)
    if (m_stack->property("busy").toBool())
        m_stack->setFiltersChildMouseEvents(doubleClick || !landsOnCurrentScreen(scenePosition));
    return false;
}

bool TransitionTaps::isSecondPressOfADoubleClick(QPointF scenePosition) const
{
    if (!m_sinceLastPress.isValid() || m_sinceLastPress.elapsed() > QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return false;
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    return (scenePosition - m_lastPress).manhattanLength() <= distance;
}

bool TransitionTaps::landsOnCurrentScreen(QPointF scenePosition) const
{
    auto *current = m_stack->property("currentItem").value<QQuickItem *>();
    if (!current || !current->isVisible())
        return false;
    // The screens of the stack are siblings; the one painted last at the
    // point is on top.
    QQuickItem *top = nullptr;
    const QList<QQuickItem *> screens = current->parentItem() ? current->parentItem()->childItems() : QList<QQuickItem *>{current};
    qreal topZ = 0;
    for (QQuickItem *screen : screens) {
        // (A screen that fades in may not show yet: it is the one that comes.)
        if (!screen->isVisible())
            continue;
        if (!screen->contains(screen->mapFromScene(scenePosition)))
            continue;
        // childItems() is in painting order for equal z.
        if (!top || screen->z() >= topZ) {
            top = screen;
            topZ = screen->z();
        }
    }
    return top == current;
}

} // namespace ostrel
