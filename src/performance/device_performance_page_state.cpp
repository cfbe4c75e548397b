#include "performance/device_performance_page_state.h"

#include <QJSEngine>
#include <QPointF>
#include <QRandomGenerator>
#include <algorithm>

namespace ostrel::performance {

namespace {

// Chance per sample that a target moves, and the range it moves within.
constexpr double kCpuTargetChance = 0.15;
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
constexpr double kCpuJitter = 3.0;
constexpr double kMemoryShare = 0.1;
constexpr double kMemoryJitter = 0.05;
constexpr double kNetworkShare = 0.12;
constexpr double kNetworkJitter = 5.0;
constexpr double kBatteryJitter = 0.2;
constexpr double kChargingFlipChance = 0.02;

constexpr double kCpuMin = 0.0, kCpuMax = 100.0;
constexpr double kMemoryMin = 2.0, kMemoryMax = 7.5;
constexpr double kMemoryTotal = 8.0;
constexpr double kStorageBase = 78.5;
constexpr double kStorageSpan = 0.5;
constexpr double kStorageTotal = 128.0;
constexpr double kBatteryMin = 20.0, kBatteryMax = 100.0;
constexpr double kNetworkMin = 10.0, kNetworkMax = 200.0;

// The standard ease-out curve: fast start, gentle landing.
const QEasingCurve &fadeCurve()
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

double defaultDraw()
{
    return QRandomGenerator::global()->generateDouble();
}

} // namespace

SamplingClock *SamplingClock::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::samplingClock);
}

void SamplingClock::setManual(bool manual)
{
    if (manual == m_manual)
        return;
    m_manual = manual;
    emit manualChanged();
}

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
    connect(&m_updateTimer, &QTimer::timeout, this, &DevicePerformancePageState::loadPerformanceData);

    // The controller runs linearly from 0 to 1; the content follows it along the curve.
    m_animationController.setStartValue(0.0);
    m_animationController.setEndValue(1.0);
    m_animationController.setDuration(int(kFadeDuration.count()));
    connect(&m_animationController, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double eased = m_fadeCurve.valueForProgress(value.toDouble());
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
    disconnect(m_manualTicks);
    m_animationController.stop();
}

void DevicePerformancePageState::setRandomSource(RandomSource source)
{
    m_random = source ? std::move(source) : RandomSource(defaultDraw);
}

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
    loadPerformanceData();
    SamplingClock *clock = m_services->samplingClock;
    if (clock->isManual())
        m_manualTicks = connect(clock, &SamplingClock::ticked, this,
                                &DevicePerformancePageState::loadPerformanceData);
    else
        m_updateTimer.start();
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

void DevicePerformancePageState::pushHistory(QList<double> &history, double value)
{
    // Same list, same length: drop the oldest at the front, newest at the end.
    std::move(history.begin() + 1, history.end(), history.begin());
    history.last() = value;
}

void DevicePerformancePageState::loadPerformanceData()
{
    if (draw() < kCpuTargetChance)
        m_cpuTarget = kCpuTargetMin + kCpuTargetSpan * draw();
    if (draw() < kMemoryTargetChance)
        m_memoryTarget = kMemoryTargetMin + kMemoryTargetSpan * draw();
    if (draw() < kNetworkTargetChance)
        m_networkTarget = kNetworkTargetMin + kNetworkTargetSpan * draw();

    m_cpuUsage = std::clamp(m_cpuUsage + (m_cpuTarget - m_cpuUsage) * kCpuShare + (draw() - 0.5) * kCpuJitter,
                            kCpuMin, kCpuMax);
    pushHistory(m_cpuHistory, m_cpuUsage);

    m_memoryTotal = kMemoryTotal;
    m_memoryUsed = std::clamp(
        m_memoryUsed + (m_memoryTarget - m_memoryUsed) * kMemoryShare + (draw() - 0.5) * kMemoryJitter,
        kMemoryMin, kMemoryMax);
    m_memoryUsage = m_memoryUsed / m_memoryTotal * 100.0;
    pushHistory(m_memoryHistory, m_memoryUsage);

    m_storageTotal = kStorageTotal;
    m_storageUsed = kStorageBase + kStorageSpan * draw();

    m_batteryLevel = std::clamp(m_batteryLevel + (draw() - 0.5) * kBatteryJitter, kBatteryMin, kBatteryMax);

    if (draw() < kChargingFlipChance)
        m_isCharging = !m_isCharging;

    m_networkType = QStringLiteral("WiFi");

    m_networkSpeed = std::clamp(
        m_networkSpeed + (m_networkTarget - m_networkSpeed) * kNetworkShare + (draw() - 0.5) * kNetworkJitter,
        kNetworkMin, kNetworkMax);
    pushHistory(m_networkHistory, m_networkSpeed);

    emit sampled();
}

} // namespace ostrel::performance
