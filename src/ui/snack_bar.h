#pragma once

#include <QColor>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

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
    Q_PROPERTY(QColor background READ background NOTIFY currentChanged)
    Q_PROPERTY(bool hasBackground READ hasBackground NOTIFY currentChanged)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY currentChanged)
    Q_PROPERTY(ostrel::SnackBar::Behavior behavior READ behavior NOTIFY currentChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius NOTIFY currentChanged)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)

public:
    // Floating messages sit above the bottom edge with a margin and rounded
    // corners; fixed ones span the bottom edge.
    enum Behavior { Floating, Fixed };
    Q_ENUM(Behavior)

    static constexpr std::chrono::milliseconds kDefaultDuration{4000};
    // Pause between one message leaving and the next arriving.
    static constexpr std::chrono::milliseconds kGap{250};
    // Corner radius of a floating message unless the sender asks for another.
    static constexpr qreal kDefaultCornerRadius = 8;

    struct Message
    {
        QString text;
        QColor background; // invalid: the host's default (inverse surface)
        std::chrono::milliseconds duration = kDefaultDuration;
        Behavior behavior = Floating;
        qreal cornerRadius = kDefaultCornerRadius; // floating messages only
    };

    // Colours the messages with the theme's roles.
    explicit SnackBar(AppTheme &theme, QObject *parent = nullptr);
    // QML's SnackBar: the one the composition root made (see core/services.h).
    static SnackBar *create(QQmlEngine *engine, QJSEngine *);

    void show(Message message);
    // For QML: durationMs <= 0 means the default of 4 s; cornerRadius < 0 the
    // default radius.
    Q_INVOKABLE void show(const QString &text, const QColor &background = QColor(),
                          int durationMs = 0, ostrel::SnackBar::Behavior behavior = Floating,
                          qreal cornerRadius = -1);
    // Hides the current message now; the next one follows after the gap.
    Q_INVOKABLE void dismiss();
    // Drops the current and every queued message (tests start clean with it).
    Q_INVOKABLE void clear();

    bool isShowing() const { return m_showing; }
    QString text() const { return m_current.text; }
    QColor background() const { return m_current.background; }
    bool hasBackground() const { return m_current.background.isValid(); }
    // The text colour that reads on the current background: the role's
    // on-colour for a colour role, else white or black, whichever reads better.
    QColor foreground() const;
    Behavior behavior() const { return m_current.behavior; }
    qreal cornerRadius() const { return m_current.cornerRadius; }
    int pending() const { return int(m_queue.size()); }

signals:
    void currentChanged();
    void pendingChanged();

private:
    AppTheme &m_theme;
    void showNext();

    QQueue<Message> m_queue;
    Message m_current;
    bool m_showing = false;
    QTimer m_durationTimer;
    QTimer m_gapTimer;
};

} // namespace ostrel
