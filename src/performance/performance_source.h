#pragma once

// Where the performance screen's figures come from. The composition root
// (app/application.h) chooses one source for the whole app: the device's own
// figures, or the simulation (under --demo, and where no device source
// exists). Each opening of the screen takes a reader of its own from it, so
// the differences it computes (CPU load, network rates) start afresh.
//
// A reader says for each figure what the device gave, or nothing: the screen's
// state then lets that figure follow the simulation, figure by figure.
//
// The device source reads Linux's /proc and /sys. A Windows source is planned
// behind the same seam, on these calls:
//   - CPU load: PDH's "\Processor(_Total)\% Processor Time" counter, or the
//     deltas of GetSystemTimes; model and clock from the registry's
//     CentralProcessor key; online cores from GetActiveProcessorCount; the
//     process count from EnumProcesses;
//   - memory: GlobalMemoryStatusEx (ullTotalPhys, ullAvailPhys);
//   - storage: GetDiskFreeSpaceExW on the profile folder's volume;
//   - battery: GetSystemPowerStatus (BatteryFlag 128 is "no system battery");
//   - network: the byte counters of GetIfTable2, up interfaces, loopback left out.

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "performance/device_readings.h"
#include "platform/file_system.h"

namespace ostrel::performance {

struct StorageFigures
{
    double usedGb = 0;  // GB of 10^9 bytes, as storage is sold
    double totalGb = 0;
};

// Bytes moved since boot by the interfaces that count, for the card's totals.
struct NetworkTotals
{
    double receivedBytes = 0;
    double sentBytes = 0;
};

// One reading; each figure nothing (or empty) when the source cannot give it.
struct PerformanceReading
{
    std::optional<double> cpuUsage; // percent
    QString cpuModel;
    std::optional<int> cpuCores;
    std::optional<double> cpuClockGhz;
    std::optional<int> processCount;
    std::optional<MemoryFigures> memory;
    std::optional<StorageFigures> storage;
    // The file system has not answered yet, or not within the time limit: the
    // storage figures are unknown (nothing in `storage`, and no simulation
    // stands in).
    bool storageUnanswered = false;
    enum class Battery { Unreadable, None, Present };
    Battery battery = Battery::Unreadable;
    BatteryFigures batteryFigures; // when Present
    std::optional<NetworkRates> network;
    std::optional<NetworkTotals> networkTotals;
};

class PerformanceReader
{
public:
    virtual ~PerformanceReader() = default;
    virtual PerformanceReading read() = 0;

    // Figures read in the background (storage) may come between reads:
    // `arrived` then runs on the reader's thread, unless `context` is gone,
    // and storageNow() gives them.
    virtual void onStorageArrived(QObject *context, std::function<void()> arrived)
    {
        Q_UNUSED(context);
        Q_UNUSED(arrived);
    }
    // The storage part of a reading (storage, storageUnanswered) as it stands,
    // without asking again.
    virtual void storageNow(PerformanceReading &reading) { Q_UNUSED(reading); }
};

class PerformanceSource
{
public:
    virtual ~PerformanceSource() = default;
    // True for the device's figures, false for the simulation.
    virtual bool isDevice() const = 0;
    virtual std::unique_ptr<PerformanceReader> openReader() = 0;
};

// The simulation alone: its readers give nothing, so every figure follows it.
class SimulatedSource : public PerformanceSource
{
public:
    bool isDevice() const override { return false; }
    std::unique_ptr<PerformanceReader> openReader() override;
};

// The figures of this Linux machine, from /proc and /sys under a root folder
// ("/" unless a test gives its own) and from the file system of the storage
// folder (the user's home). The storage figure is asked off the UI thread
// with a time limit (storage_probe.h), one question at a time for all the
// readers of the source.
class StorageProbe;

class DeviceSource : public PerformanceSource
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using SpaceQuery = std::function<std::optional<platform::FileSystemSpace>(const QString &path)>;
    using DiagnosticOutput = std::function<void(const QString &line)>;

    struct Settings
    {
        QString root = QStringLiteral("/");
        QString storagePath; // empty: the user's home folder
        Clock clock;         // empty: the steady clock
        SpaceQuery space;    // empty: the platform's statvfs
        DiagnosticOutput diagnostics; // empty: standard output
    };

    explicit DeviceSource(Settings settings);
    ~DeviceSource() override;

    bool isDevice() const override { return true; }
    std::unique_ptr<PerformanceReader> openReader() override;

    // Whether the figures can be read at all here (the CPU times under the
    // root); when not, with the reason.
    bool isReadable(QString *why = nullptr) const;

    const Settings &settings() const { return m_settings; }

private:
    Settings m_settings;
    std::shared_ptr<StorageProbe> m_storage;
};

} // namespace ostrel::performance
