/*
 * Paints a line chart, a ring gauge and a multi-line graph as Qt Quick items. Setters store a
 * value, drop the cached glow where it depends on that value, and ask for a repaint. The shared
 * base lets the repaint through only while the item is exposed; otherwise it remembers the debt
 * and asks again from a signal the window sends each frame. Painting works out its geometry from
 * the stored values and the current size, with the same functions that serve the public geometry
 * getters.
 */
#include "performance/chart_items.h"

#include <QJSValue>
#include <QLinearGradient>
#include <QConicalGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSequentialIterable>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/exposure.h"

namespace ostrel::performance {

namespace {

// Alphas here are on Qt's scale of 0 to 255; widths and radii are in the item's own units.
constexpr int kGridAlpha = 30;
constexpr int kGridDivisions = 4;
constexpr double kGridLineWidth = 1.0;

// Line chart.
constexpr int kFillTopAlpha = 100;
constexpr int kFillMiddleAlpha = 40;
constexpr int kFillBottomAlpha = 5;
constexpr int kGraphGlowAlpha = 60;
constexpr double kGraphGlowWidth = 6.0;
constexpr double kGraphLineWidth = 2.5;
constexpr double kDotRingRadius = 4.0;
constexpr double kDotRadius = 3.0;

// Gauge.
constexpr int kTrackAlpha = 25;
constexpr int kArcStartAlpha = 180;
constexpr int kGaugeGlowAlpha = 40;
// 12 o'clock in Qt's angles (degrees counter-clockwise from 3 o'clock).
constexpr double kTwelveOClockDegrees = 90.0;
constexpr double kFullTurnDegrees = 360.0;

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// The paint device's ratio comes first, since that is the surface being drawn on. The window's
// ratio is the fallback, and 1.0 serves an item that is in no window.
qreal devicePixelRatioOf(const QQuickItem *item, const QPainter *painter)
{
    if (painter->device())
        return painter->device()->devicePixelRatio();
    return item->window() ? item->window()->effectiveDevicePixelRatio() : 1.0;
}

// Reads one series handed over from QML. A QJSValue is unwrapped first, because the type tests
// after it must see the content and not the wrapper.
QList<double> toRealList(const QVariant &value)
{
    QVariant plain = value;
    if (plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    QList<double> out;
    if (plain.metaType() == QMetaType::fromType<QList<double>>())
        return plain.value<QList<double>>();
    // A value that is not a sequence gives an empty list, so its series keeps its place and the
    // colours of the others do not shift.
    if (!plain.canConvert<QSequentialIterable>())
        return out;
    const auto iterable = plain.value<QSequentialIterable>();
    out.reserve(iterable.size());
    for (const QVariant &item : iterable)
        out.append(item.toDouble());
    return out;
}

} // namespace

QPainterPath createSmoothPath(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    // Each cubic adds three elements and moveTo one, so n points need 3n - 2.
    path.reserve(int(points.size()) * 3);
    path.moveTo(points.first());
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF &from = points[i];
        const QPointF &to = points[i + 1];
        const double mid = (from.x() + to.x()) / 2.0;
        // From (0, 80) to (10, 20) the control points are (5, 80) and (5, 20): the curve leaves
        // and arrives level and passes through (5, 50).
        path.cubicTo(QPointF(mid, from.y()), QPointF(mid, to.y()), to);
    }
    return path;
}

void drawChartGrid(QPainter *painter, const QSizeF &size, const QColor &color, bool verticalLines)
{
    QPen pen(withAlpha(color, kGridAlpha), kGridLineWidth);
    painter->setPen(pen);
    const double width = size.width();
    const double height = size.height();
    // The first and last lines are centred on the edges, so only half of their width lies within
    // the canvas.
    for (int k = 0; k <= kGridDivisions; ++k) {
        const double y = height * k / kGridDivisions;
        painter->drawLine(QPointF(0, y), QPointF(width, y));
    }
    if (!verticalLines)
        return;
    for (int k = 0; k <= kGridDivisions; ++k) {
        const double x = width * k / kGridDivisions;
        painter->drawLine(QPointF(x, 0), QPointF(x, height));
    }
}

QList<QPointF> chartPoints(const QList<double> &values, double maxValue, const QSizeF &size, bool clampToCanvas)
{
    QList<QPointF> points;
    const qsizetype count = values.size();
    points.reserve(count);
    const double width = size.width();
    const double height = size.height();
    // One value has no step to spread by: it sits in the middle.
    const double step = count > 1 ? width / double(count - 1) : 0.0;
    for (qsizetype i = 0; i < count; ++i) {
        // Five values on a width of 200 have a step of 50 and sit at x = 0, 50, 100, 150 and 200.
        const double x = count > 1 ? step * double(i) : width / 2.0;
        // A scale of zero or less cannot be divided by; the values then all sit on the bottom
        // edge.
        const double share = maxValue > 0.0 ? values[i] / maxValue : 0.0;
        // Painter y grows downwards, hence the subtraction. At height 200 and maxValue 100, a
        // value of 75 gives y = 50, and 120 gives y = -40, which clamping brings to 0.
        double y = height - share * height;
        if (clampToCanvas)
            y = std::clamp(y, 0.0, height);
        points.append(QPointF(x, y));
    }
    return points;
}

// ------------------------------------------------------------------- ChartItem

ChartItem::ChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // A parent given here already places the item in its window; the scene
    // change of that reaches only QQuickItem's own itemChange.
    watchWindow(window());
}

