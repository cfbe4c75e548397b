/*
 * Builds the figures the performance screen shows and drives its fade-in. In a sample, simulate()
 * writes a complete set of values into the members and useReading() then overwrites those the
 * reader supplied, so the two must run in that order. Both work on the same members: the next
 * simulated step starts from whatever the last sample left there, measured or not. The histories
 * and the chart scale are updated after that, and the signals go out last, so bindings see one
 * finished sample.
 */
#include "performance/device_performance_page_state.h"

#include <QPointF>
#include <QRandomGenerator>
#include <algorithm>

#include "network/network_service.h"
#include "performance/performance_format.h"

namespace ostrel::performance {

namespace {

// Chance per sample that a target moves, and the range it moves within.
constexpr double kCpuTargetChance = 0.15;
// Minimum plus span times a draw in [0, 1): CPU targets lie between 15 and 65 %, memory targets
// between 3 and 5.5 GB, network targets between 30 and 150 Mbps.
constexpr double kCpuTargetMin = 15.0;
constexpr double kCpuTargetSpan = 50.0;
constexpr double kMemoryTargetChance = 0.10;
constexpr double kMemoryTargetMin = 3.0;
constexpr double kMemoryTargetSpan = 2.5;
constexpr double kNetworkTargetChance = 0.20;
constexpr double kNetworkTargetMin = 30.0;
constexpr double kNetworkTargetSpan = 120.0;

// Share of the distance to the target closed per sample, and the full width of
// the uniform jitter added on top (half of it either way).
constexpr double kCpuShare = 0.15;
// From 20 % with a target of 60 %, one sample moves the load by 40 * 0.15 = 6 points, give or take
// 1.5.
constexpr double kCpuJitter = 3.0;
constexpr double kMemoryShare = 0.1;
constexpr double kMemoryJitter = 0.05;
constexpr double kNetworkShare = 0.12;
constexpr double kNetworkJitter = 5.0;
// The battery has no target, so its level only drifts, by at most 0.1 points a sample.
constexpr double kBatteryJitter = 0.2;
// One flip in 50 samples on average, which is about every 25 seconds at the 500 ms interval.
constexpr double kChargingFlipChance = 0.02;

constexpr double kCpuMin = 0.0, kCpuMax = 100.0;
// Wider than the target range, so jitter can overshoot a target without hitting the limit. Against
// the total of 8 GB the simulated usage stays within 25 to 93.75 %.
constexpr double kMemoryMin = 2.0, kMemoryMax = 7.5;
constexpr double kMemoryTotal = 8.0;
// Used storage is drawn afresh each sample between 78.5 and 79 GB; it does not walk from its
// previous value.
constexpr double kStorageBase = 78.5;
constexpr double kStorageSpan = 0.5;
constexpr double kStorageTotal = 128.0;
constexpr double kBatteryMin = 20.0, kBatteryMax = 100.0;
constexpr double kNetworkMin = 10.0, kNetworkMax = 200.0;

// The simulation's fixed card figures.
constexpr int kSimulatedCores = 8;
constexpr double kSimulatedCachedGb = 1.2;
constexpr double kUploadShare = 0.3;
constexpr double kSimulatedReceivedBytes = 1.2e9;
constexpr double kSimulatedSentBytes = 450e6;
constexpr double kSimulatedLatencyMs = 24;
constexpr double kSimulatedHealth = 95;
constexpr double kSimulatedTemperature = 32;
constexpr double kSimulatedMinutesToFull = 45;
constexpr double kSimulatedMinutesToEmpty = 4 * 60 + 32;

// The standard ease-out curve: fast start, gentle landing.
const QEasingCurve &fadeCurve()
{
    // Built on the first call and kept; each page copies the finished curve into m_fadeCurve.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        // The second control point is already at full height, which makes the curve arrive flat.
        // The segment has to end at (1, 1) for the fade to finish at full opacity.
        c.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

double defaultDraw()
{
    // The range is [0, 1), which simulate() relies on when it scales a draw by a span or centres
    // it with draw() - 0.5.
    return QRandomGenerator::global()->generateDouble();
}

} // namespace

// Fills the histories to their full length with zeros, so the charts have 60 points from the start
// and pushHistory() never meets an empty list. Neither the timer nor the fade starts here:
// services may still be handed in through useServices() before initState() needs them.
DevicePerformancePageState::DevicePerformancePageState(QObject *parent)
    : QObject(parent),
      m_cpuHistory(kHistoryLength, 0.0),
      m_memoryHistory(kHistoryLength, 0.0),
      m_networkHistory(kHistoryLength, 0.0),
      m_random(defaultDraw),
      m_fadeCurve(fadeCurve())
{
    m_updateTimer.setInterval(kSampleInterval);
    m_updateTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_updateTimer, &ClockTimer::timeout, this, &DevicePerformancePageState::loadPerformanceData);

