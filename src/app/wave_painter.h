#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The wave's outline in an area of `size`: one closed path of two quadratic
// curves along the top and straight edges down and along the bottom, every
// point a fraction of the area.
QPainterPath wavePath(const QSizeF &size);

// Where the introduction header's band ends above the content: the upper edge
// of the wave (filling the band's last `waveHeight` pixels) together with the
// content panel (from `panelTop`, top corners rounded by `panelRadius`), which
// overlaps the wave. All in band coordinates, x from 0 to `width`.
struct BandEdge {
    qreal width = 0;
    qreal bandHeight = 0;
    qreal waveHeight = 0;
    qreal panelTop = 0;
    qreal panelRadius = 0;
};

// The y of the wave's upper edge above x.
qreal waveTopAt(const BandEdge &edge, qreal x);
// The y of the panel's top edge above x (lower in its rounded corners).
qreal panelTopAt(const BandEdge &edge, qreal x);
// The y where the band ends above x: the higher of the wave and the panel.
qreal bandEdgeAt(const BandEdge &edge, qreal x);
// The highest point of that edge: content scrolled above it is hidden.
qreal bandEdgeTop(const BandEdge &edge);
// The part of the band between y = `top` and its edge, as one closed outline
// that follows the edge within a small fraction of a pixel.
QPainterPath bandCapPath(const BandEdge &edge, qreal top);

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

// The band's brand gradient over the strip where content scrolls up under the
// band: drawn above the content panel, it covers whatever lies above the
// band's edge, so scrolled content disappears along the wave and the panel's
// rounded top rather than along a straight line. The item spans the band's
// width and ends at the band's bottom; `edgeTop` tells where it should begin.
// At rest it paints exactly the band that is there anyway.
class BandCapPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The band's gradient colours, from its top-left to its bottom-right corner.
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY shapeChanged)
    Q_PROPERTY(qreal bandHeight READ bandHeight WRITE setBandHeight NOTIFY shapeChanged)
    Q_PROPERTY(qreal waveHeight READ waveHeight WRITE setWaveHeight NOTIFY shapeChanged)
    Q_PROPERTY(qreal panelTop READ panelTop WRITE setPanelTop NOTIFY shapeChanged)
    Q_PROPERTY(qreal panelRadius READ panelRadius WRITE setPanelRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal edgeTop READ edgeTop NOTIFY shapeChanged)

public:
    explicit BandCapPainter(QQuickItem *parent = nullptr);

    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    qreal bandHeight() const { return m_edge.bandHeight; }
    void setBandHeight(qreal value) { setValue(m_edge.bandHeight, value); }
    qreal waveHeight() const { return m_edge.waveHeight; }
    void setWaveHeight(qreal value) { setValue(m_edge.waveHeight, value); }
    qreal panelTop() const { return m_edge.panelTop; }
    void setPanelTop(qreal value) { setValue(m_edge.panelTop, value); }
    qreal panelRadius() const { return m_edge.panelRadius; }
    void setPanelRadius(qreal value) { setValue(m_edge.panelRadius, value); }
    qreal edgeTop() const;

    void paint(QPainter *painter) override;

signals:
    void shapeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setValue(qreal &field, qreal value);
    BandEdge edge() const;

    QVariantList m_colors;
    BandEdge m_edge;
};

} // namespace ostrel
