#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "performance/chart_items.h"

using namespace ostrel::performance;

namespace {

constexpr QSize kCanvas(300, 80);

QImage paintOf(QQuickPaintedItem &item)
{
    QImage image(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

int countOf(const QPainterPath &path, QPainterPath::ElementType type)
{
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).type == type ? 1 : 0;
    return count;
}

QList<double> ramp(int count)
{
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values.append(double(i));
    return values;
}

// The point of the ring at a clock angle (degrees clockwise from 12 o'clock).
QPoint onRing(const CircularGaugeItem &gauge, double clockDegrees, double extra = 0.0)
{
    const double angle = clockDegrees * M_PI / 180.0;
    const double r = gauge.radius() + extra;
    return QPointF(gauge.centre().x() + r * std::sin(angle), gauge.centre().y() - r * std::cos(angle)).toPoint();
}

// Renders one frame of the window and says how many pictures the chart has
// painted so far.
int paintsAfterFrame(QQuickWindow &window, const ChartItem &chart)
{
    window.grabWindow();
    return chart.paintCount();
}

} // namespace

class PerformanceChartsTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyGraphPaintsNothing()
    {
        LineChartItem graph;
        graph.setSize(kCanvas);
        graph.setColor(Qt::red);
        const QImage image = paintOf(graph);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }

    void smoothLineHasOneCubicPerNeighbourPair()
    {
        LineChartItem graph;
        graph.setSize(kCanvas);
        graph.setValues(ramp(60));
        const QPainterPath line = graph.linePath();
        QCOMPARE(countOf(line, QPainterPath::MoveToElement), 1);
        QCOMPARE(countOf(line, QPainterPath::CurveToElement), 59);
        QCOMPARE(countOf(line, QPainterPath::LineToElement), 0);

        // Segment 0 runs from point 0 to point 1 with both controls at the midpoint's x,
        // the first at point 0's height and the second at point 1's.
        const QList<QPointF> pts = graph.points();
        const double mid = (pts[0].x() + pts[1].x()) / 2;
        QCOMPARE(QPointF(line.elementAt(1)), QPointF(mid, pts[0].y()));
        QCOMPARE(QPointF(line.elementAt(2)), QPointF(mid, pts[1].y()));
        QCOMPARE(QPointF(line.elementAt(3)), pts[1]);
        QCOMPARE(pts.last().x(), double(kCanvas.width()));

        // The fill follows the line, then closes along the bottom edge.
        const QPainterPath fill = graph.fillPath();
        QCOMPARE(countOf(fill, QPainterPath::CurveToElement), 59);
        QVERIFY(fill.contains(QPointF(kCanvas.width() - 1, kCanvas.height() - 1)));
        QVERIFY(!fill.contains(QPointF(1, 1)));
    }

    void fewerThanThreePointsAreJoinedStraight()
    {
        LineChartItem graph;
        graph.setSize(kCanvas);
        graph.setValues({50, 100});
        const QPainterPath line = graph.linePath();
        QCOMPARE(countOf(line, QPainterPath::CurveToElement), 0);
        QCOMPARE(line.elementCount(), 2);
        QCOMPARE(QPointF(line.elementAt(1)), QPointF(kCanvas.width(), 0));
        const QPainterPath fill = graph.fillPath();
        QCOMPARE(QPointF(fill.elementAt(0)), QPointF(0, kCanvas.height()));
        QCOMPARE(fill.elementAt(fill.elementCount() - 1).type, QPainterPath::LineToElement);
        QCOMPARE(countOf(fill, QPainterPath::CurveToElement), 0);
    }

