#pragma once

#include <QElapsedTimer>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

class ClockTimer;

// The one clock every timed wait of the app runs on: the snack bar's
// duration, the scan simulation's steps, the security center's waits, the
// performance sampling, the simulated Wi-Fi scan, the splash screen's time.
// The app's clock runs on real time, through Qt's timers, with the durations
// and precision each caller asks for. A test makes the clock manual: time
// then stands still until advance() moves it, and the waits that fall due
// fire in the order of their due time, each seeing now() at its own due
// time. Animations are not on this clock.
class AppClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool manual READ isManual WRITE setManual NOTIFY manualChanged)

public:
    // No default constructor: Qt 6.4 would make QML's singleton with it rather
    // than take the composition root's one from create().
    explicit AppClock(QObject *parent);
    ~AppClock() override;
    AppClock(const AppClock &) = delete;
    AppClock &operator=(const AppClock &) = delete;
    // QML's AppClock: the one the composition root made (see core/services.h).
    static AppClock *create(QQmlEngine *engine, QJSEngine *);

    // Time since the clock was made: real time, or the time advanced by hand.
    std::chrono::milliseconds now() const;

    bool isManual() const { return m_manual; }
    // Switches between real time and time moved by hand; a running wait keeps
    // the time it has left.
    void setManual(bool manual);
    // Moves manual time forward by `ms`, firing every wait that falls due on
    // the way, those started by the waits themselves too. Ignored on real
    // time and for a negative step.
    Q_INVOKABLE void advance(int ms);
    void advance(std::chrono::milliseconds step) { advance(int(step.count())); }

    // Runs `action` once after `delay`, unless `context` is gone by then; as
    // QTimer::singleShot on real time (precise below 2 s, coarse from then on).
    void singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> action);
    // The same for QML: calls the function `action` once after `ms`, unless
    // `context` is gone by then.
    Q_INVOKABLE void singleShot(int ms, QObject *context, const QJSValue &action);

signals:
    void manualChanged();

private:
    friend class ClockTimer;

    QElapsedTimer m_real;
    // now() = real elapsed time + m_offset while real; m_manualNow while manual.
    qint64 m_offset = 0;
    qint64 m_manualNow = 0;
    bool m_manual = false;
    quint64 m_sequence = 0;
    // Every timer that runs on this clock, running or not.
    QList<ClockTimer *> m_timers;
};

// A timer on an AppClock, in QTimer's shape: single shot or repeating, with
// its timeout signal. It must be given its clock before it starts.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void setClock(AppClock *clock);
    AppClock *clock() const { return m_clock; }
    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    // How precise a real-time wait is (QTimer's types); coarse by default, as QTimer.
    void setTimerType(Qt::TimerType type) { m_real.setTimerType(type); }

    // (Re)starts the timer with its interval, or with `interval` from now on.
    void start();
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isActive() const { return m_active; }

signals:
    void timeout();

private:
    friend class AppClock;

    // When the clock switches to manual time or back.
    void followClock();
    // Manual time reached the due time.
    void fire();
    void fireReal();

    AppClock *m_clock = nullptr;
    QTimer m_real;
    std::chrono::milliseconds m_interval{0};
    bool m_singleShot = false;
    bool m_active = false;
    qint64 m_due = 0;
    quint64 m_order = 0;
};

} // namespace ostrel
