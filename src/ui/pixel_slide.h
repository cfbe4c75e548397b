#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class QQuickItem;

namespace ostrel {

// A share (0 to 1) that slides to each new `to` over `duration` ms along an
// ease-out (cubic) curve, read as whole pixels of a bar `length` long:
//
//   PixelSlide { id: slide; to: card.progress; length: track.width; item: track; duration: 300 }
//   Rectangle { width: slide.value ... }
//
// It costs what it shows: `value` changes only when the rounded width changes,
// so a step smaller than a pixel costs no frame, and the slide runs on a plain
// timer rather than on Qt Quick's animation clock, which would keep the window
// redrawing every frame of the slide (the whole window each frame under OpenGL)
// whether the bar moved or not. A bar out of sight (`item` scrolled or clipped
// away) jumps to its new width. A change of `length` (a resize) is followed at
// once, as a bar sized by a share does.
class PixelSlide : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(double length READ length WRITE setLength NOTIFY lengthChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    // The item whose visibility on screen decides whether to slide or jump.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // The width to draw, in whole pixels.
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    // Time between two steps of a slide: a frame at 60 Hz.
    static constexpr std::chrono::milliseconds kStepInterval{16};

    explicit PixelSlide(QObject *parent = nullptr);

    double to() const { return m_to; }
    void setTo(double to);
    double length() const { return m_length; }
    void setLength(double length);
    int duration() const { return m_duration; }
    void setDuration(int duration);
    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    int value() const { return m_value; }
    bool isRunning() const { return m_timer.isActive(); }

    // The share shown now.
    double shown() const { return m_shown; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void toChanged();
    void lengthChanged();
    void durationChanged();
    void itemChanged();
    void valueChanged();
    void runningChanged();

private:
    void step();
    void jump();
    void publish();

    double m_to = 0;
    double m_from = 0;
    double m_shown = 0;
    double m_length = 0;
    int m_duration = 300;
    int m_value = 0;
    bool m_complete = false;
    QPointer<QQuickItem> m_item;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace ostrel