    // The controller runs linearly from 0 to 1; the content follows it along the curve.
    m_animationController.setStartValue(0.0);
    m_animationController.setEndValue(1.0);
    m_animationController.setDuration(int(kFadeDuration.count()));
    connect(&m_animationController, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double eased = m_fadeCurve.valueForProgress(value.toDouble());
        // An unchanged value sends no signal, which spares the bindings a pointless update.
        if (eased == m_fadeProgress)
            return;
        m_fadeProgress = eased;
        emit fadeProgressChanged();
    });
}

DevicePerformancePageState::~DevicePerformancePageState()
{
    // Members would stop on their own; say it where a reader looks for it.
    m_updateTimer.stop();
    m_animationController.stop();
}

// Calling an empty std::function throws, so draw() must never find one in m_random. Draws already
// queued stay queued and still come first.
void DevicePerformancePageState::setRandomSource(RandomSource source)
{
    m_random = source ? std::move(source) : RandomSource(defaultDraw);
}

// simulate() takes nine draws when no target moves: the CPU, memory and network chances, CPU
// jitter, memory jitter, storage, battery jitter, charging flip, network jitter. Each target that
// moves takes one more, right after its chance. Seven draws of 0.5 followed by 0.0 therefore force
// a charging flip.
void DevicePerformancePageState::queueDraws(const QList<double> &draws)
{
    m_queuedDraws.insert(m_queuedDraws.end(), draws.begin(), draws.end());
}

void DevicePerformancePageState::initState()
{
    if (m_initialized)
        return;
    m_initialized = true;
    m_animationController.start();
    // Sampling once before the timer starts gives the screen real values at once instead of the
    // members' zeros for the first 500 ms.
    loadPerformanceData();
    m_updateTimer.setClock(m_services->clock);
    m_updateTimer.start();
    // Comes after start() because isSampling() reads the timer's own active state.
    emit samplingChanged();
}

double DevicePerformancePageState::draw()
{
    if (!m_queuedDraws.empty()) {
        const double value = m_queuedDraws.front();
        m_queuedDraws.pop_front();
        return value;
    }
    return m_random();
}

// The list must not be empty, as begin() + 1 and last() need an element. Pushing 4 onto 1, 2, 3
// first gives 2, 3, 3 and then 2, 3, 4. A copy of the list held elsewhere keeps its old values,
// since QList detaches before it is written.
void DevicePerformancePageState::pushHistory(QList<double> &history, double value)
{
    // Same list, same length: drop the oldest at the front, newest at the end.
    std::move(history.begin() + 1, history.end(), history.begin());
    history.last() = value;
}

void DevicePerformancePageState::loadPerformanceData()
{
    // The reader is opened once and kept, so the choice between device and simulated source is
    // fixed from the first sample on.
    if (!m_reader) {
        PerformanceSource *source = m_services->performanceSource;
        m_deviceSource = source->isDevice();
        m_reader = source->openReader();
        m_reader->onStorageArrived(this, [this] { storageArrived(); });
    }
    simulate();
    useReading(m_reader->read());

    pushHistory(m_cpuHistory, m_cpuUsage);
    pushHistory(m_memoryHistory, m_memoryUsage);
    pushHistory(m_networkHistory, m_networkSpeed);
    // Computed after the push so the newest value counts. With the device's source the scale fits
    // the data, so a peak of 37 gives 50; the simulation passes 200 as the floor, which holds its
    // axis steady.
    m_networkScale = chartScale(m_networkHistory, m_deviceSource ? 0.0 : kNetworkMax);
    emit sampled();
    emit storageChanged();
}