void ChartItem::paint(QPainter *painter)
{
    // The count is atomic because a threaded render loop paints on the render thread while
    // paintCount() may be read on another.
    ++m_paintCount;
    paintChart(painter);
}

QSGNode *ChartItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    // Out of sight: keep the last picture (or none yet) until the chart shows.
    if (!ostrel::isExposedInWindow(this)) {
        // This call uses up the pending update request, so the flag is what records that a picture
        // is still owed.
        m_deferred = true;
        return oldNode;
    }
    m_deferred = false;
    return QQuickPaintedItem::updatePaintNode(oldNode, data);
}

void ChartItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The window is null when the item leaves its scene; watchWindow() then only drops the old
    // connection.
    watchWindow(value.window);
}

void ChartItem::watchWindow(QQuickWindow *window)
{
    // Only one window may be watched at a time, or the old one's frames would go on calling
    // paintIfExposed(). On the first call the connection is empty and disconnecting it does
    // nothing.
    disconnect(m_syncWatch);
    m_deferred = false;
    // Each frame, once the layout is done and before the scene graph takes the
    // changes: a chart that has come into view paints in that same frame.
    // (Direct: under a threaded render loop this runs on the render thread
    // while the GUI thread waits, as updatePaintNode does.)
    if (window)
        m_syncWatch = connect(window, &QQuickWindow::beforeSynchronizing, this,
                              &ChartItem::paintIfExposed, Qt::DirectConnection);
}

void ChartItem::paintIfExposed()
{
    // The flag is tested first, so a chart that owes nothing skips the exposure test on each
    // frame.
    if (m_deferred && ostrel::isExposedInWindow(this)) {
        // Cleared before asking, so later frames do not ask again; updatePaintNode() sets it anew
        // if the chart is hidden by then.
        m_deferred = false;
        update();
    }
}

// ---------------------------------------------------------------- LineChartItem

LineChartItem::LineChartItem(QQuickItem *parent) : ChartItem(parent)
{
    setAntialiasing(true);
}

// For changes that alter the glow's shape or colour. The grid and ring colours are not part of the
// glow, so their setters call update() alone and keep the cached layer.
void LineChartItem::changed()
{
    m_glow.invalidate();
    update();
}

void LineChartItem::setValues(const QList<double> &values)
{
    // Equal data causes neither a repaint nor a signal. Otherwise the signal comes last, so its
    // handlers already read the new values.
    if (values == m_values)
        return;
    m_values = values;
    changed();
    emit dataChanged();
}

void LineChartItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
    emit colorChanged();
}

