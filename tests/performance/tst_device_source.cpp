// The performance screen's state over the device source, reading a fixture
// root folder written by each test: one table row per case, with the figures
// expected on the state after two samples. And one look at this machine.
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "performance/device_performance_page_state.h"
#include "support/performance_fixture.h"
#include "support/test_support.h"

using namespace ostrel::performance;
using ostrel::testing::ManualClock;
using ostrel::testing::PerformanceFixture;
using namespace std::chrono_literals;

namespace {

using Step = std::function<bool(const PerformanceFixture &)>;

// The state of a screen opened over the fixture, with its own services.
struct Screen
{
    explicit Screen(const PerformanceFixture &fixture, DeviceSource::SpaceQuery space = ostrel::testing::fixedSpace)
    {
        DeviceSource::Settings settings;
        settings.root = fixture.root();
        settings.storagePath = fixture.root();
        settings.clock = clock.function();
        settings.space = std::move(space);
        settings.diagnostics = [lines = diagnostics](const QString &line) { lines->append(line); };
        services.setPerformanceSource(std::make_unique<DeviceSource>(std::move(settings)));
        state.useServices(*services);
        // Every simulated draw in the middle: the simulation stands still, so
        // a figure that follows it is easy to tell.
        state.setRandomSource([] { return 0.5; });
    }
    void sample()
    {
        state.loadPerformanceData();
        clock.advance(500ms);
    }

    ManualClock clock;
    std::shared_ptr<QStringList> diagnostics = std::make_shared<QStringList>();
    ostrel::testing::TestServices services;
    DevicePerformancePageState state;
};

double orMinusOne(double value)
{
    return isKnown(value) ? value : -1.0;
}

} // namespace

Q_DECLARE_METATYPE(Step)

