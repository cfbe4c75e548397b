#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The wave's outline in an area of `size`: one closed path of two quadratic
// curves along the top and straight edges down and along the bottom, every
// point a fraction of the area.
QPainterPath wavePath(const QSizeF &size);

// The wave across the bottom of the introduction header, filled with `color`.
// Painted antialiased by QPainter, once per size and colour, so every
// renderer draws the same edge without a multisampled layer.
class WavePainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit WavePainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();

private:
    QColor m_color;
};

} // namespace ostrel
