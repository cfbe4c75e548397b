// The rules that read the kernel's files, one table each, fed with the bad
// input a file under /proc or /sys can hold: empty, cut mid-line, columns
// that are not where they should be.
#include <QTest>

#include "performance/device_readings.h"

using namespace ostrel::performance;

namespace {

using Counters = QList<InterfaceCounters>;
using namespace std::chrono_literals;

// A fixed point in time from which the rate tests count forward. The meter is handed its time with
// each update, so the tests need no sleeping and give the same result on each run.
const NetworkRateMeter::TimePoint kStart{1h};

} // namespace

// Q_DECLARE_METATYPE must stand outside any namespace, hence the fully qualified names. The
// battery and interface structs need it to be carried as table columns.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(ostrel::performance::BatteryFiles)
Q_DECLARE_METATYPE(ostrel::performance::InterfaceFacts)

class DeviceReadingsTest : public QObject
{
    Q_OBJECT

private slots:
    void cpuTimes_data()
    {
        QTest::addColumn<QByteArray>("stat");
        QTest::addColumn<bool>("read");
        QTest::addColumn<quint64>("busy");
        QTest::addColumn<quint64>("total");
        // user nice system idle iowait irq softirq steal guest guest_nice
        QTest::newRow("ten columns") << QByteArray("cpu  100 10 50 800 40 5 5 0 30 0\ncpu0 1 1 1 1 1 1 1 1 1 1\n")
                                     << true << quint64(170) << quint64(1010);
        // Missing later columns count as zero: busy is 100 + 0 + 100 = 200, and 800 idle makes
        // 1000.
        QTest::newRow("old kernel, four columns") << QByteArray("cpu 100 0 100 800\n") << true << quint64(200)
                                                  << quint64(1000);
        QTest::newRow("extra unknown columns are ignored")
            << QByteArray("cpu  100 0 100 800 0 0 0 0 0 0 77 88\n") << true << quint64(200) << quint64(1000);
        QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
        // There is no newline at the end, so the 8 may be the first digit of 800. Accepting it
        // would give a total of 208, so the line is refused.
        QTest::newRow("cut mid-line") << QByteArray("cpu  100 0 100 8") << false << quint64(0) << quint64(0);
        QTest::newRow("too few columns") << QByteArray("cpu  100 0 100\n") << false << quint64(0) << quint64(0);
        QTest::newRow("a column that is not a number") << QByteArray("cpu  100 x 100 800\n") << false << quint64(0)
                                                       << quint64(0);
        QTest::newRow("negative") << QByteArray("cpu  100 -5 100 800\n") << false << quint64(0) << quint64(0);
        // "cpu0" begins with the same letters as the aggregate line but must not be taken for it.
        QTest::newRow("no aggregate line") << QByteArray("cpu0 1 2 3 4\n") << false << quint64(0) << quint64(0);
    }

    void cpuTimes()
    {
        QFETCH(QByteArray, stat);
        const auto times = parseCpuTimes(stat);
        // QTEST compares with the column of the given name. In the refused rows the busy and total
        // columns are just fillers, which is why they are checked only when there is a result.
        QTEST(times.has_value(), "read");
        if (times) {
            QTEST(times->busy, "busy");
            QTEST(times->total, "total");
        }
    }

