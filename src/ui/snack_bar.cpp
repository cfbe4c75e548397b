#include "ui/snack_bar.h"

#include <QJSEngine>

#include "core/services.h"
#include "style/app_theme.h"
#include "style/contrast.h"

namespace ostrel {

SnackBar::SnackBar(AppTheme &theme, QObject *parent) : QObject(parent), m_theme(theme)
{
    m_durationTimer.setSingleShot(true);
    m_gapTimer.setSingleShot(true);
    m_gapTimer.setInterval(kGap);
    connect(&m_durationTimer, &QTimer::timeout, this, &SnackBar::dismiss);
    connect(&m_gapTimer, &QTimer::timeout, this, &SnackBar::showNext);
}

SnackBar *SnackBar::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::snackBar);
}

void SnackBar::show(Message message)
{
    if (message.duration <= std::chrono::milliseconds::zero())
        message.duration = kDefaultDuration;
    m_queue.enqueue(std::move(message));
    emit pendingChanged();
    if (!m_showing && !m_gapTimer.isActive())
        showNext();
}

void SnackBar::show(const QString &text, const QColor &background, int durationMs, Behavior behavior,
                    qreal cornerRadius)
{
    show(Message{text, background, std::chrono::milliseconds(durationMs), behavior,
                 cornerRadius < 0 ? kDefaultCornerRadius : cornerRadius});
}

QColor SnackBar::foreground() const
{
    const ColorScheme scheme = m_theme.scheme();
    if (!hasBackground())
        return scheme.onInverseSurface();
    return QColor::fromRgba(contrast::onColorFor(m_current.background.rgba(), scheme.roles()));
}

void SnackBar::dismiss()
{
    if (!m_showing)
        return;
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
