#include "core/app_clock.h"

#include <QDebug>
#include <algorithm>

#include "core/services.h"

namespace ostrel {

namespace {

// Qt's own choice for a single shot: precise below 2 s, coarse from then on.
constexpr std::chrono::milliseconds kCoarseFrom{2000};

} // namespace

AppClock::AppClock(QObject *parent) : QObject(parent)
{
    m_real.start();
}

AppClock::~AppClock()
{
    for (ClockTimer *timer : std::as_const(m_timers)) {
        timer->stop();
        timer->m_clock = nullptr;
    }
}

AppClock *AppClock::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::clock);
}

std::chrono::milliseconds AppClock::now() const
{
    return std::chrono::milliseconds(m_manual ? m_manualNow : m_real.elapsed() + m_offset);
}

void AppClock::setManual(bool manual)
{
    if (manual == m_manual)
        return;
    if (manual)
        m_manualNow = now().count();
    else
        m_offset = m_manualNow - m_real.elapsed();
    m_manual = manual;
    for (ClockTimer *timer : std::as_const(m_timers))
        timer->followClock();
    emit manualChanged();
}

void AppClock::advance(int ms)
{
    if (!m_manual || ms < 0)
        return;
    const qint64 target = m_manualNow + ms;
    for (;;) {
        // The list is read afresh each time: a timeout may start, stop or delete timers.
        ClockTimer *next = nullptr;
        for (ClockTimer *timer : std::as_const(m_timers)) {
            if (!timer->m_active || timer->m_due > target)
                continue;
            if (!next || timer->m_due < next->m_due || (timer->m_due == next->m_due && timer->m_order < next->m_order))
                next = timer;
        }
        if (!next || !m_manual)
            break;
        m_manualNow = std::max(m_manualNow, next->m_due);
        next->fire();
    }
    if (m_manual)
        m_manualNow = std::max(m_manualNow, target);
}

void AppClock::singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    auto *timer = new ClockTimer(context);
    timer->setClock(this);
    timer->setSingleShot(true);
    timer->setTimerType(delay >= kCoarseFrom ? Qt::CoarseTimer : Qt::PreciseTimer);
    connect(timer, &ClockTimer::timeout, timer, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(delay);
}

void AppClock::singleShot(int ms, QObject *context, const QJSValue &action)
{
    if (!action.isCallable()) {
        qWarning("AppClock.singleShot: the action is not a function");
        return;
    }
    singleShot(std::chrono::milliseconds(std::max(0, ms)), context, [action] {
        const QJSValue result = action.call();
        if (result.isError())
            qWarning().noquote() << "AppClock.singleShot:" << result.toString();
    });
}

ClockTimer::ClockTimer(QObject *parent) : QObject(parent)
{
    connect(&m_real, &QTimer::timeout, this, &ClockTimer::fireReal);
}

ClockTimer::~ClockTimer()
{
    if (m_clock)
        m_clock->m_timers.removeOne(this);
}

void ClockTimer::setClock(AppClock *clock)
{
    if (clock == m_clock)
        return;
    stop();
    if (m_clock)
        m_clock->m_timers.removeOne(this);
    m_clock = clock;
    if (m_clock)
        m_clock->m_timers.append(this);
}

void ClockTimer::start(std::chrono::milliseconds interval)
{
    m_interval = interval;
    start();
}

void ClockTimer::start()
{
    if (!m_clock)
        qFatal("A ClockTimer started without its clock: the owner hands it the app clock first");
    m_active = true;
    m_due = m_clock->now().count() + m_interval.count();
    m_order = ++m_clock->m_sequence;
    if (m_clock->isManual()) {
        m_real.stop();
        return;
    }
    m_real.setSingleShot(m_singleShot);
    m_real.start(m_interval);
}

void ClockTimer::stop()
{
    m_active = false;
    m_real.stop();
}

void ClockTimer::followClock()
{
    if (!m_active)
        return;
    if (m_clock->isManual()) {
        // The due time stands as set at the start (or the last timeout) on
        // this clock's time line; the real timer's own remaining time is
        // rounded (to whole seconds from 20 s on) and would move it.
        m_real.stop();
        return;
    }
    // Back on real time: the first wait takes what was left, later ones the interval.
    m_real.setSingleShot(m_singleShot);
    m_real.start(std::chrono::milliseconds(std::max<qint64>(0, m_due - m_clock->now().count())));
}

void ClockTimer::fire()
{
    if (m_singleShot) {
        m_active = false;
    } else {
        // A zero interval would fire for ever without time moving on.
        m_due += std::max<qint64>(1, m_interval.count());
        m_order = ++m_clock->m_sequence;
    }
    emit timeout();
}

void ClockTimer::fireReal()
{
    if (m_singleShot) {
        m_active = false;
    } else {
        m_due = m_clock->now().count() + m_interval.count();
        if (m_real.intervalAsDuration() != m_interval)
            m_real.start(m_interval);
    }
    emit timeout();
}

} // namespace ostrel