    // A sequence of /proc/stat readings (user system idle iowait) and the
    // load after each: since boot first, then between readings. A column
    // that steps backwards (I/O wait does on some kernels) moves by nothing,
    // so the load stays that of the interval, never the average since boot.
    void cpuLoadBetweenReadings_data()
    {
        QTest::addColumn<QList<QList<quint64>>>("readings");
        QTest::addColumn<QList<double>>("loads");
        // The first load is 250 of 1000 since boot, 25%. Then busy grows by 150 of 200, 75%. The
        // third reading moves nothing and repeats 75, and in the last only idle grows, giving 0.
        QTest::newRow("steady")
            << QList<QList<quint64>>{{200, 50, 750, 0}, {300, 100, 800, 0}, {300, 100, 800, 0}, {300, 100, 1000, 0}}
            << QList<double>{25.0, 75.0, 75.0, 0.0}; // same tick: the last load again
        // In the second reading user, system and idle each grow by 50 while iowait falls by 200.
        // The sum of the columns drops from 1500 to 1450, so a difference of totals would be
        // negative. Taken column by column it is 100 busy of 150.
        QTest::newRow("I/O wait steps back: the interval's load, not since boot")
            << QList<QList<quint64>>{{300, 100, 600, 500}, {350, 150, 650, 300}, {400, 200, 700, 300}}
            << QList<double>{400.0 / 1500 * 100, 100.0 / 150 * 100, 100.0 / 150 * 100};
        // Only iowait changes in the third reading, and backwards, so the movement adds up to
        // zero. There is nothing to divide by and the 50% from before is kept.
        QTest::newRow("I/O wait steps back while nothing else moves: the last load")
            << QList<QList<quint64>>{{100, 100, 750, 50}, {200, 100, 850, 50}, {200, 100, 850, 20}}
            << QList<double>{20.0, 50.0, 50.0};
        // The second reading yields no load of its own, but it must still become the new base.
        // From there the third grows by 10 busy and 90 idle, which gives 10%.
        QTest::newRow("every column steps back: the last load")
            << QList<QList<quint64>>{{250, 0, 750, 0}, {10, 0, 90, 0}, {20, 0, 180, 0}}
            << QList<double>{25.0, 25.0, 10.0};
    }

    void cpuLoadBetweenReadings()
    {
        QFETCH(QList<QList<quint64>>, readings);
        QFETCH(QList<double>, loads);
        // One meter lives through the whole row, because each load depends on the reading before
        // it.
        CpuLoadMeter meter;
        for (qsizetype i = 0; i < readings.size(); ++i) {
            const QList<quint64> &r = readings[i];
            // Builds a full ten-column line from the four values: nice is set to 0 between user
            // and system, and five zeros follow iowait.
            const QByteArray stat = "cpu  " + QByteArray::number(r[0]) + " 0 " + QByteArray::number(r[1]) + ' '
                                    + QByteArray::number(r[2]) + ' ' + QByteArray::number(r[3]) + " 0 0 0 0 0\n";
            const auto times = parseCpuTimes(stat);
            QVERIFY(times);
            // QCOMPARE allows doubles a tiny relative difference, so loads such as 100/150 need
            // not match to the last bit.
            QCOMPARE(meter.update(*times), loads[i]);
        }
    }