class DeviceSourceTest : public QObject
{
    Q_OBJECT

private slots:
    // The typical machine as it stands, and the figures that change with each case.
    void cpuFigures_data()
    {
        QTest::addColumn<Step>("before");
        QTest::addColumn<Step>("between");
        QTest::addColumn<double>("firstLoad");
        QTest::addColumn<double>("load");
        QTest::addColumn<int>("cores");
        QTest::addColumn<double>("clock");
        QTest::addColumn<QString>("model");

        const Step nothing = [](const PerformanceFixture &) { return true; };
        // 300 + 100 busy of 1000 since boot: 40 %; then 150 busy of 200: 75 %.
        const Step busier = [](const PerformanceFixture &f) { return f.writeCpuTimes(400, 150, 650); };
        QTest::newRow("two samples give a known load, no cpufreq folder")
            << nothing << busier << 40.0 << 75.0 << 2 << 1.99625 << "AMD EPYC 7B13";
        QTest::newRow("cpufreq averaged")
            << Step([](const PerformanceFixture &f) {
                   return f.write("sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "2400000\n")
                          && f.write("sys/devices/system/cpu/cpu1/cpufreq/scaling_cur_freq", "1200000\n");
               })
            << busier << 40.0 << 75.0 << 2 << 1.8 << "AMD EPYC 7B13";
        QTest::newRow("scaling_cur_freq 0: the clock of cpuinfo")
            << Step([](const PerformanceFixture &f) {
                   return f.write("sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "0\n");
               })
            << nothing << 40.0 << 40.0 << 2 << 1.99625 << "AMD EPYC 7B13";
        QTest::newRow("no online list: the cores of /proc/stat")
            << Step([](const PerformanceFixture &f) { return f.remove("sys/devices/system/cpu/online"); })
            << nothing << 40.0 << 40.0 << 2 << 1.99625 << "AMD EPYC 7B13";
        // The simulation's texts stand in; its clock follows the device's load.
        QTest::newRow("no cpuinfo: the simulation's model and clock")
            << Step([](const PerformanceFixture &f) { return f.remove("proc/cpuinfo"); }) << nothing << 40.0 << 40.0
            << 2 << 2.2 << "ARM Processor";
        // Every counter went back: nothing moved forward, so the load holds
        // (never the average since boot).
        QTest::newRow("counters went back")
            << nothing << Step([](const PerformanceFixture &f) { return f.writeCpuTimes(10, 10, 80); }) << 40.0
            << 40.0 << 2 << 1.99625 << "AMD EPYC 7B13";
        // An unreadable /proc/stat: the load follows the simulation (0.5 draws
        // move it towards 30 by 15 %, from 0, then from 4.5).
        QTest::newRow("empty /proc/stat")
            << Step([](const PerformanceFixture &f) { return f.write("proc/stat", ""); }) << nothing << 4.5 << 8.325
            << 2 << 1.99625 << "AMD EPYC 7B13";
        QTest::newRow("/proc/stat cut mid-line")
            << Step([](const PerformanceFixture &f) { return f.write("proc/stat", "cpu  300 0 1"); }) << nothing
            << 4.5 << 8.325 << 2 << 1.99625 << "AMD EPYC 7B13";
    }

    void cpuFigures()
    {
        QFETCH(Step, before);
        QFETCH(Step, between);
        PerformanceFixture fixture;
        QVERIFY(fixture.writeTypicalMachine());
        QVERIFY(before(fixture));
        Screen screen(fixture);
        screen.sample();
        QTEST(screen.state.cpuUsage(), "firstLoad");
        QVERIFY(between(fixture));
        screen.sample();
        QTEST(screen.state.cpuUsage(), "load");
        QCOMPARE(screen.state.cpuHistory().last(), screen.state.cpuUsage());
        QTEST(screen.state.cpuCores(), "cores");
        QTEST(screen.state.cpuClock(), "clock");
        QTEST(screen.state.cpuModel(), "model");
        QCOMPARE(screen.state.processCount(), 3);
    }

    void memoryFigures_data()
    {
        QTest::addColumn<QByteArray>("memInfo");
        QTest::addColumn<double>("used");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("usage");
        QTest::addColumn<double>("cached");
        QTest::newRow("with MemAvailable")
            << QByteArray("MemTotal: 16777216 kB\nMemAvailable: 4194304 kB\nCached: 1048576 kB\n") << 12.0 << 16.0
            << 75.0 << 1.0;
        QTest::newRow("without MemAvailable")
            << QByteArray("MemTotal: 8388608 kB\nMemFree: 2097152 kB\nBuffers: 0 kB\nCached: 2097152 kB\n") << 4.0
            << 8.0 << 50.0 << 2.0;
        // The simulation: clamped to 2.0 of 8 GB, then 10 % on towards 4; 1.2 GB cached.
        QTest::newRow("empty meminfo") << QByteArray() << 2.2 << 8.0 << 27.5 << 1.2;
        QTest::newRow("unexpected columns") << QByteArray("MemTotal 16777216\nMemAvailable 4194304\n") << 2.2 << 8.0
                                            << 27.5 << 1.2;
    }

    void memoryFigures()
    {
        QFETCH(QByteArray, memInfo);
        PerformanceFixture fixture;
        QVERIFY(fixture.writeTypicalMachine());
        QVERIFY(fixture.write("proc/meminfo", memInfo));
        Screen screen(fixture);
        screen.sample();
        screen.sample();
        QTEST(screen.state.memoryUsed(), "used");
        QTEST(screen.state.memoryTotal(), "total");
        QTEST(screen.state.memoryUsage(), "usage");
        QTEST(screen.state.memoryCached(), "cached");
        QCOMPARE(screen.state.memoryHistory().last(), screen.state.memoryUsage());
    }

    // Used and total of the file system, asked in the background: unknown
    // until the answer, which shows as soon as it comes, before the next
    // sample; the bar shows used and free only. When the file system says it
    // cannot tell, the simulation's figures and categories stand in.
    void storageFigures()
    {
        PerformanceFixture fixture;
        QVERIFY(fixture.writeTypicalMachine());
        {
            Screen screen(fixture);
            QSignalSpy storageChanged(&screen.state, &DevicePerformancePageState::storageChanged);
            screen.sample();
            QVERIFY(!screen.state.storageByCategory());
            QTRY_COMPARE(screen.state.storageUsed(), 40.0);
            QCOMPARE(screen.state.storageTotal(), 100.0);
            QCOMPARE(storageChanged.size(), 2); // the sample's, the answer's
            screen.sample();
            QCOMPARE(screen.state.storageUsed(), 40.0);
            QVERIFY(screen.state.simulatedFigures().isEmpty());
        }
        {
            Screen screen(fixture, [](const QString &) { return std::optional<ostrel::platform::FileSystemSpace>(); });
            screen.sample();
            QTest::qWait(50); // the first answer came; the next sample takes it
            screen.sample();
            QCOMPARE(screen.state.storageTotal(), 128.0);
            QVERIFY(screen.state.storageByCategory());
            QCOMPARE(screen.state.simulatedFigures(), QStringList({"storage"}));
        }
        // The real statvfs of the fixture's own file system.
        {
            Screen screen(fixture, {});
            screen.sample();
            QTRY_VERIFY(screen.state.storageTotal() > 0);
            QVERIFY(!screen.state.storageByCategory());
            QVERIFY(screen.state.storageUsed() >= 0 && screen.state.storageUsed() <= screen.state.storageTotal());
        }
    }

    // A file system that does not answer (a hung network home folder): the
    // samples go on, the storage figures are "--" and stay so past the time
    // limit, with one line saying why; one question is asked however many
    // samples and screens ask; the figures come back with the answer.
    void storageThatDoesNotAnswer()
    {
        PerformanceFixture fixture;
        QVERIFY(fixture.writeTypicalMachine());
        auto gate = std::make_shared<QSemaphore>();
        auto asked = std::make_shared<QAtomicInt>(0);
        const auto release = qScopeGuard([gate] { gate->release(100); }); // frees the stalled thread whatever happens
        Screen screen(fixture, [gate, asked](const QString &path) {
            asked->fetchAndAddOrdered(1);
            gate->acquire();
            return ostrel::testing::fixedSpace(path);
        });
        for (int i = 0; i < 6; ++i) {
            // Each sample gives its other figures: the CPU load moves on.
            if (i > 0)
                QVERIFY(fixture.writeCpuTimes(300 + 100 * quint64(i), 100, 600 + 100 * quint64(i)));
            screen.sample();
            QCOMPARE(screen.state.cpuHistory().last(), i == 0 ? 40.0 : 50.0);
            QVERIFY(!isKnown(screen.state.storageUsed()));
            QVERIFY(!isKnown(screen.state.storageTotal()));
            QVERIFY(!screen.state.storageByCategory());
            QVERIFY(!screen.state.simulatedFigures().contains("storage"));
        }
        QTest::qWait(50);
        QCOMPARE(asked->loadAcquire(), 1);
        QCOMPARE(screen.diagnostics->size(), 1);
        QVERIFY2(screen.diagnostics->first().contains("has not answered within 2000 ms"),
                 qPrintable(screen.diagnostics->first()));

        // A second screen over the same source waits for the same question.
        DevicePerformancePageState second;
        second.useServices(*screen.services);
        second.loadPerformanceData();
        QVERIFY(!isKnown(second.storageTotal()));
        QCOMPARE(asked->loadAcquire(), 1);

        gate->release();
        QTRY_COMPARE(screen.state.storageTotal(), 100.0);
        QCOMPARE(screen.state.storageUsed(), 40.0);
        QCOMPARE(second.storageTotal(), 100.0);
        screen.sample(); // asks again
        QTRY_COMPARE(asked->loadAcquire(), 2);
    }

    void batteryFigures_data()
    {
        QTest::addColumn<Step>("setup");
        QTest::addColumn<bool>("hasBattery");
        QTest::addColumn<double>("level"); // -1: unknown
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<double>("health");
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("minutes");

        const auto battery = [](const char *status, const char *capacity) {
            return Step([=](const PerformanceFixture &f) {
                return f.writeBattery("BAT0", {{"status", QByteArray(status) + '\n'},
                                               {"capacity", QByteArray(capacity) + '\n'},
                                               {"energy_now", "30000000\n"},
                                               {"energy_full", "45000000\n"},
                                               {"energy_full_design", "50000000\n"},
                                               {"power_now", "10000000\n"},
                                               {"temp", "316\n"}});
            });
        };
        using S = DevicePerformancePageState;
        QTest::newRow("discharging") << battery("Discharging", "67") << true << 67.0 << int(S::Discharging) << false
                                     << 90.0 << 31.6 << 180.0;
        QTest::newRow("charging") << battery("Charging", "67") << true << 67.0 << int(S::Charging) << true << 90.0
                                  << 31.6 << 90.0;
        QTest::newRow("full") << battery("Full", "100") << true << 100.0 << int(S::Full) << false << 90.0 << 31.6
                              << -1.0;
        QTest::newRow("capacity 250") << battery("Discharging", "250") << true << 66.666666666666667
                                      << int(S::Discharging) << false << 90.0 << 31.6 << 180.0;
        QTest::newRow("none") << Step([](const PerformanceFixture &) { return true; }) << false << -1.0
                              << int(S::UnknownStatus) << false << -1.0 << -1.0 << -1.0;
        QTest::newRow("only charge_ files, no temperature")
            << Step([](const PerformanceFixture &f) {
                   return f.writeBattery("BAT1", {{"status", "Discharging\n"},
                                                  {"charge_now", "1000000\n"},
                                                  {"charge_full", "4000000\n"},
                                                  {"charge_full_design", "4000000\n"},
                                                  {"current_now", "2000000\n"}});
               })
            << true << 25.0 << int(S::Discharging) << false << 100.0 << -1.0 << 30.0;
        QTest::newRow("capacity -1 without energy files")
            << Step([](const PerformanceFixture &f) {
                   return f.writeBattery("BAT0", {{"status", "Discharging\n"}, {"capacity", "-1\n"}});
               })
            << true << -1.0 << int(S::Discharging) << false << -1.0 << -1.0 << -1.0;
        // A link whose target is gone comes first by name and is passed over;
        // so are the mains adapter and a mouse's battery.
        QTest::newRow("a dangling link, the mains and a mouse before the battery")
            << Step([battery](const PerformanceFixture &f) {
                   return f.link("sys/class/power_supply/AAA", f.root() + "/sys/devices/gone")
                          && f.write("sys/class/power_supply/AC/type", "Mains\n")
                          && f.writeBattery("AB_mouse", {{"scope", "Device\n"}, {"capacity", "5\n"}})
                          && battery("Charging", "80")(f);
               })
            << true << 80.0 << int(S::Charging) << true << 90.0 << 31.6 << 90.0;
        QTest::newRow("only a dangling link: no battery")
            << Step([](const PerformanceFixture &f) {
                   return f.link("sys/class/power_supply/BAT0", f.root() + "/sys/devices/gone");
               })
            << false << -1.0 << int(S::UnknownStatus) << false << -1.0 << -1.0 << -1.0;
        // No power_supply folder at all: the simulation's battery.
        QTest::newRow("unreadable: simulated")
            << Step([](const PerformanceFixture &f) { return f.remove("sys/class/power_supply"); }) << true << 100.0
            << int(S::Discharging) << false << 95.0 << 32.0 << 272.0;
    }

    void batteryFigures()
    {
        QFETCH(Step, setup);
        PerformanceFixture fixture;
        QVERIFY(fixture.writeTypicalMachine());
        QVERIFY(setup(fixture));
        Screen screen(fixture);
        screen.sample();
        screen.sample();
        const DevicePerformancePageState &state = screen.state;
        QTEST(state.hasBattery(), "hasBattery");
        QTEST(orMinusOne(state.batteryLevel()), "level");
        QTEST(int(state.batteryStatus()), "status");
        QTEST(state.isCharging(), "charging");
        QTEST(orMinusOne(state.batteryHealth()), "health");
        QTEST(orMinusOne(state.batteryTemperature()), "temperature");
        QTEST(orMinusOne(state.batteryMinutesRemaining()), "minutes");
    }

    void networkFigures_data()
    {
        QTest::addColumn<Step>("between");
        QTest::addColumn<Step>("before");
        QTest::addColumn<double>("firstDown");
        QTest::addColumn<double>("down");
        QTest::addColumn<double>("up");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("scale");

        const Step nothing = [](const PerformanceFixture &) { return true; };
        // Since boot (1000 s): eth0's 1 GB received is 8 Mbps, 250 MB sent 2 Mbps;
        // loopback's 5 MB left out.
        QTest::newRow("interfaces up, loopback excluded")
            << Step([](const PerformanceFixture &f) {
                   return f.writeNetDev({{"lo", 9000000, 9000000}, {"eth0", 1001000000, 250500000}});
               })
            << nothing << 8.0 << 16.0 << 8.0 << 1001000000.0 << 20.0;
        QTest::newRow("an interface down adds nothing")
            << Step([](const PerformanceFixture &f) {
                   return f.writeNetDev({{"lo", 5000000, 5000000}, {"eth0", 1001000000, 250500000}, {"wlan0", 9000000, 9000000}});
               })
            << Step([](const PerformanceFixture &f) {
                   return f.writeNetDev({{"lo", 5000000, 5000000}, {"eth0", 1000000000, 250000000}, {"wlan0", 0, 0}})
                          && f.writeInterface("wlan0", PerformanceFixture::Interface::Wireless, "down\n");
               })
            << 8.0 << 16.0 << 8.0 << 1001000000.0 << 20.0;
        QTest::newRow("counters reset: never negative")
            << Step([](const PerformanceFixture &f) { return f.writeNetDev({{"lo", 0, 0}, {"eth0", 100, 250000000}}); })
            << nothing << 8.0 << 0.0 << 0.0 << 100.0 << 10.0;
        QTest::newRow("idle link")
            << nothing << nothing << 8.0 << 0.0 << 0.0 << 1000000000.0 << 10.0;
        // Rates follow the simulation: from 0 towards 75 by 12 %, then on.
        QTest::newRow("empty /proc/net/dev: simulated")
            << nothing << Step([](const PerformanceFixture &f) { return f.write("proc/net/dev", ""); }) << 10.0
            << 17.8 << 17.8 * 0.3 << 1.2e9 << 20.0;
    }

    void networkFigures()
    {
        QFETCH(Step, before);
        QFETCH(Step, between);
        PerformanceFixture fixture;
        QVERIFY(fixture.writeTypicalMachine());
        QVERIFY(before(fixture));
        Screen screen(fixture);
        screen.sample();
        QTEST(screen.state.networkSpeed(), "firstDown");
        QVERIFY(between(fixture));
        screen.sample();
        QTEST(screen.state.networkSpeed(), "down");
        QTEST(screen.state.uploadSpeed(), "up");
        QTEST(screen.state.networkReceived(), "received");
        QTEST(screen.state.networkScale(), "scale");
        QCOMPARE(screen.state.networkHistory().last(), screen.state.networkSpeed());
        // The kind is the network service's (never connected in this test).
        QCOMPARE(screen.state.networkType(), QStringLiteral("Unknown"));
    }

    // Which interfaces the rates and totals count, over interfaces laid out
    // as the kernel does (links into sys/devices): eth0 always there, with
    // 1 GB received since boot; the interface of the row moves 1 MB in each
    // 0.5 s (16 Mbps) and 5 GB since boot, and counts only when physical.
    void interfacesCounted_data()
    {
        using Interface = PerformanceFixture::Interface;
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("kind"); // -1: nothing under /sys/class/net
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("counts");
        QTest::newRow("ethernet") << QByteArray("enp3s0") << int(Interface::Ethernet) << QByteArray("up\n") << true;
        QTest::newRow("ethernet down") << QByteArray("enp3s0") << int(Interface::Ethernet) << QByteArray("down\n")
                                       << false;
        QTest::newRow("wireless") << QByteArray("wlp2s0") << int(Interface::Wireless) << QByteArray("up\n") << true;
        QTest::newRow("veth") << QByteArray("veth4f2a") << int(Interface::Veth) << QByteArray("up\n") << false;
        QTest::newRow("bridge") << QByteArray("docker0") << int(Interface::Bridge) << QByteArray("up\n") << false;
        QTest::newRow("tun") << QByteArray("tun0") << int(Interface::Tun) << QByteArray("up\n") << false;
        QTest::newRow("second loopback") << QByteArray("lo1") << int(Interface::Loopback) << QByteArray("up\n")
                                         << false;
        // Nothing tells what it is: it counts.
        QTest::newRow("not described") << QByteArray("x0") << -1 << QByteArray() << true;
    }

    void interfacesCounted()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, kind);
        QFETCH(QByteArray, state);
        QFETCH(bool, counts);
        PerformanceFixture fixture;
        QVERIFY(fixture.writeTypicalMachine());
        if (kind >= 0)
            QVERIFY(fixture.writeInterface(name, PerformanceFixture::Interface(kind), state));
        const auto netDev = [&](quint64 extra) {
            return fixture.writeNetDev({{"lo", 5000000, 5000000},
                                        {"eth0", 1000000000, 250000000},
                                        {name.constData(), 5000000000ULL + extra, 0}});
        };
        QVERIFY(netDev(0));
        Screen screen(fixture);
        screen.sample();
        QCOMPARE(screen.state.networkReceived(), counts ? 6e9 : 1e9);
        QVERIFY(netDev(1000000));
        screen.sample();
        QCOMPARE(screen.state.networkSpeed(), counts ? 16.0 : 0.0);
        QCOMPARE(screen.state.networkReceived(), counts ? 6.001e9 : 1e9);
    }

