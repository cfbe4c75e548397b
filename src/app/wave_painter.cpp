/*
 * Draws a wave and a band whose lower edge is the higher of that wave and a rounded panel. The
 * free functions give the edge's y at an x; one shared walk samples it, and both the band's
 * highest point and its filled outline come from that walk. The items hold the colours and
 * measures, and each setter stores a changed value before it signals and asks for a repaint.
 */
#include "app/wave_painter.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

namespace {
// The edge is followed in steps of this many pixels; between steps the wave
// strays from a straight line by less than a thousandth of a pixel.
constexpr qreal kEdgeStep = 1.0;
} // namespace

// The polynomials are the curves of wavePath multiplied out, so a change to its fractions must be
// made here too. With bandHeight 200 and waveHeight 40, a quarter of the way across gives t = 0.5,
// fraction 0.375 and y = 160 + 15 = 175.
qreal waveTopAt(const BandEdge &edge, qreal x)
{
    // Each half of the wave is a quadratic curve whose control point lies
    // halfway across it, so x runs linearly with the curve's parameter.
    const qreal half = edge.width / 2;
    const qreal h = edge.waveHeight;
    qreal fraction = 0;
    // Without width there is no curve to follow; this also keeps the divisions below from dividing
    // by zero.
    if (half <= 0) {
        fraction = 0.6;
    } else if (x <= half) {
        const qreal t = std::clamp(x / half, 0.0, 1.0);
        fraction = 0.6 - 0.8 * t + 0.7 * t * t;
    } else {
        const qreal t = std::clamp((x - half) / half, 0.0, 1.0);
        fraction = 0.5 + 0.6 * t - 0.7 * t * t;
    }
    return edge.bandHeight - h + h * fraction;
}

qreal panelTopAt(const BandEdge &edge, qreal x)
{
    const qreal r = std::min(edge.panelRadius, edge.width / 2);
    const qreal fromSide = std::min(x, edge.width - x);
    if (r <= 0 || fromSide >= r)
        return edge.panelTop;
    // Circle equation of the corner: with r = 20 and x = 8, dx is 12 and the root 16, so the edge
    // lies 4 below panelTop.
    const qreal dx = r - std::max(fromSide, 0.0);
    return edge.panelTop + r - std::sqrt(std::max(r * r - dx * dx, 0.0));
}

qreal bandEdgeAt(const BandEdge &edge, qreal x)
{
    return std::min(waveTopAt(edge, x), panelTopAt(edge, x));
}

namespace {
// Visits the edge from left to right: every step, and exactly where the wave
// and the panel cross (the edge turns sharply there).
template <typename Visit>
void forEachEdgePoint(const BandEdge &edge, Visit visit)
{
    const auto gap = [&edge](qreal x) { return waveTopAt(edge, x) - panelTopAt(edge, x); };
    const int steps = std::max(1, int(std::ceil(edge.width / kEdgeStep)));
    qreal previous = 0;
    for (int i = 0; i <= steps; ++i) {
        const qreal x = edge.width * i / steps;
        // A change of sign means that the wave and the panel swapped places within this step.
        // Halving keeps low on the left side of the crossing, and 30 rounds narrow a step of one
        // pixel to about a billionth.
        if (i > 0 && (gap(previous) < 0) != (gap(x) < 0)) {
            qreal low = previous;
            qreal high = x;
            for (int halving = 0; halving < 30; ++halving) {
                const qreal middle = (low + high) / 2;
                ((gap(middle) < 0) == (gap(low) < 0) ? low : high) = middle;
            }
            visit(low, bandEdgeAt(edge, low));
        }
        visit(x, bandEdgeAt(edge, x));
        previous = x;
    }
}
} // namespace

qreal bandEdgeTop(const BandEdge &edge)
{
    qreal top = bandEdgeAt(edge, 0);
    forEachEdgePoint(edge, [&top](qreal, qreal y) { top = std::min(top, y); });
    return top;
}

QPainterPath bandCapPath(const BandEdge &edge, qreal top)
{
    QPolygonF outline;
    // Prepending turns the left-to-right walk round: the outline runs along the top to the right,
    // then back along the edge to the left, without crossing itself.
    forEachEdgePoint(edge, [&outline](qreal x, qreal y) { outline.prepend(QPointF(x, y)); });
    outline.prepend(QPointF(edge.width, top));
    outline.prepend(QPointF(0, top));
    QPainterPath path;
    path.addPolygon(outline);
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

BandCapPainter::BandCapPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BandCapPainter::setColors(const QVariantList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    emit shapeChanged();
    update();
}

void BandCapPainter::setValue(qreal &field, qreal value)
{
    // The comparison is relative, so against a stored 0 even a tiny value counts as a change.
    if (qFuzzyCompare(field, value))
        return;
    field = value;
    emit shapeChanged();
    update();
}

BandEdge BandCapPainter::edge() const
{
    // The width comes from the item at each call; the one in m_edge is never set.
    BandEdge edge = m_edge;
    edge.width = width();
    return edge;
}

qreal BandCapPainter::edgeTop() const
{
    return bandEdgeTop(edge());
}

void BandCapPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width shapes the edge; a new height just moves the painted section, so it needs a
    // repaint but no signal.
    if (newGeometry.width() != oldGeometry.width())
        emit shapeChanged();
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void BandCapPainter::paint(QPainter *painter)
{
    const BandEdge band = edge();
    if (band.width <= 0 || m_colors.isEmpty())
        return;
    // The item ends at the band's bottom; paint in band coordinates.
    const qreal offset = band.bandHeight - height();
    // With a band of 200 and an item 60 high, offset is 140 and band y 140 lands on the item's
    // top. The gradient still spans the whole band, whatever the item's height.
    painter->translate(0, -offset);
    QLinearGradient gradient(QPointF(0, 0), QPointF(band.width, band.bandHeight));
    const qsizetype last = m_colors.size() - 1;
    // Stops are spread evenly, three colours at 0, 0.5 and 1; a single colour sits at 0, which
    // avoids dividing by zero.
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(last > 0 ? qreal(i) / qreal(last) : 0.0, m_colors.at(i).value<QColor>());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(bandCapPath(band, offset), gradient);
}

} // namespace ostrel
