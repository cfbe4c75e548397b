/*
 * Queues messages and shows them one at a time, with a pause between them. show() enqueues,
 * showNext() makes the head current and starts the duration timer, and dismiss(), by timeout or by
 * hand, hides it and starts the gap timer that leads back to showNext(). m_showing and the gap
 * timer together tell show() whether it may start a message itself.
 */
#include "ui/snack_bar.h"

#include <QJSEngine>

#include "core/services.h"
#include "style/app_theme.h"
#include "style/contrast.h"
#include "style/theme.h"

namespace ostrel {

SnackBar::SnackBar(AppTheme &theme, AppClock &clock, QObject *parent) : QObject(parent), m_theme(theme)
{
    m_durationTimer.setClock(&clock);
    m_gapTimer.setClock(&clock);
    m_durationTimer.setSingleShot(true);
    m_gapTimer.setSingleShot(true);
    m_gapTimer.setInterval(kGap);
    connect(&m_durationTimer, &ClockTimer::timeout, this, &SnackBar::dismiss);
    connect(&m_gapTimer, &ClockTimer::timeout, this, &SnackBar::showNext);
    // The colours depend on both the current kind and the scheme, so either change announces them.
    connect(this, &SnackBar::currentChanged, this, &SnackBar::colorsChanged);
    connect(&m_theme, &AppTheme::schemeChanged, this, &SnackBar::colorsChanged);
}

SnackBar *SnackBar::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::snackBar);
}

void SnackBar::show(Message message)
{
    // This comes before the action check, so a message with an action and duration 0 first becomes
    // 4000 ms, then 8000. An explicit 4000 is lengthened in the same way.
    if (message.duration <= std::chrono::milliseconds::zero())
        message.duration = kDefaultDuration;
    // Time to reach the button too.
    if (!message.actionText.isEmpty() && message.duration == kDefaultDuration)
        message.duration = kActionDuration;
    m_queue.enqueue(std::move(message));
    emit pendingChanged();
    if (!m_showing && !m_gapTimer.isActive())
        showNext();
}

void SnackBar::triggerAction()
{
    if (!m_showing || m_current.actionId.isEmpty())
        return;
    // Copied first, because a handler of dismiss()'s signal may post a message that replaces
    // m_current.
    const QString id = m_current.actionId;
    dismiss();
    emit actionTriggered(id);
}

void SnackBar::show(const QString &text, Kind kind, int durationMs, Behavior behavior)
{
    show(Message{text, kind, std::chrono::milliseconds(durationMs), behavior});
}

QColor SnackBar::background() const
{
    const ColorScheme scheme = m_theme.scheme();
    switch (m_current.kind) {
    case Info: break;
    case Success: return scheme.primary();
    case BrandSuccess: return QColor::fromRgba(Theme::kBrandEmerald);
    case Error: return scheme.error();
    }
    return scheme.inverseSurface();
}

QColor SnackBar::foreground() const
{
    const ColorScheme scheme = m_theme.scheme();
    if (m_current.kind == Info)
        return scheme.onInverseSurface();
    return QColor::fromRgba(contrast::onColorFor(background().rgba(), scheme.roles()));
}

void SnackBar::dismiss()
{
    if (!m_showing)
        return;
    // m_current is kept, so text() and the colours still describe the old message until showNext()
    // replaces it.
    m_durationTimer.stop();
    m_showing = false;
    emit currentChanged();
    if (!m_queue.isEmpty())
        m_gapTimer.start();
}

void SnackBar::clear()
{
    m_queue.clear();
    m_durationTimer.stop();
    // A gap timer left running would hold back the next message posted.
    m_gapTimer.stop();
    const bool wasShowing = m_showing;
    m_showing = false;
    emit pendingChanged();
    if (wasShowing)
        emit currentChanged();
}

void SnackBar::showNext()
{
    if (m_queue.isEmpty())
        return;
    m_current = m_queue.dequeue();
    m_showing = true;
    emit pendingChanged();
    emit currentChanged();
    m_durationTimer.start(m_current.duration);
}

} // namespace ostrel
