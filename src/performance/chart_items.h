#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <vector>

#include "performance/glow_layer.h"

namespace ostrel::performance {

// A path through the points that is horizontal at every point and changes
// height halfway between neighbours: one cubic segment per pair of neighbours,
// both control points at the midpoint's x, the first at the height of the left
// point and the second at the height of the right one.
QPainterPath createSmoothPath(const QList<QPointF> &points);

// Draws the faint chart grid: five horizontal lines at quarters of the height
// and, when asked, five vertical ones at quarters of the width.
void drawChartGrid(QPainter *painter, const QSizeF &size, const QColor &color, bool verticalLines);

// Where one series' values sit on a canvas: evenly spread from x = 0 to the
// width (a single value in the middle), y from the bottom edge (0) to the top
// edge (`maxValue`), clamped to the canvas when asked.
QList<QPointF> chartPoints(const QList<double> &values, double maxValue, const QSizeF &size, bool clampToCanvas);

// What the three charts share: they paint only what can be seen. A chart out
// of sight (scrolled away in its list, clipped by a panel) keeps its last
// picture when its data changes and paints the current data once it comes into
// view, so a screen whose charts change twice a second rasterises only the
// charts on screen. paintCount() counts the pictures painted (tests, benchmarks).
class ChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ChartItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) final;
    int paintCount() const { return m_paintCount.load(); }

protected:
    // Draws the chart at the item's current size.
    virtual void paintChart(QPainter *painter) = 0;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watchWindow(QQuickWindow *window);
    void paintIfExposed();

    std::atomic<int> m_paintCount{0};
    // A change not painted because the chart was out of sight. Read and written
    // during the scene graph's synchronisation only.
    bool m_deferred = false;
    QMetaObject::Connection m_syncWatch;
};

// Line chart of one series: the grid, a three-stop vertical fill under the
// line, a blurred glow, the line itself and dots on the last five points.
// It repaints only when its data, colours, scale or size change.
// The charts name their base with its namespace: Qt 6.4's QML type registration
// looks the base up by the name written here, and without the namespace the
// charts' QML types lose their Item base (qmllint then rejects anchors, width...).
class LineChartItem : public ostrel::performance::ChartItem
{
    Q_OBJECT
    QML_ELEMENT
    // The values to plot, oldest first. (Deliberately takes the name of the
    // item's child list: a chart has no children.)
    Q_PROPERTY(QList<double> data READ values WRITE setValues NOTIFY dataChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The value drawn at the top edge.
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)
    // The ring around each of the last dots.
    Q_PROPERTY(QColor dotRingColor READ dotRingColor WRITE setDotRingColor NOTIFY dotRingColorChanged)

public:
    static constexpr int kDotCount = 5;
    static constexpr double kGlowSigma = 4.0;

    explicit LineChartItem(QQuickItem *parent = nullptr);

    const QList<double> &values() const { return m_values; }
    void setValues(const QList<double> &values);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double maxValue);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    QColor dotRingColor() const { return m_dotRingColor; }
    void setDotRingColor(const QColor &color);

    // The geometry painted at the item's current size.
    QList<QPointF> points() const;
    QPainterPath linePath() const;
    QPainterPath fillPath() const;
    QList<QPointF> dotCentres() const;

    void paintChart(QPainter *painter) override;

signals:
    void dataChanged();
    void colorChanged();
    void maxValueChanged();
    void gridColorChanged();
    void dotRingColorChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void buildPaths(const QList<QPointF> &points, QPainterPath &line, QPainterPath &fill) const;
    void changed();

    QList<double> m_values;
    QColor m_color = Qt::black;
    double m_maxValue = 100;
    QColor m_gridColor = QColor(0x9E, 0x9E, 0x9E);
    QColor m_dotRingColor = Qt::white;
    GlowLayer m_glow;
    qreal m_glowRatio = 0;
};

// Ring gauge: a faint full track and, from 12 o'clock clockwise, a value arc
// shaded by a sweep gradient over a blurred glow. The arcs sit in the canvas,
// the item less `bleed` on every side; the glow may spread into the bleed.
class CircularGaugeItem : public ostrel::performance::ChartItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double bleed READ bleed WRITE setBleed NOTIFY bleedChanged)

public:
    static constexpr double kStrokeWidth = 10.0;
    static constexpr double kGlowWidth = 14.0;
    static constexpr double kGlowSigma = 6.0;
    static constexpr double kInset = 8.0;

    explicit CircularGaugeItem(QQuickItem *parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double bleed() const { return m_bleed; }
    void setBleed(double bleed);

    // The canvas (item less bleed), the arcs' centre and radius, and the value
    // arc's path (empty at progress 0).
    QRectF canvas() const;
    QPointF centre() const;
    double radius() const;
    QPainterPath valueArcPath() const;

    void paintChart(QPainter *painter) override;

signals:
    void progressChanged();
    void colorChanged();
    void bleedChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void changed();

    double m_progress = 0;
    QColor m_color = Qt::black;
    double m_bleed = 0;
    GlowLayer m_glow;
    qreal m_glowRatio = 0;
};

// Several smooth lines over a common 0 to 100 scale, later series over earlier
// ones, coloured cyclically from `colors`. Values are not clamped.
class MultiLineGraphItem : public ostrel::performance::ChartItem
{
    Q_OBJECT
    QML_ELEMENT
    // A list of series, each a list of numbers.
    Q_PROPERTY(QVariantList dataSets READ dataSets WRITE setDataSets NOTIFY dataSetsChanged)
    // Colours of the series, used cyclically; with none, no series is drawn.
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)

public:
    static constexpr double kScaleMax = 100.0;
    static constexpr double kLineWidth = 2.0;

    explicit MultiLineGraphItem(QQuickItem *parent = nullptr);

    QVariantList dataSets() const;
    void setDataSets(const QVariantList &dataSets);
    QList<QColor> colors() const { return {m_colors.cbegin(), m_colors.cend()}; }
    void setColors(const QList<QColor> &colors) { setSeriesColors({colors.cbegin(), colors.cend()}); }
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);

    void setSeries(std::vector<QList<double>> series);
    void setSeriesColors(std::vector<QColor> colors);
    // One path per series at the item's current size (empty for an empty series).
    QList<QPainterPath> seriesPaths() const;
    // The colour series `index` is drawn in.
    QColor seriesColor(int index) const;

    void paintChart(QPainter *painter) override;

signals:
    void dataSetsChanged();
    void colorsChanged();
    void gridColorChanged();

private:
    std::vector<QList<double>> m_series;
    std::vector<QColor> m_colors;
    QColor m_gridColor = QColor(0x9E, 0x9E, 0x9E);
};

} // namespace ostrel::performance
