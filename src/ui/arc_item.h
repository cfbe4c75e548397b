/*
 * Declares a QML arc whose four properties share one change signal and one private update step.
 * Setters store a value and ask for a repaint; paint() then reads the stored fields, so nothing is
 * drawn inside a setter.
 */
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// An antialiased circular arc with round caps, inset by half its stroke.
// Angles are in degrees, clockwise from 12 o'clock.
class ArcItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)
    Q_PROPERTY(qreal startAngle READ startAngle WRITE setStartAngle NOTIFY changed)
    Q_PROPERTY(qreal sweepAngle READ sweepAngle WRITE setSweepAngle NOTIFY changed)

public:
    explicit ArcItem(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);
    qreal startAngle() const { return m_startAngle; }
    void setStartAngle(qreal angle);
    qreal sweepAngle() const { return m_sweepAngle; }
    void setSweepAngle(qreal angle);

    void paint(QPainter *painter) override;

signals:
    // Shared by all four properties, so bindings on the other three are evaluated again too.
    void changed();

private:
    // Takes the outcome of a setter's comparison; false means no signal and no repaint.
    void update(bool differs);

    QColor m_color;
    qreal m_strokeWidth = 4;
    qreal m_startAngle = 0;
    qreal m_sweepAngle = 270;
};

} // namespace ostrel