void DevicePerformancePageState::storageArrived()
{
    // Only unknown figures wait for an answer; known ones move with the samples.
    if (isKnown(m_storageTotal))
        return;
    PerformanceReading reading;
    m_reader->storageNow(reading);
    if (!reading.storage)
        return;
    useStorage(reading);
    emit storageChanged();
}

// Three outcomes: measured figures replace the simulated ones, an unanswered request turns both
// into unknown, and a reading with neither leaves what simulate() wrote.
void DevicePerformancePageState::useStorage(const PerformanceReading &reading)
{
    if (reading.storage) {
        m_storageTotal = reading.storage->totalGb;
        m_storageUsed = reading.storage->usedGb;
        m_storageByCategory = false;
    } else if (reading.storageUnanswered) {
        m_storageTotal = m_storageUsed = kUnknown;
        m_storageByCategory = false;
    }
}

void DevicePerformancePageState::simulate()
{
    // The second draw is taken only when the first one hits. At 0.15 per sample the CPU target
    // moves about every 3.3 seconds.
    if (draw() < kCpuTargetChance)
        m_cpuTarget = kCpuTargetMin + kCpuTargetSpan * draw();
    if (draw() < kMemoryTargetChance)
        m_memoryTarget = kMemoryTargetMin + kMemoryTargetSpan * draw();
    if (draw() < kNetworkTargetChance)
        m_networkTarget = kNetworkTargetMin + kNetworkTargetSpan * draw();

    // Without jitter the gap to the target shrinks to 85 % of itself each sample, so it is more
    // than halved after five.
    m_cpuUsage = std::clamp(m_cpuUsage + (m_cpuTarget - m_cpuUsage) * kCpuShare + (draw() - 0.5) * kCpuJitter,
                            kCpuMin, kCpuMax);

    m_memoryTotal = kMemoryTotal;
    // The clamp also pulls in a device figure left by the previous sample: 20 GB used with a
    // target of 4 steps to 18.4 and is then cut to 7.5, below the simulated total.
    m_memoryUsed = std::clamp(
        m_memoryUsed + (m_memoryTarget - m_memoryUsed) * kMemoryShare + (draw() - 0.5) * kMemoryJitter,
        kMemoryMin, kMemoryMax);
    m_memoryUsage = m_memoryUsed / m_memoryTotal * 100.0;
    m_memoryCached = kSimulatedCachedGb;

    m_storageTotal = kStorageTotal;
    m_storageUsed = kStorageBase + kStorageSpan * draw();
    m_storageByCategory = true;

    // A level the device left unknown starts the walk from a full battery.
    const double level = isKnown(m_batteryLevel) ? m_batteryLevel : kBatteryMax;
    // Uses `level` and not the member because NaN would pass through both the arithmetic and
    // clamp() and never go away.
    m_batteryLevel = std::clamp(level + (draw() - 0.5) * kBatteryJitter, kBatteryMin, kBatteryMax);

    if (draw() < kChargingFlipChance)
        m_isCharging = !m_isCharging;
    m_hasBattery = true;
    m_batteryStatus = m_isCharging ? Charging : Discharging;
    m_batteryHealth = kSimulatedHealth;
    m_batteryTemperature = kSimulatedTemperature;
    m_batteryMinutesRemaining = m_isCharging ? kSimulatedMinutesToFull : kSimulatedMinutesToEmpty;

    m_networkType = QStringLiteral("WiFi");

    m_networkSpeed = std::clamp(
        m_networkSpeed + (m_networkTarget - m_networkSpeed) * kNetworkShare + (draw() - 0.5) * kNetworkJitter,
        kNetworkMin, kNetworkMax);
    m_uploadSpeed = m_networkSpeed * kUploadShare;
    m_networkReceived = kSimulatedReceivedBytes;
    m_networkSent = kSimulatedSentBytes;
    m_networkLatency = kSimulatedLatencyMs;
}

