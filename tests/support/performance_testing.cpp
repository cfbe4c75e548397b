/*
 * Feeds the performance screen from a folder of made-up proc and sys files, or from the
 * simulation, as the test chooses. install() builds the source over the fixture's root, gives it
 * to the test services and writes the first machine; later calls rewrite files, flip the source or
 * hold back the storage answer. The fixture, the source pointer and the storage gate are
 * process-wide, so PerformanceTesting objects hold no state.
 */
#include "performance_testing.h"

#include <condition_variable>
#include <mutex>

#include "performance_fixture.h"
#include "support/test_support.h"

using namespace ostrel;
using namespace ostrel::performance;

namespace {

// The storage question's gate: closed, a question waits until it opens.
struct StorageGate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool stalled = false;
};

StorageGate &storageGate()
{
    static auto *gate = new StorageGate; // lives until the process ends, as the threads that wait on it
    return *gate;
}

// Blocks the calling thread while the gate is closed, so it must not run on the thread that is to
// reopen it. The answer is the same for any path.
std::optional<platform::FileSystemSpace> gatedSpace(const QString &path)
{
    StorageGate &gate = storageGate();
    std::unique_lock lock(gate.mutex);
    gate.opened.wait(lock, [&gate] { return !gate.stalled; });
    return testing::fixedSpace(path);
}

// The device's source or the simulation, as the test asks.
class SwitchableSource : public PerformanceSource
{
public:
    explicit SwitchableSource(const QString &root)
    {
        DeviceSource::Settings settings;
        settings.root = root;
        settings.storagePath = root;
        settings.space = gatedSpace;
        settings.diagnostics = [](const QString &) {};
        m_device = std::make_unique<DeviceSource>(std::move(settings));
    }
    // Read when a reader is opened: flipping it decides what the next openReader() returns and
    // does not replace a reader already handed out.
    bool simulated = false;
    bool isDevice() const override { return !simulated; }
    std::unique_ptr<PerformanceReader> openReader() override
    {
        return simulated ? m_simulation.openReader() : m_device->openReader();
    }

private:
    std::unique_ptr<DeviceSource> m_device;
    SimulatedSource m_simulation;
};

struct Installed
{
    testing::PerformanceFixture fixture;
    // Borrowed from the test services, which own the source; null until install(), so
    // useSimulation() needs that first.
    SwitchableSource *source = nullptr;
};

Installed &installed()
{
    static auto *instance = new Installed; // lives until the process ends
    return *instance;
}

} // namespace

bool PerformanceTesting::install()
{
    Installed &state = installed();
    auto source = std::make_unique<SwitchableSource>(state.fixture.root());
    state.source = source.get();
    testing::services().setPerformanceSource(std::move(source));
    return PerformanceTesting().reset();
}

PerformanceTesting *PerformanceTesting::create(QQmlEngine *, QJSEngine *)
{
    return new PerformanceTesting; // owned by the engine
}

bool PerformanceTesting::setBattery(const QString &state)
{
    const testing::PerformanceFixture &fixture = installed().fixture;
    // Clears the whole folder so that a BAT0 or AC from the previous state does not linger beside
    // the new one.
    if (!fixture.remove(QStringLiteral("sys/class/power_supply")))
        return false;
    if (state == QLatin1String("none"))
        return fixture.write(QStringLiteral("sys/class/power_supply/AC/type"), "Mains\n");
    // Any state other than "none" and "charging" counts as discharging.
    const QByteArray status = state == QLatin1String("charging") ? "Charging\n" : "Discharging\n";
    // 30 of 45 Wh at 10 W: 3 h to empty, 1 h 30 min to full; 90 % health.
    return fixture.writeBattery(QStringLiteral("BAT0"), {{"status", status},
                                                         {"capacity", "67\n"},
                                                         {"energy_now", "30000000\n"},
                                                         {"energy_full", "45000000\n"},
                                                         {"energy_full_design", "50000000\n"},
                                                         {"power_now", "10000000\n"},
                                                         {"temp", "316\n"}});
}

bool PerformanceTesting::removeFile(const QString &relative)
{
    return installed().fixture.remove(relative);
}

bool PerformanceTesting::reset()
{
    // The battery comes second because setBattery() removes the power_supply folder that
    // writeTypicalMachine() makes. The simulation flag and the storage gate stay as they are.
    return installed().fixture.writeTypicalMachine() && setBattery(QStringLiteral("discharging"));
}

void PerformanceTesting::useSimulation(bool simulated)
{
    installed().source->simulated = simulated;
}

void PerformanceTesting::stallStorage(bool stalled)
{
    StorageGate &gate = storageGate();
    {
        // Changed under the mutex so that a thread between testing the flag and going to sleep
        // cannot miss the wake-up. The lock ends before notify_all(), so woken threads need not
        // wait for this one.
        const std::lock_guard lock(gate.mutex);
        gate.stalled = stalled;
    }
    gate.opened.notify_all();
}
