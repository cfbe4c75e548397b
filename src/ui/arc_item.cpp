/*
 * Stores the arc's colour, stroke and angles and repaints only on a real change. Each setter
 * compares, stores, then passes the result to update(), which signals and schedules paint().
 */
#include "ui/arc_item.h"

#include <QPainter>

namespace ostrel {

ArcItem::ArcItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ArcItem::update(bool differs)
{
    if (!differs)
        return;
    emit changed();
    // Qualified because the bool overload hides the base class's update().
    QQuickPaintedItem::update();
}

void ArcItem::setColor(const QColor &color)
{
    // Compared before the assignment, which would make the two equal.
    const bool differs = color != m_color;
    m_color = color;
    update(differs);
}

void ArcItem::setStrokeWidth(qreal width)
{
    const bool differs = !qFuzzyCompare(width, m_strokeWidth);
    m_strokeWidth = width;
    update(differs);
}

void ArcItem::setStartAngle(qreal angle)
{
    const bool differs = !qFuzzyCompare(angle, m_startAngle);
    m_startAngle = angle;
    update(differs);
}

void ArcItem::setSweepAngle(qreal angle)
{
    const bool differs = !qFuzzyCompare(angle, m_sweepAngle);
    m_sweepAngle = angle;
    update(differs);
}

void ArcItem::paint(QPainter *painter)
{
    // The pen straddles its path, so a 40-pixel box with stroke 4 is drawn on one 36 wide.
    const qreal inset = m_strokeWidth / 2;
    const QRectF box = boundingRect().adjusted(inset, inset, -inset, -inset);
    if (box.isEmpty())
        return;
    QPen pen(m_color, m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    // QPainter counts in 1/16 degree, counter-clockwise from 3 o'clock.
    painter->drawArc(box, int((90 - m_startAngle) * 16), int(-m_sweepAngle * 16));
}

} // namespace ostrel