// Relies on simulate() having just run: an absent optional simply leaves the simulated value
// standing.
void DevicePerformancePageState::useReading(const PerformanceReading &reading)
{
    if (reading.cpuUsage)
        m_cpuUsage = *reading.cpuUsage;
    // The card's texts; the simulation derives its clock and process count
    // from the load.
    m_cpuModel = reading.cpuModel.isEmpty() ? QStringLiteral("ARM Processor") : reading.cpuModel;
    m_cpuCores = reading.cpuCores.value_or(kSimulatedCores);
    // Taken from m_cpuUsage after the measured load was put in place, so a derived clock and
    // process count match the load on screen.
    m_cpuClock = reading.cpuClockGhz.value_or(simulatedClockGhz(m_cpuUsage));
    // The qualifier is needed: unqualified, the name would find the member getter processCount().
    m_processCount = reading.processCount.value_or(performance::processCount(m_cpuUsage));

    if (reading.memory) {
        m_memoryTotal = reading.memory->totalGb;
        m_memoryUsed = reading.memory->usedGb;
        // A total of zero would give NaN or infinity, which would then enter the memory history.
        m_memoryUsage = m_memoryTotal > 0 ? m_memoryUsed / m_memoryTotal * 100.0 : 0.0;
        m_memoryCached = reading.memory->cachedGb;
    }

    useStorage(reading);

    // Unreadable keeps the simulated battery, while None clears every battery figure so that
    // nothing simulated shows on a machine without one.
    switch (reading.battery) {
    case PerformanceReading::Battery::Unreadable:
        break;
    case PerformanceReading::Battery::None:
        m_hasBattery = false;
        m_batteryLevel = kUnknown;
        m_isCharging = false;
        m_batteryStatus = UnknownStatus;
        m_batteryHealth = m_batteryTemperature = m_batteryMinutesRemaining = kUnknown;
        break;
    case PerformanceReading::Battery::Present: {
        const BatteryFigures &battery = reading.batteryFigures;
        m_hasBattery = true;
        m_batteryLevel = battery.level;
        // The cast is valid because BatteryStatus takes its enumerator values from BatteryState.
        m_batteryStatus = BatteryStatus(battery.state);
        // Full and NotCharging count as not charging, even though the machine may be on mains
        // power.
        m_isCharging = battery.state == BatteryState::Charging;
        m_batteryHealth = battery.health;
        m_batteryTemperature = battery.temperature;
        m_batteryMinutesRemaining = battery.minutesRemaining;
        break;
    }
    }

    // Done even when the reading has no network rates, so a simulated speed can appear beside the
    // real connection type.
    if (m_deviceSource) {
        // The connection kind is the network service's, as on the network screens.
        const network::NetworkStatus status = m_services->network->currentStatus();
        m_networkType = status.connectionType();
        m_networkLatency = status.latency() ? double(*status.latency()) : kUnknown;
    }
    if (reading.network) {
        m_networkSpeed = reading.network->receivedMbps;
        m_uploadSpeed = reading.network->sentMbps;
    }
    if (reading.networkTotals) {
        m_networkReceived = reading.networkTotals->receivedBytes;
        m_networkSent = reading.networkTotals->sentBytes;
    }

    m_simulatedFigures.clear();
    if (m_deviceSource) {
        const std::pair<bool, const char *> figures[] = {
            {reading.cpuUsage.has_value(), "cpu"},
            {reading.memory.has_value(), "memory"},
            {reading.storage.has_value() || reading.storageUnanswered, "storage"},
            {reading.battery != PerformanceReading::Battery::Unreadable, "battery"},
            {reading.network.has_value(), "network"},
        };
        for (const auto &[read, name] : figures) {
            if (!read)
                m_simulatedFigures.append(QLatin1String(name));
        }
    }
}

} // namespace ostrel::performance