    // The root goes away while the screen is open: every figure follows the
    // simulation from then on, and one line says so, once.
    void rootThatVanishes()
    {
        auto fixture = std::make_unique<PerformanceFixture>();
        QVERIFY(fixture->writeTypicalMachine());
        QVERIFY(fixture->writeBattery("BAT0", {{"status", "Discharging\n"}, {"capacity", "67\n"}}));
        Screen screen(*fixture);
        screen.sample();
        QCOMPARE(screen.state.memoryTotal(), 16.0);
        QCOMPARE(screen.state.batteryLevel(), 67.0);
        QVERIFY(screen.diagnostics->isEmpty());
        QVERIFY(screen.state.simulatedFigures().isEmpty());

        fixture.reset();
        screen.sample();
        QCOMPARE(screen.state.memoryTotal(), 8.0);
        QVERIFY(screen.state.memoryUsed() >= 2.0 && screen.state.memoryUsed() <= 7.5);
        QVERIFY(screen.state.hasBattery());
        QVERIFY(screen.state.batteryLevel() >= 20.0 && screen.state.batteryLevel() <= 100.0);
        QVERIFY(screen.state.networkSpeed() >= 10.0);
        QTRY_VERIFY(screen.state.storageUsed() > 0); // storage comes from the space query, still answering
        QCOMPARE(screen.state.simulatedFigures(), QStringList({"cpu", "memory", "battery", "network"}));
        screen.sample();
        screen.sample();
        QCOMPARE(screen.diagnostics->size(), 1);
        QVERIFY2(screen.diagnostics->first().contains(QStringLiteral("CPU load, memory, battery, network")),
                 qPrintable(screen.diagnostics->first()));
    }

