#include "app/wave_painter.h"

#include <QPainter>

namespace ostrel {

QPainterPath wavePath(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(0, h * 0.6));
    path.quadTo(w * 0.25, h * 0.2, w * 0.5, h * 0.5);
    path.quadTo(w * 0.75, h * 0.8, w, h * 0.4);
    path.lineTo(w, h);
    path.lineTo(0, h);
    path.closeSubpath();
    return path;
}

WavePainter::WavePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void WavePainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void WavePainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(wavePath(size()), m_color);
}

} // namespace ostrel