void LineChartItem::setMaxValue(double maxValue)
{
    if (maxValue == m_maxValue)
        return;
    m_maxValue = maxValue;
    changed();
    emit maxValueChanged();
}

void LineChartItem::setGridColor(const QColor &color)
{
    if (color == m_gridColor)
        return;
    m_gridColor = color;
    update();
    emit gridColorChanged();
}

void LineChartItem::setDotRingColor(const QColor &color)
{
    if (color == m_dotRingColor)
        return;
    m_dotRingColor = color;
    update();
    emit dotRingColorChanged();
}

void LineChartItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    ChartItem::geometryChange(newGeometry, oldGeometry);
    // A new size moves the points, but a mere change of position leaves the glow usable, as it is
    // rendered in item coordinates.
    if (newGeometry.size() != oldGeometry.size())
        m_glow.invalidate();
}

QList<QPointF> LineChartItem::points() const
{
    return chartPoints(m_values, m_maxValue, size(), true);
}

// Builds the line and the closed area below it. `points` must not be empty, since first() is read;
// the callers return early in that case.
void LineChartItem::buildPaths(const QList<QPointF> &points, QPainterPath &line, QPainterPath &fill) const
{
    const double width = this->width();
    const double height = this->height();
    // One or two points are joined by straight segments, and the fill starts at the bottom left
    // corner. A single value half way up a 200 by 100 canvas gives the triangle (0, 100), (100,
    // 50), (200, 100); its line is a bare start point, so only the dot marks the value.
    if (points.size() < 3) {
        line = QPainterPath(points.first());
        fill = QPainterPath(QPointF(0, height));
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i > 0)
                line.lineTo(points[i]);
            fill.lineTo(points[i]);
        }
    } else {
        line = createSmoothPath(points);
        fill = line;
    }
    fill.lineTo(width, height);
    // The smooth path starts at the first point, not in the corner. Without this step, closing it
    // would cut diagonally from the bottom right corner up to that point.
    if (points.size() >= 3)
        fill.lineTo(0, height);
    fill.closeSubpath();
}

QPainterPath LineChartItem::linePath() const
{
    const QList<QPointF> pts = points();
    if (pts.isEmpty())
        return {};
    QPainterPath line, fill;
    buildPaths(pts, line, fill);
    return line;
}

QPainterPath LineChartItem::fillPath() const
{
    const QList<QPointF> pts = points();
    if (pts.isEmpty())
        return {};
    QPainterPath line, fill;
    buildPaths(pts, line, fill);
    return fill;
}

QList<QPointF> LineChartItem::dotCentres() const
{
    const QList<QPointF> pts = points();
    // With 12 points the last dots start at index 7; with three the difference is negative and is
    // raised to 0, so all three are returned.
    return pts.mid(std::max<qsizetype>(pts.size() - kDotCount, 0));
}

