// Time to paint each chart of the performance screen once at its card size,
// as a new sample makes it: the median of many paints, each after the data
// moved on by one sample. Printed beside a baseline measured in the same run:
// clearing an image of the same size (the least any paint costs).
//
//   build/bench/performance/bench_performance_charts [paints]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "performance/chart_items.h"

using namespace ostrel::performance;

namespace {

// Card sizes in a 1280-wide window: the content column is 880 wide, the cards
// have 16 of padding, the gauge's item carries 24 of room for its glow.
constexpr QSize kLineChart(848, 80);
constexpr QSize kNetworkChart(848, 100);
constexpr QSize kHistoryChart(848, 140);
// 90 plus 24 on both sides gives a 138-pixel square; the 24 has to match the setBleed(24) in main.
constexpr QSize kGauge(90 + 2 * 24, 90 + 2 * 24);
constexpr int kDefaultPaints = 400;
constexpr int kHistoryLength = 60;

// Returns the median time of clearing the image and painting over it. The step runs before each
// paint and is not timed. Needs at least one paint; main asks for 11 or more.
double medianMicroseconds(int paints, const std::function<void()> &step, const std::function<void(QImage &)> &paint,
                          QImage &image)
{
    std::vector<double> samples;
    samples.reserve(size_t(paints));
    QElapsedTimer timer;
    for (int i = 0; i < paints; ++i) {
        step();
        timer.start();
        // The clear is timed too, as each frame starts with it. With an empty paint only the clear
        // remains, which is how baselineFor gets its figure.
        image.fill(Qt::transparent);
        paint(image);
        samples.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    // nth_element puts just the middle element in its sorted place, so no other rank can be read
    // from samples afterwards. With 400 paints this is index 200, the 201st smallest.
    std::nth_element(samples.begin(), samples.begin() + paints / 2, samples.end());
    return samples[size_t(paints / 2)];
}

// A bounded random walk with a fixed-length history, newest value last.
struct Walk
{
    Walk(double start, double range) : value(start), span(range) {}
    QList<double> history = QList<double>(kHistoryLength, 0.0);
    double value;
    double span;
    void next()
    {
        // Moves by up to 5 % of the span either way: with a span of 100, a value of 30 lands
        // between 25 and 35. The clamp keeps it within 0 and span.
        value = std::clamp(value + (QRandomGenerator::global()->generateDouble() - 0.5) * span * 0.1, 0.0, span);
        // Shifts everything one place left, so the oldest value drops out and the length stays 60.
        // If a chart still shares this list, begin() detaches first and the chart's copy is
        // untouched.
        std::move(history.begin() + 1, history.end(), history.begin());
        history.last() = value;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Text that is not a number converts to 0 and so becomes 11 paints.
    const int paints = argc > 1 ? std::max(11, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultPaints;
    QTextStream out(stdout);

    Walk cpu(30, 100);
    Walk memory(40, 100);
    Walk network(80, 200);
    // Sixty steps push out all the initial zeros, so the first measured paint already has a full
    // history.
    for (int i = 0; i < kHistoryLength; ++i) {
        cpu.next();
        memory.next();
        network.next();
    }

    // Calls the item's paint directly, without a window or scene. The painter is made and ended
    // inside the timed part, and is gone before the next fill. The item is captured by reference
    // and must outlive the returned function.
    const auto paintItem = [](QQuickPaintedItem &item) {
        return [&item](QImage &image) {
            QPainter painter(&image);
            item.paint(&painter);
        };
    };
    const auto report = [&](const char *name, QSize size, double micros, double baseline) {
        out << QStringLiteral("%1 %2x%3: median %4 us per paint (baseline clear %5 us, x%6)")
                   .arg(QLatin1String(name), -34)
                   .arg(size.width())
                   .arg(size.height())
                   .arg(micros, 0, 'f', 1)
                   .arg(baseline, 0, 'f', 1)
                   .arg(micros / std::max(baseline, 0.001), 0, 'f', 1)
            << Qt::endl;
    };
    // Uses the same size, format and number of paints as the chart it is compared with.
    const auto baselineFor = [&](QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        return medianMicroseconds(paints, [] {}, [](QImage &) {}, image);
    };

    {
        LineChartItem graph;
        graph.setSize(kLineChart);
        graph.setColor(QColor(0x05, 0x96, 0x69));
        graph.setMaxValue(100);
        QImage image(kLineChart, QImage::Format_ARGB32_Premultiplied);
        const double baseline = baselineFor(kLineChart);
        const double fresh = medianMicroseconds(paints, [&] { cpu.next(); graph.setValues(cpu.history); },
                                                paintItem(graph), image);
        report("LineChartItem (CPU/memory card)", kLineChart, fresh, baseline);
        // Runs after the fresh measurement and changes no data, so whatever the item kept from its
        // last paint can be used again.
        const double cached = medianMicroseconds(paints, [] {}, paintItem(graph), image);
        report("  same data again (glow kept)", kLineChart, cached, baseline);
    }
    {
        LineChartItem graph;
        graph.setSize(kNetworkChart);
        graph.setColor(QColor(0x05, 0x96, 0x69));
        graph.setMaxValue(200);
        QImage image(kNetworkChart, QImage::Format_ARGB32_Premultiplied);
        const double baseline = baselineFor(kNetworkChart);
        const double fresh = medianMicroseconds(paints, [&] { network.next(); graph.setValues(network.history); },
                                                paintItem(graph), image);
        report("LineChartItem (network card)", kNetworkChart, fresh, baseline);
    }
    {
        CircularGaugeItem gauge;
        gauge.setSize(kGauge);
        gauge.setBleed(24);
        gauge.setColor(QColor(0x05, 0x96, 0x69));
        QImage image(kGauge, QImage::Format_ARGB32_Premultiplied);
        const double baseline = baselineFor(kGauge);
        // The walk stays within 0 and 100, so the progress stays within 0 and 1.
        const double fresh = medianMicroseconds(paints, [&] { cpu.next(); gauge.setProgress(cpu.value / 100); },
                                                paintItem(gauge), image);
        report("CircularGaugeItem (gauge)", kGauge, fresh, baseline);
    }
    {
        MultiLineGraphItem graph;
        graph.setSize(kHistoryChart);
        graph.setSeriesColors({QColor(0x05, 0x96, 0x69), QColor(0x21, 0x96, 0xF3)});
        QImage image(kHistoryChart, QImage::Format_ARGB32_Premultiplied);
        const double baseline = baselineFor(kHistoryChart);
        const double fresh = medianMicroseconds(
            paints, [&] { cpu.next(); memory.next(); graph.setSeries({cpu.history, memory.history}); },
            paintItem(graph), image);
        report("MultiLineGraphItem (history)", kHistoryChart, fresh, baseline);
    }
    return 0;
}
