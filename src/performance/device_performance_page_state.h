#pragma once

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <deque>
#include <functional>

#include "core/app_clock.h"
#include "core/services.h"
#include "performance/performance_source.h"

namespace ostrel::performance {

// The device performance screen's state: CPU, memory, storage, battery and
// network figures sampled every 500 ms, with the last 60 CPU, memory and
// network values kept as histories (oldest first) for the charts. It also
// drives the fade-in of the screen's content.
//
// Each sample runs the simulation (damped random walks towards targets that
// move at random moments) and then puts in place every figure the app's
// performance source read from the device (services' performanceSource); a
// figure the device cannot give follows the simulation. Under the simulated
// source every figure is simulated. The device's files under /proc and /sys
// are small and the reading takes well under a millisecond
// (bench/performance), so it runs here on the UI thread; the storage figure,
// which asks a file system that may be a network's, is asked in the
// background (storage_probe.h) and arrives later.
//
// Everything it runs (the sampling timer, the fade) belongs to it, so nothing
// runs once the screen that created it is gone. The first sample is taken when
// QML completes the object, before the screen's first frame; C++ callers call
// initState() themselves.
class DevicePerformancePageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double cpuUsage READ cpuUsage NOTIFY sampled)
    Q_PROPERTY(double memoryUsed READ memoryUsed NOTIFY sampled)
    Q_PROPERTY(double memoryTotal READ memoryTotal NOTIFY sampled)
    Q_PROPERTY(double memoryUsage READ memoryUsage NOTIFY sampled)
    Q_PROPERTY(double storageUsed READ storageUsed NOTIFY storageChanged)
    Q_PROPERTY(double storageTotal READ storageTotal NOTIFY storageChanged)
    Q_PROPERTY(double batteryLevel READ batteryLevel NOTIFY sampled)
    Q_PROPERTY(bool isCharging READ isCharging NOTIFY sampled)
    Q_PROPERTY(QString networkType READ networkType NOTIFY sampled)
    Q_PROPERTY(double networkSpeed READ networkSpeed NOTIFY sampled)
    // Mbps; in the simulation 30 % of the download speed.
    Q_PROPERTY(double uploadSpeed READ uploadSpeed NOTIFY sampled)
    // The value at the top of the network chart.
    Q_PROPERTY(double networkScale READ networkScale NOTIFY sampled)
    // Bytes received and sent since boot, and the latency in ms (NaN: unknown).
    Q_PROPERTY(double networkReceived READ networkReceived NOTIFY sampled)
    Q_PROPERTY(double networkSent READ networkSent NOTIFY sampled)
    Q_PROPERTY(double networkLatency READ networkLatency NOTIFY sampled)
    Q_PROPERTY(QString cpuModel READ cpuModel NOTIFY sampled)
    Q_PROPERTY(int cpuCores READ cpuCores NOTIFY sampled)
    Q_PROPERTY(double cpuClock READ cpuClock NOTIFY sampled)
    Q_PROPERTY(int processCount READ processCount NOTIFY sampled)
    // GB of page cache (NaN: unknown).
    Q_PROPERTY(double memoryCached READ memoryCached NOTIFY sampled)
    // True while the storage figures are simulated: the bar shows the fixed
    // categories then, and only used and free space with the device's figures.
    // storageUsed and storageTotal are NaN ("--") while the file system has not
    // answered (a hung network home folder); the figures then show as soon
    // as it does, between samples.
    Q_PROPERTY(bool storageByCategory READ storageByCategory NOTIFY storageChanged)
    // False on a machine without a battery; batteryLevel is NaN then.
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY sampled)
    Q_PROPERTY(ostrel::performance::DevicePerformancePageState::BatteryStatus batteryStatus READ batteryStatus NOTIFY sampled)
    // Percent of the design capacity, degrees Celsius, minutes to empty (to
    // full while charging); NaN where unknown.
    Q_PROPERTY(double batteryHealth READ batteryHealth NOTIFY sampled)
    Q_PROPERTY(double batteryTemperature READ batteryTemperature NOTIFY sampled)
    Q_PROPERTY(double batteryMinutesRemaining READ batteryMinutesRemaining NOTIFY sampled)
    // The figures that follow the simulation although the source is the
    // device's, which could not give them: "cpu", "memory", "storage",
    // "battery", "network". Empty under the simulated source.
    Q_PROPERTY(QStringList simulatedFigures READ simulatedFigures NOTIFY sampled)
    Q_PROPERTY(double cpuTarget READ cpuTarget NOTIFY sampled)
    Q_PROPERTY(double memoryTarget READ memoryTarget NOTIFY sampled)
    Q_PROPERTY(double networkTarget READ networkTarget NOTIFY sampled)
    Q_PROPERTY(QList<double> cpuHistory READ cpuHistory NOTIFY sampled)
    Q_PROPERTY(QList<double> memoryHistory READ memoryHistory NOTIFY sampled)
    Q_PROPERTY(QList<double> networkHistory READ networkHistory NOTIFY sampled)
    // The content's opacity during the fade-in: 0 to 1 along an ease-out curve.
    Q_PROPERTY(double fadeProgress READ fadeProgress NOTIFY fadeProgressChanged)
    Q_PROPERTY(bool sampling READ isSampling NOTIFY samplingChanged)