    void cpuList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("count"); // -1: unreadable
        QTest::newRow("range") << QByteArray("0-1\n") << 2;
        QTest::newRow("one") << QByteArray("0\n") << 1;
        // 0-3 gives four, 6 gives one and 8-9 gives two, seven in all.
        QTest::newRow("ranges and singles") << QByteArray("0-3,6,8-9\n") << 7;
        // A list without a CPU is reported as unreadable and not as a count of 0.
        QTest::newRow("empty") << QByteArray("\n") << -1;
        QTest::newRow("backwards") << QByteArray("3-1\n") << -1;
        QTest::newRow("garbage") << QByteArray("all\n") << -1;
        // The end of the range is missing, and reading "0-" as the single CPU 0 would give a wrong
        // count of 1.
        QTest::newRow("cut after the dash") << QByteArray("0-") << -1;
    }

    void cpuList()
    {
        QFETCH(QByteArray, list);
        QTEST(countCpuList(list).value_or(-1), "count");
    }

    void cpuInfo_data()
    {
        QTest::addColumn<QByteArray>("cpuInfo");
        QTest::addColumn<QString>("model");
        QTest::addColumn<double>("megahertz"); // 0: none
        // The clock is the mean over the cores, (2000 + 1000.5) / 2 = 1500.25, and the double
        // blank in the model name shrinks to one.
        QTest::newRow("x86, two cores")
            << QByteArray("processor\t: 0\nmodel name\t: AMD  EPYC\ncpu MHz\t\t: 2000.000\n\n"
                          "processor\t: 1\nmodel name\t: AMD  EPYC\ncpu MHz\t\t: 1000.500\n\n")
            << "AMD EPYC" << 1500.25;
        // Here the model stands under "Processor" with a capital P. In the x86 row the lower-case
        // "processor" holds just the core number and must not be taken for a model.
        QTest::newRow("ARM, no clock") << QByteArray("Processor\t: ARMv7 Processor rev 4 (v7l)\nHardware\t: BCM2835\n")
                                       << "ARMv7 Processor rev 4 (v7l)" << 0.0;
        // The zero is left out of both the sum and the count, so the result is 800 and not 400.
        QTest::newRow("a clock of 0 does not count")
            << QByteArray("model name\t: X\ncpu MHz\t\t: 0.000\ncpu MHz\t\t: 800\n") << "X" << 800.0;
        QTest::newRow("empty") << QByteArray() << QString() << 0.0;
        // Without a newline the name may be incomplete, so no model is given instead of "Intel(R)
        // Co".
        QTest::newRow("cut mid-line") << QByteArray("model name\t: Intel(R) Co") << QString() << 0.0;
        QTest::newRow("clock not a number") << QByteArray("cpu MHz\t: fast\n") << QString() << 0.0;
    }

    void cpuInfo()
    {
        QFETCH(QByteArray, cpuInfo);
        QTEST(parseCpuModel(cpuInfo), "model");
        QTEST(parseCpuInfoMegahertz(cpuInfo).value_or(0.0), "megahertz");
    }

    void scalingClock()
    {
        // The inputs are in kHz, as cpufreq reports them: 2,000,000 and 1,000,000 average to
        // 1,500,000 kHz, or 1.5 GHz.
        QCOMPARE(averageClockGigahertz({2'000'000, 1'000'000}).value_or(0), 1.5);
        // A scaling_cur_freq of 0, or one that could not be read, does not count.
        QCOMPARE(averageClockGigahertz({0, 3'000'000, std::nullopt}).value_or(0), 3.0);
        // With no usable clock left there is nothing to average, so the result is none and not 0
        // GHz.
        QVERIFY(!averageClockGigahertz({0, 0}));
        QVERIFY(!averageClockGigahertz({}));
    }

    void memInfo_data()
    {
        QTest::addColumn<QByteArray>("memInfo");
        QTest::addColumn<double>("used"); // -1: unreadable
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("cached");
        // Sizes are divided by 1024 twice: 16777216 kB is 16 GB. Used is the total less the
        // available memory, 16 - 6 = 10, and MemFree is not used when MemAvailable is there.
        QTest::newRow("with MemAvailable")
            << QByteArray("MemTotal: 16777216 kB\nMemFree: 1048576 kB\nMemAvailable: 6291456 kB\nBuffers: 0 kB\n"
                          "Cached: 2097152 kB\n")
            << 10.0 << 16.0 << 2.0;
        // The four parts of 1 GB each make 4 GB available, so 4 of 8 are used. The cached figure
        // is the Cached line alone, without buffers or reclaimable memory.
        QTest::newRow("without MemAvailable: free + buffers + cached + reclaimable")
            << QByteArray("MemTotal: 8388608 kB\nMemFree: 1048576 kB\nBuffers: 1048576 kB\nCached: 1048576 kB\n"
                          "SReclaimable: 1048576 kB\n")
            << 4.0 << 8.0 << 1.0;
        // Without Cached the estimate would count 7 of 8 GB as used, so the whole reading is
        // refused instead.
        QTest::newRow("without MemAvailable or Cached") << QByteArray("MemTotal: 8388608 kB\nMemFree: 1048576 kB\n")
                                                        << -1.0 << 0.0 << 0.0;
        QTest::newRow("empty") << QByteArray() << -1.0 << 0.0 << 0.0;
        // The "12" has no line end and is ignored. The estimate is 1 + 0 + 1 = 2 GB, so 6 of 8 are
        // used. A missing SReclaimable counts as zero, unlike a missing Cached.
        QTest::newRow("cut in MemAvailable: the estimate stands in")
            << QByteArray("MemTotal: 8388608 kB\nMemFree: 1048576 kB\nBuffers: 0 kB\nCached: 1048576 kB\nMemAvailable: 12")
            << 6.0 << 8.0 << 1.0;
        // The subtraction would give -1 GB, so used is held at 0. The cached figure is unknown
        // here, which the -1 stands for, and that alone does not make the reading fail.
        QTest::newRow("available above total") << QByteArray("MemTotal: 1048576 kB\nMemAvailable: 2097152 kB\n")
                                               << 0.0 << 1.0 << -1.0;
        // Values are accepted in kB only; taking 8 GB as 8 kB would be far off.
        QTest::newRow("unexpected unit") << QByteArray("MemTotal: 8 GB\nMemAvailable: 4 GB\n") << -1.0 << 0.0 << 0.0;
    }

    void memInfo()
    {
        QFETCH(QByteArray, memInfo);
        QFETCH(double, used);
        const auto memory = parseMemInfo(memInfo);
        // A negative value in the used column marks a row whose text must be refused.
        QCOMPARE(memory.has_value(), used >= 0);
        if (memory) {
            QCOMPARE(memory->usedGb, used);
            QTEST(memory->totalGb, "total");
            QFETCH(double, cached);
            QCOMPARE(isKnown(memory->cachedGb) ? memory->cachedGb : -1.0, cached);
        }
    }

    void netDev_data()
    {
        QTest::addColumn<QByteArray>("netDev");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<quint64>("lastReceived");
        QTest::addColumn<quint64>("lastSent");
        // The kernel starts the file with two heading lines, and neither may turn up as an
        // interface.
        const QByteArray header = "Inter-|   Receive |  Transmit\n face |bytes    packets|bytes packets\n";
        // Received bytes are the first number after the colon and sent bytes the ninth, after
        // eight receive columns.
        QTest::newRow("two interfaces")
            << header + "    lo: 10 1 0 0 0 0 0 0 20 2 0 0 0 0 0 0\n  eth0: 300 3 0 0 0 0 0 0 400 4 0 0 0 0 0 0\n"
            << QStringList{"lo", "eth0"} << quint64(300) << quint64(400);
        // The name ends at the colon, so a value that follows it directly must still be read as
        // the first column.
        QTest::newRow("no blank after the colon")
            << header + "wlp2s0:300 3 0 0 0 0 0 0 400 4 0 0 0 0 0 0\n" << QStringList{"wlp2s0"} << quint64(300)
            << quint64(400);
        // With eight numbers the ninth, the sent bytes, is missing, so the interface is left out
        // and not listed with a zero.
        QTest::newRow("too few columns") << header + "  eth0: 300 3 0 0 0 0 0 0\n" << QStringList{} << quint64(0)
                                         << quint64(0);
        // Lines stand on their own here: the cut eth1 line is dropped and the complete eth0 line
        // before it is kept.
        QTest::newRow("cut mid-line keeps the whole lines")
            << header + "  eth0: 300 3 0 0 0 0 0 0 400 4 0 0 0 0 0 0\n  eth1: 5 5 0" << QStringList{"eth0"}
            << quint64(300) << quint64(400);
        QTest::newRow("not a number") << header + "  eth0: 3x0 3 0 0 0 0 0 0 400 4 0 0 0 0 0 0\n" << QStringList{}
                                      << quint64(0) << quint64(0);
        QTest::newRow("empty") << QByteArray() << QStringList{} << quint64(0) << quint64(0);
    }

    void netDev()
    {
        QFETCH(QByteArray, netDev);
        const Counters links = parseNetDev(netDev);
        QStringList names;
        for (const InterfaceCounters &link : links)
            names.append(QString::fromLatin1(link.name));
        QTEST(names, "names");
        // Only the last interface has its counters checked, and an empty list has no last element
        // to ask.
        if (!links.isEmpty()) {
            QTEST(links.last().received, "lastReceived");
            QTEST(links.last().sent, "lastSent");
        }
    }

    void interfacesThatCount_data()
    {
        QTest::addColumn<InterfaceFacts>("facts");
        QTest::addColumn<bool>("counts");
        // name, described, operstate, type, virtual, device, wireless
        const auto facts = [](const char *name, std::optional<QByteArray> state, const char *type, bool isVirtual,
                              bool device, bool wireless) {
            // The second field is fixed to true: these rows have a /sys folder. The two rows
            // without one build the struct directly.
            return InterfaceFacts{name, true, std::move(state), QByteArray(type), isVirtual, device, wireless};
        };
        QTest::newRow("ethernet up") << facts("eth0", "up\n", "1\n", false, true, false) << true;
        QTest::newRow("ethernet down") << facts("eth0", "down\n", "1\n", false, true, false) << false;
        // An operstate that could not be read is not taken as "down", so a real card keeps
        // counting.
        QTest::newRow("ethernet, operstate unreadable") << facts("eth0", {}, "1\n", false, true, false) << true;
        QTest::newRow("wireless up") << facts("wlan0", "up\n", "1\n", false, true, true) << true;
        QTest::newRow("wireless dormant") << facts("wlan0", "dormant\n", "1\n", false, true, true) << false;
        QTest::newRow("veth") << facts("veth1a2b", "up\n", "1\n", true, false, false) << false;
        QTest::newRow("bridge") << facts("docker0", "up\n", "1\n", true, false, false) << false;
        QTest::newRow("tun, state unknown") << facts("tun0", "unknown\n", "65534\n", true, false, false) << false;
        // Traffic on a VLAN also passes through the card below it, so counting both would add the
        // same bytes twice.
        QTest::newRow("VLAN on a card: virtual") << facts("eth0.10", "up\n", "1\n", true, false, false) << false;
        // Not being virtual is not enough; there must be a device behind the interface as well.
        QTest::newRow("no device and not virtual") << facts("odd0", "up\n", "1\n", false, false, false) << false;
        QTest::newRow("loopback by name") << facts("lo", "unknown\n", "772\n", true, false, false) << false;
        QTest::newRow("loopback by type") << facts("lo2", "unknown\n", "772\n", true, false, false) << false;
        // Without the folder the other facts are empty, so they must not be read as "no device".
        // The interface counts unless its name is "lo", as the next row shows.
        QTest::newRow("no /sys folder: counts") << InterfaceFacts{"veth9", false, {}, {}, false, false, false} << true;
        QTest::newRow("no /sys folder, loopback") << InterfaceFacts{"lo", false, {}, {}, false, false, false} << false;
    }

    void interfacesThatCount()
    {
        QFETCH(InterfaceFacts, facts);
        QTEST(countsForRates(facts), "counts");
    }

    // Rates between readings: 1,000,000 bytes in 0.5 s is 16 Mbps. A counter
    // that went back (reset, or a 32-bit wrap) adds nothing; an interface
    // seen once adds nothing; a rate is never negative.
    void networkRates()
    {
        NetworkRateMeter meter;
        // First reading: the average since boot, 1000 s.
        auto rates = meter.update({{"eth0", 1'000'000'000, 250'000'000}}, kStart, 1000.0);
        QVERIFY(rates);
        // 1,000,000,000 bytes in 1000 s are 8,000,000 bits per second, 8 Mbps. The quarter as many
        // bytes sent give 2.
        QCOMPARE(rates->receivedMbps, 8.0);
        QCOMPARE(rates->sentMbps, 2.0);

        // Once there is an earlier reading the uptime is no longer needed. Sent grows by 500,000
        // bytes in half a second, which is 8 Mbps.
        rates = meter.update({{"eth0", 1'001'000'000, 250'500'000}}, kStart + 500ms, std::nullopt);
        QCOMPARE(rates->receivedMbps, 16.0);
        QCOMPARE(rates->sentMbps, 8.0);

        // eth0 reset; wlan0 appears.
        rates = meter.update({{"eth0", 1000, 250'600'000}, {"wlan0", 5'000'000, 1}}, kStart + 1000ms, std::nullopt);
        // The eth0 counter fell from 1,001,000,000 to 1000 and adds nothing. The 5,000,000 bytes
        // on wlan0 have no earlier reading, and counting them would show a burst that may be hours
        // old.
        QCOMPARE(rates->receivedMbps, 0.0);
        // The two directions are judged apart: eth0's sent counter did not go back, and its
        // 100,000 bytes in 0.5 s still count as 1.6 Mbps.
        QCOMPARE(rates->sentMbps, 1.6);

        // A 32-bit counter wraps.
        rates = meter.update({{"eth0", 2000, 250'600'000}, {"wlan0", 4'000'000, 1}}, kStart + 1500ms, std::nullopt);
        // eth0 counts on from its value after the reset: 1000 bytes in 0.5 s are 0.016 Mbps. The
        // fall on wlan0 does not pull the sum below that.
        QCOMPARE(rates->receivedMbps, 0.016);
        QCOMPARE(rates->sentMbps, 0.0);

        // No time passed: the last rates stand.
        rates = meter.update({{"eth0", 9'000'000, 250'600'000}}, kStart + 1500ms, std::nullopt);
        // The counter has jumped to 9,000,000, but the time is the same as before, and a rate over
        // zero seconds cannot be computed.
        QCOMPARE(rates->receivedMbps, 0.016);
    }

    void networkRatesWithoutUptimeWaitForTheSecondReading()
    {
        NetworkRateMeter meter;
        // With neither an earlier reading nor an uptime there is no span to divide by, so no rates
        // come back. The reading is still kept as the base for the next one.
        QVERIFY(!meter.update({{"eth0", 1000, 1000}}, kStart, std::nullopt));
        const auto rates = meter.update({{"eth0", 1000, 1000}}, kStart + 500ms, std::nullopt);
        QVERIFY(rates);
        // Unchanged counters are a known rate of 0, which is different from having no rate yet.
        QCOMPARE(rates->receivedMbps, 0.0);
    }

    void uptime_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("seconds"); // 0: none
        // Only the first number is the uptime; the second, the idle time, is not used.
        QTest::newRow("usual") << QByteArray("1000.50 1900.00\n") << 1000.5;
        QTest::newRow("empty") << QByteArray() << 0.0;
        // The line end is missing, so digits may be lost: a cut 1000.50 could just as well read
        // "100".
        QTest::newRow("cut") << QByteArray("1000.5") << 0.0;
        QTest::newRow("zero") << QByteArray("0.00 0.00\n") << 0.0;
        QTest::newRow("garbage") << QByteArray("soon\n") << 0.0;
    }

    void uptime()
    {
        QFETCH(QByteArray, text);
        QTEST(parseUptime(text).value_or(0.0), "seconds");
    }

    void battery_data()
    {
        QTest::addColumn<BatteryFiles>("files");
        QTest::addColumn<double>("level"); // -1: unknown
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("health");
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("minutes");
        // Gives a complete battery that the rows vary by status and capacity. The values are in
        // millionths of a unit, and the temperature is in tenths of a degree, so 316 is 31.6.
        // Health is the full charge against the design, 45 / 50 = 90%.
        const auto energy = [](const char *status, QByteArray capacity) {
            BatteryFiles files;
            files.status = QByteArray(status) + '\n';
            files.capacity = capacity;
            files.energyNow = "30000000\n";       // 30 Wh
            files.energyFull = "45000000\n";      // 45 Wh
            files.energyFullDesign = "50000000\n";
            files.powerNow = "10000000\n";        // 10 W
            files.temperature = "316\n";
            return files;
        };
        // The level comes from the capacity file, 67, and not from the energy pair, which would
        // give 66.67. The time is 30 Wh / 10 W = 3 h, or 180 minutes.
        QTest::newRow("discharging") << energy("Discharging", "67\n") << 67.0 << int(BatteryState::Discharging)
                                     << 90.0 << 31.6 << 180.0;
        // When charging, the time covers what is still to be filled: (45 - 30) Wh / 10 W = 1.5 h,
        // or 90 minutes.
        QTest::newRow("charging: time to full") << energy("Charging", "67\n") << 67.0 << int(BatteryState::Charging)
                                                << 90.0 << 31.6 << 90.0;
        QTest::newRow("full: no time") << energy("Full", "100\n") << 100.0 << int(BatteryState::Full) << 90.0 << 31.6
                                       << -1.0;
        // A capacity above 100 is refused and the level worked out from energy, 30 / 45 = 66.67%.
        // Time and health do not depend on the capacity and stay as they were.
        QTest::newRow("capacity 250: from the energy pair") << energy("Discharging", "250\n") << 66.666666666666667
                                                            << int(BatteryState::Discharging) << 90.0 << 31.6 << 180.0;
        QTest::newRow("capacity -1: from the energy pair") << energy("Discharging", "-1\n") << 66.666666666666667
                                                           << int(BatteryState::Discharging) << 90.0 << 31.6 << 180.0;
        // Has no energy or charge files to fall back on, so a bad capacity leaves the level
        // unknown. The status is still read by itself.
        BatteryFiles broken;
        broken.capacity = "250\n";
        broken.status = "Discharging\n";
        QTest::newRow("capacity 250 and nothing else: unknown") << broken << -1.0 << int(BatteryState::Discharging)
                                                                << -1.0 << -1.0 << -1.0;
        // The row above already holds its own copy, so the struct can be changed and used again.
        broken.capacity = "-1\n";
        broken.status = "Bogus\n";
        QTest::newRow("capacity -1, unknown status") << broken << -1.0 << int(BatteryState::Unknown) << -1.0 << -1.0
                                                     << -1.0;
        // A battery that reports charge instead of energy works by the same rules: 2 / 4 Ah is
        // 50%, health is 4 / 5 = 80%, and 2 Ah / 1 A is 2 h, or 120 minutes.
        BatteryFiles charge;
        charge.status = "Discharging\n";
        charge.chargeNow = "2000000\n";        // 2 Ah
        charge.chargeFull = "4000000\n";
        charge.chargeFullDesign = "5000000\n";
        charge.currentNow = "1000000\n";       // 1 A
        QTest::newRow("only charge_ files") << charge << 50.0 << int(BatteryState::Discharging) << 80.0 << -1.0
                                            << 120.0;
        BatteryFiles empty;
        empty.capacity = QByteArray();
        empty.status = QByteArray();
        // Read in tenths this would be 999.9 degrees, so it is reported as unknown.
        empty.temperature = "9999\n";
        QTest::newRow("empty files, impossible temperature") << empty << -1.0 << int(BatteryState::Unknown) << -1.0
                                                             << -1.0 << -1.0;
        // Dividing 30 Wh by 0 W gives no usable time, so it is unknown, while level and health are
        // kept.
        BatteryFiles idle = energy("Discharging", "67\n");
        idle.powerNow = "0\n";
        QTest::newRow("no power drawn: no time") << idle << 67.0 << int(BatteryState::Discharging) << 90.0 << 31.6
                                                 << -1.0;
    }

    void battery()
    {
        QFETCH(BatteryFiles, files);
        const BatteryFigures figures = parseBattery(files);
        // Unknown figures become -1, the mark used in the table, so that a row can state them as
        // plain numbers.
        const auto orMinusOne = [](double value) { return isKnown(value) ? value : -1.0; };
        QTEST(orMinusOne(figures.level), "level");
        QTEST(int(figures.state), "state");
        QTEST(orMinusOne(figures.health), "health");
        QTEST(orMinusOne(figures.temperature), "temperature");
        QTEST(orMinusOne(figures.minutesRemaining), "minutes");
    }

    void chartScales_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("floor");
        QTest::addColumn<double>("scale");
        // The floor is the smallest scale allowed: with 199.9 as the largest value the scale
        // remains at 200.
        QTest::newRow("simulation stays at 200") << QList<double>{10, 150, 199.9} << 200.0 << 200.0;
        QTest::newRow("exactly 200") << QList<double>{200} << 200.0 << 200.0;
        // Above the floor the scale is the largest value rounded up to 1, 2 or 5 times a power of
        // ten: 9400 gives 10000, and 250 in the next row gives 500.
        QTest::newRow("a 10 Gbit/s link") << QList<double>{9400, 120} << 0.0 << 10000.0;
        QTest::newRow("past the fixed range") << QList<double>{250} << 200.0 << 500.0;
        // 0.001 is itself such a step and must stay there; a rounding error in the search for the
        // step could push it up to 0.002.
        QTest::newRow("an idle link") << QList<double>{0.001, 0.0004} << 0.0 << 0.001;
        QTest::newRow("a slow link") << QList<double>{0.0012} << 0.0 << 0.002;
        // A largest value of 0 has no step to round up to, and a scale of 0 could not be divided
        // by, so 1 is used.
        QTest::newRow("all zero") << QList<double>(60, 0.0) << 0.0 << 1.0;
        // Comparisons with NaN are false, so it could upset the search for the largest value. It
        // is skipped, and 3 rounds up to 5.
        QTest::newRow("an unknown value is left out") << QList<double>{qQNaN(), 3} << 0.0 << 5.0;
    }

    void chartScales()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, floor);
        QTEST(chartScale(values, floor), "scale");
    }
};

// No application object is created, because the tests call plain functions on fixed input. One
// that needs an event loop would need another main macro.
QTEST_APPLESS_MAIN(DeviceReadingsTest)
#include "tst_device_readings.moc"