void LineChartItem::paintChart(QPainter *painter)
{
    // An empty series leaves the item blank, without even a grid, and this check also meets the
    // precondition of buildPaths().
    if (m_values.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QSizeF canvas = size();
    // Painted from back to front: grid, fill, glow, line, dots. Changing the order changes what
    // covers what.
    drawChartGrid(painter, canvas, m_gridColor, true);

    const QList<QPointF> pts = points();
    QPainterPath line, fill;
    buildPaths(pts, line, fill);

    // The gradient spans the whole canvas and not the height of the line, so a given height has
    // the same shade whatever the data: alpha 100 at the top edge, 40 half way down, 5 at the
    // bottom.
    QLinearGradient shade(0, 0, 0, canvas.height());
    shade.setColorAt(0.0, withAlpha(m_color, kFillTopAlpha));
    shade.setColorAt(0.5, withAlpha(m_color, kFillMiddleAlpha));
    shade.setColorAt(1.0, withAlpha(m_color, kFillBottomAlpha));
    painter->fillPath(fill, shade);

    const qreal ratio = devicePixelRatioOf(this, painter);
    // The layer is rendered for one pixel ratio, so a change of ratio, as on moving to another
    // screen, calls for a new one just as invalidation does.
    if (!m_glow.isValid() || ratio != m_glowRatio) {
        m_glowRatio = ratio;
        const QPen glowPen(Qt::black, kGraphGlowWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        m_glow.render(line, glowPen, withAlpha(m_color, kGraphGlowAlpha), kGlowSigma,
                      QRectF(QPointF(0, 0), canvas), ratio);
    }
    m_glow.draw(painter);

    painter->strokePath(line, QPen(m_color, kGraphLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The pen set by drawChartGrid() is still active here and would outline the dots.
    painter->setPen(Qt::NoPen);
    for (qsizetype i = std::max<qsizetype>(pts.size() - kDotCount, 0); i < pts.size(); ++i) {
        // A disc of radius 3 over one of radius 4 leaves a ring one unit wide.
        painter->setBrush(m_dotRingColor);
        painter->drawEllipse(pts[i], kDotRingRadius, kDotRingRadius);
        painter->setBrush(m_color);
        painter->drawEllipse(pts[i], kDotRadius, kDotRadius);
    }
}

// -------------------------------------------------------- CircularGaugeItem

CircularGaugeItem::CircularGaugeItem(QQuickItem *parent) : ChartItem(parent)
{
    setAntialiasing(true);
}

// Progress, colour and bleed all affect the glow, so each of the three setters goes through here.
void CircularGaugeItem::changed()
{
    m_glow.invalidate();
    update();
}

void CircularGaugeItem::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    // Stored as given, so progress() returns the caller's number; the limit of 0 to 1 is applied
    // in valueArcPath().
    m_progress = progress;
    changed();
    emit progressChanged();
}

void CircularGaugeItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
    emit colorChanged();
}

void CircularGaugeItem::setBleed(double bleed)
{
    if (bleed == m_bleed)
        return;
    m_bleed = bleed;
    changed();
    emit bleedChanged();
}

void CircularGaugeItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    ChartItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        m_glow.invalidate();
}

QRectF CircularGaugeItem::canvas() const
{
    // An item 120 wide with a bleed of 10 has a canvas from x = 10 to 110, and radius() is then
    // 100 / 2 - 8 = 42.
    return QRectF(QPointF(0, 0), size()).adjusted(m_bleed, m_bleed, -m_bleed, -m_bleed);
}

QPointF CircularGaugeItem::centre() const
{
    return canvas().center();
}

// The inset of 8 leaves room for half the glow pen (7) and half the stroke (5) inside the canvas
// width. The result is zero or negative for a very small item, so callers check it before drawing.
double CircularGaugeItem::radius() const
{
    // The width alone decides.
    return canvas().width() / 2.0 - kInset;
}

QPainterPath CircularGaugeItem::valueArcPath() const
{
    // A progress of 0.25 sweeps 90 degrees, from 12 to 3 o'clock; 1.7 is held at one full turn.
    const double sweep = std::clamp(m_progress, 0.0, 1.0) * kFullTurnDegrees;
    if (sweep <= 0.0 || radius() <= 0.0)
        return {};
    const double r = radius();
    const QRectF square(centre() - QPointF(r, r), QSizeF(2 * r, 2 * r));
    QPainterPath arc;
    // Without this move, arcTo() would first draw a straight line from the path's origin to the
    // start of the arc.
    arc.arcMoveTo(square, kTwelveOClockDegrees);
    // Qt's positive angles turn counter-clockwise; the gauge fills clockwise.
    arc.arcTo(square, kTwelveOClockDegrees, -sweep);
    return arc;
}

void CircularGaugeItem::paintChart(QPainter *painter)
{
    const double r = radius();
    if (r <= 0.0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withAlpha(m_color, kTrackAlpha), kStrokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawEllipse(c, r, r);

    const QPainterPath arc = valueArcPath();
    // At progress 0 the faint track is the whole picture, and a glow still cached from before is
    // not drawn.
    if (arc.isEmpty())
        return;

    // The sweep runs clockwise from 12 o'clock: faint at its start, full by
    // half way round. Qt's conical gradient runs counter-clockwise from its
    // start angle, so the stops are mirrored (position p here is 1 - p there).
    QConicalGradient sweep(c, kTwelveOClockDegrees);
    // A quarter of the way round the dial is position 0.75 here, midway between the last two
    // stops: for an opaque colour the alpha there is about 218.
    sweep.setColorAt(0.0, m_color);
    sweep.setColorAt(0.5, m_color);
    sweep.setColorAt(1.0, withAlpha(m_color, kArcStartAlpha));
    painter->strokePath(arc, QPen(QBrush(sweep), kStrokeWidth, Qt::SolidLine, Qt::RoundCap));

    const qreal ratio = devicePixelRatioOf(this, painter);
    if (!m_glow.isValid() || ratio != m_glowRatio) {
        m_glowRatio = ratio;
        const QPen glowPen(Qt::black, kGlowWidth, Qt::SolidLine, Qt::RoundCap);
        m_glow.render(arc, glowPen, withAlpha(m_color, kGaugeGlowAlpha), kGlowSigma, canvas(), ratio);
    }
    m_glow.draw(painter);
}

// ------------------------------------------------------- MultiLineGraphItem

MultiLineGraphItem::MultiLineGraphItem(QQuickItem *parent) : ChartItem(parent)
{
    setAntialiasing(true);
}

// Each series is wrapped as a QList<double>, the type toRealList() returns directly, so a list
// read here can be set again unchanged.
QVariantList MultiLineGraphItem::dataSets() const
{
    QVariantList out;
    for (const QList<double> &series : m_series)
        out.append(QVariant::fromValue(series));
    return out;
}

// The entries become plain numbers before setSeries() compares them, so a new script array with
// the same content causes no repaint.
void MultiLineGraphItem::setDataSets(const QVariantList &dataSets)
{
    std::vector<QList<double>> series;
    series.reserve(size_t(dataSets.size()));
    for (const QVariant &entry : dataSets)
        series.push_back(toRealList(entry));
    setSeries(std::move(series));
}

void MultiLineGraphItem::setSeries(std::vector<QList<double>> series)
{
    if (series == m_series)
        return;
    // Taken by value and moved in, so the lists built by setDataSets() are not copied again.
    m_series = std::move(series);
    update();
    emit dataSetsChanged();
}

void MultiLineGraphItem::setSeriesColors(std::vector<QColor> colors)
{
    if (colors == m_colors)
        return;
    m_colors = std::move(colors);
    // Colours are looked up while painting and nothing is cached from them, so a repaint is
    // enough.
    update();
    emit colorsChanged();
}

void MultiLineGraphItem::setGridColor(const QColor &color)
{
    if (color == m_gridColor)
        return;
    m_gridColor = color;
    update();
    emit gridColorChanged();
}

QColor MultiLineGraphItem::seriesColor(int index) const
{
    // Also keeps the remainder below from dividing by zero.
    if (m_colors.empty())
        return {};
    // With three colours, series 4 takes colour 1.
    return m_colors[size_t(index) % m_colors.size()];
}

QList<QPainterPath> MultiLineGraphItem::seriesPaths() const
{
    QList<QPainterPath> paths;
    paths.reserve(qsizetype(m_series.size()));
    // Values beyond the scale keep their true position: at height 200, a value of 110 lies at y =
    // -20, above the top edge.
    for (const QList<double> &series : m_series)
        paths.append(createSmoothPath(chartPoints(series, kScaleMax, size(), false)));
    return paths;
}

void MultiLineGraphItem::paintChart(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    drawChartGrid(painter, size(), m_gridColor, false);
    // The grid is already drawn at this point, so a graph without colours still shows it.
    if (m_colors.empty())
        return;
    const QList<QPainterPath> paths = seriesPaths();
    for (qsizetype s = 0; s < paths.size(); ++s) {
        // True for an empty series and also for a single value, whose path is only a start point.
        // The index still advances, so the series after it keep their colours.
        if (paths[s].isEmpty())
            continue;
        painter->strokePath(paths[s], QPen(seriesColor(int(s)), kLineWidth, Qt::SolidLine, Qt::RoundCap));
    }
}

} // namespace ostrel::performance
