/*
 * Moves a shown share towards its target and publishes it as whole pixels. setTo() either jumps or
 * starts the timer, whose step() works from elapsed time, so late ticks do not stretch the slide.
 * All paths end in publish(), which signals only a changed pixel value.
 */
#include "ui/pixel_slide.h"

#include <QQuickItem>
#include <cmath>

#include "ui/exposure.h"

namespace ostrel {

namespace {

// Fast start, gentle landing (Easing.OutCubic).
double easeOutCubic(double t)
{
    // Halfway in time, 1 - 0.5 cubed gives 0.875 of the distance.
    const double rest = 1.0 - t;
    return 1.0 - rest * rest * rest;
}

} // namespace

PixelSlide::PixelSlide(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(kStepInterval);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PixelSlide::step);
}

void PixelSlide::componentComplete()
{
    // Until this is set, setTo() jumps, so initial bindings do not animate.
    m_complete = true;
    jump();
}

void PixelSlide::setTo(double to)
{
    if (to == m_to)
        return;
    m_to = to;
    emit toChanged();
    // Slide only what can be seen move: on screen, and at least a pixel.
    const bool moves = std::lround(m_shown * m_length) != std::lround(m_to * m_length);
    if (!m_complete || m_duration <= 0 || !moves || !isExposedInWindow(m_item)) {
        jump();
        return;
    }
    // A new target in mid-slide starts from the share now shown, so the bar does not leap.
    m_from = m_shown;
    m_clock.start();
    if (!m_timer.isActive()) {
        m_timer.start();
        emit runningChanged();
    }
}

void PixelSlide::setLength(double length)
{
    if (length == m_length)
        return;
    m_length = length;
    emit lengthChanged();
    publish();
}

void PixelSlide::setDuration(int duration)
{
    if (duration == m_duration)
        return;
    m_duration = duration;
    emit durationChanged();
}

void PixelSlide::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    m_item = item;
    emit itemChanged();
}

void PixelSlide::step()
{
    const double t = double(m_clock.elapsed()) / double(m_duration);
    if (t >= 1.0) {
        jump();
        return;
    }
    m_shown = m_from + (m_to - m_from) * easeOutCubic(t);
    publish();
}

void PixelSlide::jump()
{
    // Takes the exact target, leaving no rounding from the curve.
    m_shown = m_to;
    if (m_timer.isActive()) {
        m_timer.stop();
        emit runningChanged();
    }
    publish();
}

void PixelSlide::publish()
{
    const int value = int(std::lround(m_shown * m_length));
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace ostrel
