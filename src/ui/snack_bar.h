#pragma once

#include <QColor>
#include <QObject>
#include <QQueue>
#include <QtQml/qqmlregistration.h>
#include <chrono>

#include "core/app_clock.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel {

class AppTheme;

// The app-wide snack-bar messenger. States and views post messages; they are
// shown one at a time, in order, each for its duration, by the host in the
// root window (drawn above dialogs and sheets). It outlives every screen.
class SnackBar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showing READ isShowing NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(ostrel::SnackBar::Kind kind READ kind NOTIFY currentChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY colorsChanged)
    Q_PROPERTY(ostrel::SnackBar::Behavior behavior READ behavior NOTIFY currentChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    // The current message's action button ("View"), or empty for none.
    Q_PROPERTY(QString actionText READ actionText NOTIFY currentChanged)

public:
    // What a message says, which alone decides its colour: information on the
    // inverse surface, success on the scheme's primary colour or on the brand
    // emerald (where a screen's own success messages use the brand's green),
    // an error on the scheme's error colour.
    enum Kind { Info, Success, BrandSuccess, Error };
    Q_ENUM(Kind)

    // Floating messages sit above the bottom edge with a margin and rounded
    // corners; fixed ones span the bottom edge.
    enum Behavior { Floating, Fixed };
    Q_ENUM(Behavior)

    static constexpr std::chrono::milliseconds kDefaultDuration{4000};
    // Pause between one message leaving and the next arriving.
    static constexpr std::chrono::milliseconds kGap{250};
    // Corner radius of a floating message.
    static constexpr qreal kCornerRadius = 10;

    struct Message
    {
        QString text;
        Kind kind = Info;
        std::chrono::milliseconds duration = kDefaultDuration;
        Behavior behavior = Floating;
        // An action offered beside the text: its button's label, and what the
        // shell hears when it is pressed (actionTriggered). A message with an
        // action stays kActionDuration unless told otherwise.
        QString actionText{};
        QString actionId{};
    };
    static constexpr std::chrono::milliseconds kActionDuration{8000};

    // Colours the messages with the theme's roles; times them on `clock`.
    SnackBar(AppTheme &theme, AppClock &clock, QObject *parent = nullptr);
    // QML's SnackBar: the one the composition root made (see core/services.h).
    static SnackBar *create(QQmlEngine *engine, QJSEngine *);

    void show(Message message);
    // For QML: durationMs <= 0 means the default of 4 s.
    Q_INVOKABLE void show(const QString &text, ostrel::SnackBar::Kind kind = Info, int durationMs = 0,
                          ostrel::SnackBar::Behavior behavior = Floating);
    // Hides the current message now; the next one follows after the gap.
    Q_INVOKABLE void dismiss();
    // Drops the current and every queued message (tests start clean with it).
    Q_INVOKABLE void clear();
    // The current message's action was pressed: actionTriggered, then the message goes.
    Q_INVOKABLE void triggerAction();

    bool isShowing() const { return m_showing; }
    QString text() const { return m_current.text; }
    Kind kind() const { return m_current.kind; }
    // The current message's colour, by its kind, in the theme's current mode.
    QColor background() const;
    // The text colour that reads on the background: the role's on-colour for a
    // colour role, else white or black, whichever reads better.
    QColor foreground() const;
    Behavior behavior() const { return m_current.behavior; }
    QString actionText() const { return m_showing ? m_current.actionText : QString(); }
    qreal cornerRadius() const { return kCornerRadius; }
    int pending() const { return int(m_queue.size()); }

signals:
    void currentChanged();
    void colorsChanged();
    void pendingChanged();
    void actionTriggered(const QString &actionId);

private:
    AppTheme &m_theme;
    void showNext();

    QQueue<Message> m_queue;
    Message m_current;
    bool m_showing = false;
    ClockTimer m_durationTimer;
    ClockTimer m_gapTimer;
};

} // namespace ostrel