    // Under the simulated source (--demo) nothing is read.
    void simulatedSourceReadsNothing()
    {
        ostrel::testing::TestServices services;
        DevicePerformancePageState state;
        state.useServices(*services);
        state.setRandomSource([] { return 0.5; });
        state.loadPerformanceData();
        QCOMPARE(state.memoryTotal(), 8.0);
        QCOMPARE(state.cpuModel(), QStringLiteral("ARM Processor"));
        QCOMPARE(state.cpuCores(), 8);
        QCOMPARE(state.networkType(), QStringLiteral("WiFi"));
        QCOMPARE(state.uploadSpeed(), state.networkSpeed() * 0.3);
        QCOMPARE(state.networkScale(), 200.0);
        QVERIFY(state.storageByCategory());
        QVERIFY(state.simulatedFigures().isEmpty());
    }

    // This machine, read through the real root: every figure in its range.
    void plausibleOnThisMachine()
    {
        DeviceSource source({});
        QString why;
        if (!source.isReadable(&why))
            QSKIP(qPrintable(why));
        auto reader = source.openReader();
        reader->read();
        QThread::msleep(100);
        const PerformanceReading reading = reader->read();
        QVERIFY(reading.cpuUsage);
        QVERIFY(*reading.cpuUsage >= 0 && *reading.cpuUsage <= 100);
        QCOMPARE(reading.cpuCores.value_or(0), QThread::idealThreadCount());
        QVERIFY(!reading.cpuModel.isEmpty());
        if (reading.cpuClockGhz)
            QVERIFY(*reading.cpuClockGhz > 0.1 && *reading.cpuClockGhz < 10);
        QVERIFY(reading.processCount.value_or(0) >= 1);
        QVERIFY(reading.memory);
        QVERIFY(reading.memory->totalGb > 0.1);
        QVERIFY(reading.memory->usedGb > 0 && reading.memory->usedGb <= reading.memory->totalGb);
        QVERIFY(reading.storage);
        QVERIFY(reading.storage->usedGb >= 0 && reading.storage->usedGb <= reading.storage->totalGb);
        QVERIFY(reading.battery != PerformanceReading::Battery::Unreadable);
        if (reading.battery == PerformanceReading::Battery::Present && isKnown(reading.batteryFigures.level))
            QVERIFY(reading.batteryFigures.level >= 0 && reading.batteryFigures.level <= 100);
        QVERIFY(reading.network);
        QVERIFY(reading.network->receivedMbps >= 0 && reading.network->sentMbps >= 0);
    }
};

QTEST_MAIN(DeviceSourceTest)
#include "tst_device_source.moc"