public:
    static constexpr int kHistoryLength = 60;
    static constexpr std::chrono::milliseconds kSampleInterval{500};
    static constexpr std::chrono::milliseconds kFadeDuration{300};

    // Uniform reals in [0, 1).
    using RandomSource = std::function<double()>;

    enum BatteryStatus {
        Charging = int(BatteryState::Charging),
        Discharging = int(BatteryState::Discharging),
        Full = int(BatteryState::Full),
        NotCharging = int(BatteryState::NotCharging),
        UnknownStatus = int(BatteryState::Unknown),
    };
    Q_ENUM(BatteryStatus)

    explicit DevicePerformancePageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }
    ~DevicePerformancePageState() override;

    double cpuUsage() const { return m_cpuUsage; }
    double memoryUsed() const { return m_memoryUsed; }
    double memoryTotal() const { return m_memoryTotal; }
    double memoryUsage() const { return m_memoryUsage; }
    double storageUsed() const { return m_storageUsed; }
    double storageTotal() const { return m_storageTotal; }
    double batteryLevel() const { return m_batteryLevel; }
    bool isCharging() const { return m_isCharging; }
    QString networkType() const { return m_networkType; }
    double networkSpeed() const { return m_networkSpeed; }
    double uploadSpeed() const { return m_uploadSpeed; }
    double networkScale() const { return m_networkScale; }
    double networkReceived() const { return m_networkReceived; }
    double networkSent() const { return m_networkSent; }
    double networkLatency() const { return m_networkLatency; }
    QString cpuModel() const { return m_cpuModel; }
    int cpuCores() const { return m_cpuCores; }
    double cpuClock() const { return m_cpuClock; }
    int processCount() const { return m_processCount; }
    double memoryCached() const { return m_memoryCached; }
    bool storageByCategory() const { return m_storageByCategory; }
    bool hasBattery() const { return m_hasBattery; }
    BatteryStatus batteryStatus() const { return m_batteryStatus; }
    double batteryHealth() const { return m_batteryHealth; }
    double batteryTemperature() const { return m_batteryTemperature; }
    double batteryMinutesRemaining() const { return m_batteryMinutesRemaining; }
    const QStringList &simulatedFigures() const { return m_simulatedFigures; }
    double cpuTarget() const { return m_cpuTarget; }
    double memoryTarget() const { return m_memoryTarget; }
    double networkTarget() const { return m_networkTarget; }
    const QList<double> &cpuHistory() const { return m_cpuHistory; }
    const QList<double> &memoryHistory() const { return m_memoryHistory; }
    const QList<double> &networkHistory() const { return m_networkHistory; }
    double fadeProgress() const { return m_fadeProgress; }
    bool isSampling() const { return m_updateTimer.isActive(); }

    // Replaces the generator (tests); an empty function restores the default,
    // seeded unpredictably.
    void setRandomSource(RandomSource source);
    // Draws handed out before the random source's, in order: lets a screen test
    // or a screenshot force one particular sample (e.g. a charging flip).
    Q_INVOKABLE void queueDraws(const QList<double> &draws);

    // Starts the fade-in, takes the first sample and starts the 500 ms timer
    // on the app clock.
    // Runs once; later calls do nothing.
    void initState();
    // Takes one sample and announces it with one `sampled` signal. Leaves the timer alone.
    Q_INVOKABLE void loadPerformanceData();

    void classBegin() override {}
    void componentComplete() override { initState(); }

signals:
    void sampled();
    // With every sample, and when the storage figures arrive between samples.
    void storageChanged();
    void fadeProgressChanged();
    void samplingChanged();

private:
    ServiceAccess m_services{this};
    double draw();
    void simulate();
    void useReading(const PerformanceReading &reading);
    void useStorage(const PerformanceReading &reading);
    void storageArrived();
    static void pushHistory(QList<double> &history, double value);

    double m_cpuUsage = 0;
    double m_memoryUsed = 0;
    double m_memoryTotal = 0;
    double m_memoryUsage = 0;
    double m_storageUsed = 0;
    double m_storageTotal = 0;
    double m_batteryLevel = 100;
    bool m_isCharging = false;
    QString m_networkType = QStringLiteral("Unknown");
    double m_networkSpeed = 0;
    double m_uploadSpeed = 0;
    double m_networkScale = 0;
    double m_networkReceived = kUnknown;
    double m_networkSent = kUnknown;
    double m_networkLatency = kUnknown;
    QString m_cpuModel;
    int m_cpuCores = 0;
    double m_cpuClock = 0;
    int m_processCount = 0;
    double m_memoryCached = kUnknown;
    bool m_storageByCategory = true;
    bool m_hasBattery = true;
    BatteryStatus m_batteryStatus = Discharging;
    double m_batteryHealth = kUnknown;
    double m_batteryTemperature = kUnknown;
    double m_batteryMinutesRemaining = kUnknown;
    QStringList m_simulatedFigures;
    double m_cpuTarget = 30;
    double m_memoryTarget = 4;
    double m_networkTarget = 75;
    QList<double> m_cpuHistory;
    QList<double> m_memoryHistory;
    QList<double> m_networkHistory;

    std::unique_ptr<PerformanceReader> m_reader; // opened by the first sample
    bool m_deviceSource = false;
    RandomSource m_random;
    std::deque<double> m_queuedDraws;
    bool m_initialized = false;
    ClockTimer m_updateTimer;
    QVariantAnimation m_animationController;
    QEasingCurve m_fadeCurve;
    double m_fadeProgress = 0;
};

} // namespace ostrel::performance
