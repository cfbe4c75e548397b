// Cost of one sample of the performance screen's state: over the device
// source (this machine's /proc and /sys, the home folder's file system),
// against one over the simulation, measured in the same run. Each sample is
// what a 500 ms tick runs on the UI thread: the simulation's walk, the
// reading and the histories. Prints the median, 99th percentile and worst of N samples
// (1000 unless given) and the device reading alone.
//
//   build/bench/performance/bench_performance_sampling [samples]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/application.h"
#include "performance/device_performance_page_state.h"
#include "performance/performance_source.h"

using namespace ostrel;
using namespace ostrel::performance;

namespace {

constexpr int kDefaultSamples = 1000;

struct Timing
{
    double median = 0;
    double p99 = 0; // on a busy machine the worst is mostly time the process was not running
    double worst = 0;
};

Timing measure(int samples, const std::function<void()> &step)
{
    std::vector<double> micros;
    micros.reserve(size_t(samples));
    QElapsedTimer timer;
    for (int i = 0; i < samples; ++i) {
        timer.start();
        step();
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100], micros.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(11, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultSamples;
    QTextStream out(stdout);

    Application application;
    DeviceSource device({});
    QString why;
    if (!device.isReadable(&why)) {
        out << "The device's figures cannot be read here: " << why << Qt::endl;
        return 1;
    }
    SimulatedSource simulation;

    Services simulated = application.services();
    simulated.performanceSource = &simulation;
    Services real = application.services();
    real.performanceSource = &device;

    DevicePerformancePageState simulatedState;
    simulatedState.useServices(simulated);
    DevicePerformancePageState deviceState;
    deviceState.useServices(real);
    // One sample each first: the reader opens and reads the model once.
    simulatedState.loadPerformanceData();
    deviceState.loadPerformanceData();

    const Timing baseline = measure(samples, [&] { simulatedState.loadPerformanceData(); });
    const Timing sampled = measure(samples, [&] { deviceState.loadPerformanceData(); });
    auto reader = device.openReader();
    reader->read();
    const Timing reading = measure(samples, [&] { reader->read(); });

    const auto report = [&](const char *name, const Timing &timing) {
        out << QStringLiteral("%1 median %2 us, 99th %3 us, worst %4 us (x%5 the simulated sample's median)")
                   .arg(QLatin1String(name), -36)
                   .arg(timing.median, 0, 'f', 1)
                   .arg(timing.p99, 0, 'f', 1)
                   .arg(timing.worst, 0, 'f', 1)
                   .arg(timing.median / std::max(baseline.median, 0.001), 0, 'f', 1)
            << Qt::endl;
    };
    out << samples << " samples each" << Qt::endl;
    report("simulated sample (baseline)", baseline);
    report("device sample", sampled);
    report("  of which the device reading", reading);
    return 0;
}