    void valuesMapOntoTheCanvasHeight_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<double>("y");
        QTest::newRow("maxValue at the top") << 100.0 << 100.0 << 0.0;
        QTest::newRow("zero at the bottom") << 0.0 << 100.0 << 80.0;
        QTest::newRow("half way") << 100.0 << 200.0 << 40.0;
        QTest::newRow("above maxValue sticks to the top") << 250.0 << 200.0 << 0.0;
        QTest::newRow("negative sticks to the bottom") << -10.0 << 100.0 << 80.0;
    }

    void valuesMapOntoTheCanvasHeight()
    {
        QFETCH(double, value);
        QFETCH(double, maxValue);
        LineChartItem graph;
        graph.setSize(kCanvas);
        graph.setMaxValue(maxValue);
        graph.setValues({value, value, value});
        for (const QPointF &point : graph.points())
            QTEST(point.y(), "y");
    }

    void lastFivePointsGetDots()
    {
        LineChartItem graph;
        graph.setSize(kCanvas);
        graph.setValues(ramp(60));
        QCOMPARE(graph.dotCentres(), graph.points().mid(55));
        graph.setValues({10, 20, 30});
        QCOMPARE(graph.dotCentres(), graph.points());

        // Painted: a dot in the line's colour inside a white ring.
        graph.setColor(Qt::blue);
        graph.setValues(QList<double>(60, 50.0));
        const QImage image = paintOf(graph);
        const QPoint last = graph.points().last().toPoint() - QPoint(1, 0);
        QCOMPARE(image.pixelColor(last).blue(), 255);
        const QPoint ring = graph.points().at(57).toPoint() + QPoint(0, 3);
        QVERIFY(image.pixelColor(ring).red() > 150);
    }

    // Painting is what costs: a chart paints once for each change of what it
    // draws, never for a value set again. Counted in a window, frame by frame.
    void graphRepaintsOnlyOnChange()
    {
        QQuickWindow window;
        window.resize(400, 300);
        auto *graph = new LineChartItem(window.contentItem());
        graph->setSize(kCanvas);
        const QList<double> history = ramp(60);
        graph->setValues(history);
        graph->setColor(Qt::green);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(paintsAfterFrame(window, *graph), 1);
        QCOMPARE(paintsAfterFrame(window, *graph), 1);

        graph->setValues(history);
        graph->setColor(Qt::green);
        graph->setMaxValue(100);
        QCOMPARE(paintsAfterFrame(window, *graph), 1);

        graph->setColor(Qt::red);
        QCOMPARE(paintsAfterFrame(window, *graph), 2);
        QList<double> shifted = history.mid(1);
        shifted.append(61);
        graph->setValues(shifted);
        QCOMPARE(paintsAfterFrame(window, *graph), 3);
    }

    // A chart out of sight (clipped away, like a card scrolled out of its
    // list) does not paint its changes; it paints the current data once in
    // view, in the frame it shows.
    void chartOutOfSightPaintsWhenItShows()
    {
        QQuickWindow window;
        window.resize(400, 300);
        auto *viewport = new QQuickItem(window.contentItem());
        viewport->setSize(QSizeF(400, 100));
        viewport->setClip(true);
        auto *gauge = new CircularGaugeItem(viewport);
        gauge->setSize(QSizeF(90, 90));
        gauge->setColor(Qt::green);
        gauge->setProgress(0.2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(paintsAfterFrame(window, *gauge), 1);

        gauge->setY(150);
        gauge->setProgress(0.3);
        gauge->setProgress(0.4);
        QCOMPARE(paintsAfterFrame(window, *gauge), 1);
        QCOMPARE(paintsAfterFrame(window, *gauge), 1);

        gauge->setY(5);
        QCOMPARE(paintsAfterFrame(window, *gauge), 2);
        QCOMPARE(paintsAfterFrame(window, *gauge), 2);
        // What it painted is the current value.
        const QImage frame = window.grabWindow();
        // 100° clockwise from 12 o'clock: past the 20 % painted first, inside 40 %.
        const QPoint onArc = gauge->position().toPoint() + onRing(*gauge, 100);
        QVERIFY2(qRed(frame.pixel(onArc)) < 100, "the arc reaches 40 %, green over white");
    }

    void lineGlowsBeyondItsStroke()
    {
        LineChartItem graph;
        graph.setSize(kCanvas);
        graph.setColor(Qt::red);
        graph.setValues(QList<double>(10, 50.0));
        const QImage image = paintOf(graph);
        // Line at y = 40, 2.5 wide; nothing else is drawn above it away from the
        // grid, so what shows at y = 34 is the glow (6 wide, sigma 4).
        QVERIFY(qAlpha(image.pixel(100, 34)) > 5);
        QCOMPARE(qAlpha(image.pixel(100, 10)), 0);
    }

    void gaugeArcRunsClockwiseFromTwelve_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("endClockDegrees");
        QTest::newRow("quarter") << 0.25 << 90.0;
        QTest::newRow("half") << 0.5 << 180.0;
        QTest::newRow("full") << 1.0 << 360.0;
        QTest::newRow("beyond full") << 1.5 << 360.0;
    }

    void gaugeArcRunsClockwiseFromTwelve()
    {
        QFETCH(double, progress);
        QFETCH(double, endClockDegrees);
        CircularGaugeItem gauge;
        gauge.setSize(QSizeF(90, 90));
        gauge.setProgress(progress);
        QCOMPARE(gauge.radius(), 37.0);
        const QPainterPath arc = gauge.valueArcPath();
        QVERIFY(!arc.isEmpty());
        const QPointF start = arc.pointAtPercent(0);
        const QPointF end = arc.pointAtPercent(1);
        QVERIFY(QLineF(start, QPointF(45, 8)).length() < 0.01);
        QVERIFY(QLineF(end, onRing(gauge, endClockDegrees)).length() < 1.0);
        // A quarter of the way along the arc lies clockwise of 12 o'clock (right side).
        QVERIFY(arc.pointAtPercent(0.1).x() > 45);
    }

    void gaugeAtZeroShowsOnlyTheTrack()
    {
        CircularGaugeItem gauge;
        gauge.setSize(QSizeF(138, 138));
        gauge.setBleed(24);
        gauge.setColor(Qt::red);
        gauge.setProgress(0);
        QVERIFY(gauge.valueArcPath().isEmpty());
        const QImage image = paintOf(gauge);
        for (double clock : {0.0, 90.0, 180.0, 270.0})
            QVERIFY(std::abs(qAlpha(image.pixel(onRing(gauge, clock))) - 25) <= 2);
        // No glow outside the ring.
        QCOMPARE(qAlpha(image.pixel(onRing(gauge, 90, 12))), 0);
    }

    void gaugeSweepGradientAndGlow()
    {
        CircularGaugeItem gauge;
        gauge.setSize(QSizeF(138, 138));
        gauge.setBleed(24);
        gauge.setColor(Qt::red);
        gauge.setProgress(1.0);
        const QImage image = paintOf(gauge);
        // The sweep starts faint at 12 o'clock and is full by half way, clockwise.
        const int justAfterTwelve = qAlpha(image.pixel(onRing(gauge, 20)));
        const int pastHalf = qAlpha(image.pixel(onRing(gauge, 220)));
        QVERIFY2(justAfterTwelve + 30 < pastHalf,
                 qPrintable(QStringLiteral("%1 vs %2").arg(justAfterTwelve).arg(pastHalf)));
        // The blurred glow shows outside the 10-wide ring.
        QVERIFY(qAlpha(image.pixel(onRing(gauge, 90, 12))) > 0);
    }

    void multiLineSeriesUseColoursCyclically()
    {
        MultiLineGraphItem graph;
        graph.setSize(kCanvas);
        graph.setSeries({QList<double>(10, 50.0), QList<double>(10, 50.0), {}, QList<double>(10, 150.0)});
        graph.setSeriesColors({Qt::red, Qt::blue});
        QCOMPARE(graph.seriesColor(2), QColor(Qt::red));
        QCOMPARE(graph.seriesColor(3), QColor(Qt::blue));

        const QList<QPainterPath> paths = graph.seriesPaths();
        QCOMPARE(paths.size(), 4);
        QVERIFY(paths[2].isEmpty());
        QCOMPARE(countOf(paths[0], QPainterPath::CurveToElement), 9);
        // Not clamped: 150 on the 0 to 100 scale lies above the canvas.
        QCOMPARE(paths[3].pointAtPercent(0.5).y(), -40.0);

        // The second series is drawn over the first.
        const QImage image = paintOf(graph);
        const QColor onLine = image.pixelColor(150, 40);
        QVERIFY(onLine.blue() > 200 && onLine.red() < 50);
    }

    void multiLineTakesListsFromQml()
    {
        MultiLineGraphItem graph;
        QSignalSpy changed(&graph, &MultiLineGraphItem::dataSetsChanged);
        const QVariantList sets{QVariant::fromValue(QList<double>{1, 2, 3}), QVariantList{4, 5}};
        graph.setDataSets(sets);
        graph.setDataSets(sets);
        QCOMPARE(changed.count(), 1);
        const QVariantList back = graph.dataSets();
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[1].value<QList<double>>(), (QList<double>{4, 5}));
    }
};

QTEST_MAIN(PerformanceChartsTest)
#include "tst_performance_charts.moc"
