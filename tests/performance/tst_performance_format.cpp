/*
 * Pins down how performance figures become colour levels and display text, in two data-driven
 * tests. The functions under test are called while the tables are being filled, so each row
 * already holds the finished result beside the expected one, and the test bodies only compare the
 * two. A formatter that crashes therefore does so during table building, before its row is
 * reported. The rows share no state and can be added or reordered freely.
 */
#include <QTest>

#include "performance/performance_format.h"

using namespace ostrel::performance;

// Qt Test pairs the slots by name: the one ending in _data runs first and fills the table, then
// its partner runs once per row. Rename both together, or the test loses its rows.
class PerformanceFormatTest : public QObject
{
    Q_OBJECT

private slots:
    // A value exactly on a threshold belongs to the worse level in both directions. Usage worsens
    // upwards, so 50 is already a warning and 75 critical; battery worsens downwards, so 50 is a
    // warning and 20 critical, while 50.1 and 20.1 still get the better level.
    void colourRulesSwitchAtTheirThresholds_data()
    {
        QTest::addColumn<ostrel::levels::Level>("actual");
        QTest::addColumn<ostrel::levels::Level>("expected");
        QTest::newRow("usage 0") << usageLevel(0) << ostrel::levels::GaugeGood;
        QTest::newRow("usage 49.9") << usageLevel(49.9) << ostrel::levels::GaugeGood;
        QTest::newRow("usage 50") << usageLevel(50) << ostrel::levels::GaugeWarning;
        QTest::newRow("usage 74.9") << usageLevel(74.9) << ostrel::levels::GaugeWarning;
        QTest::newRow("usage 75") << usageLevel(75) << ostrel::levels::GaugeCritical;
        QTest::newRow("usage 100") << usageLevel(100) << ostrel::levels::GaugeCritical;
        QTest::newRow("battery 100") << batteryLevel(100) << ostrel::levels::GaugeGood;
        QTest::newRow("battery 50.1") << batteryLevel(50.1) << ostrel::levels::GaugeGood;
        QTest::newRow("battery 50") << batteryLevel(50) << ostrel::levels::GaugeWarning;
        QTest::newRow("battery 20.1") << batteryLevel(20.1) << ostrel::levels::GaugeWarning;
        QTest::newRow("battery 20") << batteryLevel(20) << ostrel::levels::GaugeCritical;
    }

    void colourRulesSwitchAtTheirThresholds()
    {
        QFETCH(ostrel::levels::Level, actual);
        QFETCH(ostrel::levels::Level, expected);
        QCOMPARE(actual, expected);
    }

    void textsShowTheirFigures_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        QTest::newRow("cpu 0 load") << cpuLoadText(0) << "0.0%";
        QTest::newRow("cpu 0 speed") << clockText(simulatedClockGhz(0)) << "1.80 GHz";
        QTest::newRow("cpu 0 processes") << QString::number(processCount(0)) << "150";
        QTest::newRow("cpu 100 load") << cpuLoadText(100) << "100.0%";
        QTest::newRow("cpu 100 speed") << clockText(simulatedClockGhz(100)) << "2.80 GHz";
        QTest::newRow("cpu 100 processes") << QString::number(processCount(100)) << "350";
        // The expected count is 150 plus the whole part of twice the load: 37.3 gives 74.6, so
        // 224. Rounding instead of cutting would give 225 and fail here.
        QTest::newRow("cpu 37.3 processes") << QString::number(processCount(37.3)) << "224";
        QTest::newRow("cpu 37.6 processes (whole part of 75.2)") << QString::number(processCount(37.6)) << "225";
        // The double nearest to 37.55 lies slightly below it, so plain formatting to one decimal
        // could print 37.5. The row demands that the tie goes up as a reader would expect.
        QTest::newRow("cpu 37.55 load rounds half up") << cpuLoadText(37.55) << "37.6%";
        QTest::newRow("cpu 37.6 speed") << clockText(simulatedClockGhz(37.6)) << "2.18 GHz";
        QTest::newRow("device clock") << clockText(1.996248) << "2.00 GHz";
        // NaN marks a figure that is not known. Comparisons with NaN are false, so a range check
        // alone would not catch it; the text has to be "--".
        QTest::newRow("clock unknown") << clockText(qQNaN()) << "--";

        QTest::newRow("memory used") << memoryUsedText(2.0) << "2.0 GB";
        QTest::newRow("memory subtitle") << memoryTotalText(8.0) << "8 GB Total";
        QTest::newRow("memory in use") << memoryInUseText(2.0, 25.0) << "2.0 GB (25%)";
        QTest::newRow("memory available") << memoryAvailableText(8.0, 2.0) << "6.0 GB";
        QTest::newRow("memory share rounds half up") << memoryInUseText(3.0, 37.5) << "3.0 GB (38%)";
        QTest::newRow("cached") << cachedText(1.2) << "1.2 GB";
        QTest::newRow("cached unknown") << cachedText(qQNaN()) << "--";

        // 128 - 78.5 = 49.5 shows as 50, while the amount used shows as 79 further down. Rounded
        // separately, the two may add up to one more than the total.
        QTest::newRow("storage 78.5 free (49.5 rounds up)") << storageFreeText(128, 78.5) << "50 GB";
        QTest::newRow("storage 78.7 free") << storageFreeText(128, 78.7) << "49 GB";
        QTest::newRow("storage used") << storageUsedText(78.5) << "Used: 78.5 GB";
        QTest::newRow("storage used 78.96") << storageUsedText(78.96) << "Used: 79.0 GB";
        QTest::newRow("storage total") << storageTotalText(128) << "Total: 128 GB";
        // 78.5 is an exact tie whose even neighbour is 78, so this row tells rounding half up from
        // rounding half to even.
        QTest::newRow("storage amount") << storageAmountText(78.5) << "79 GB";
        // A file system that does not answer.
        QTest::newRow("storage used unknown") << storageUsedText(qQNaN()) << "Used: --";
        QTest::newRow("storage total unknown") << storageTotalText(qQNaN()) << "Total: --";
        QTest::newRow("storage free unknown") << storageFreeText(qQNaN(), qQNaN()) << "--";

        QTest::newRow("rate 10") << rateText(10) << "10 Mbps";
        QTest::newRow("rate 3 (upload of 10)") << rateText(3) << "3 Mbps";
        QTest::newRow("rate of a 10 Gbit/s link") << rateText(10000) << "10000 Mbps";
        QTest::newRow("rate 1") << rateText(1) << "1 Mbps";
        // The unit changes below 1 Mbps with a factor of 1000, so 0.64 becomes 640 Kbps, while 1
        // itself stays in Mbps. There is no step up to a larger unit at 10000.
        QTest::newRow("rate below 1 in Kbps") << rateText(0.64) << "640 Kbps";
        QTest::newRow("rate of an idle link") << rateText(0.001) << "1 Kbps";
        QTest::newRow("rate 0") << rateText(0) << "0 Kbps";
        QTest::newRow("rate unknown") << rateText(qQNaN()) << "--";
        // Units are decimal: dividing by powers of 1024 would give 1.1 GB here and 429 MB in the
        // next row.
        QTest::newRow("transfer GB") << transferText(1.2e9) << "1.2 GB";
        QTest::newRow("transfer MB") << transferText(450e6) << "450 MB";
        QTest::newRow("transfer KB") << transferText(12'345) << "12 KB";
        QTest::newRow("transfer B") << transferText(80) << "80 B";
        QTest::newRow("transfer unknown") << transferText(qQNaN()) << "--";
        QTest::newRow("latency") << latencyText(24) << "24 ms";
        QTest::newRow("latency unknown") << latencyText(qQNaN()) << "--";

        QTest::newRow("battery level") << batteryLevelText(99.5) << "100%";
        QTest::newRow("battery 20") << batteryLevelText(20) << "20%";
        QTest::newRow("battery unknown") << batteryLevelText(qQNaN()) << "--";
        QTest::newRow("charging") << timeRemainingText(45, true) << "45 min to full";
        QTest::newRow("discharging") << timeRemainingText(272, false) << "4h 32m";
        QTest::newRow("charging over an hour") << timeRemainingText(65, true) << "1h 05m to full";
        QTest::newRow("discharging under an hour") << timeRemainingText(44.6, false) << "45 min";
        // Minutes must be rounded before the format is chosen. 59.6 becomes 60 and then "1h 00m";
        // choosing first would print "60 min".
        QTest::newRow("59.6 min is an hour") << timeRemainingText(59.6, false) << "1h 00m";
        QTest::newRow("time unknown") << timeRemainingText(qQNaN(), true) << "--";
        QTest::newRow("health") << healthText(95) << "95%";
        QTest::newRow("health unknown") << healthText(qQNaN()) << "--";
        QTest::newRow("temperature") << temperatureText(31.6) << "32°C";
        QTest::newRow("temperature unknown") << temperatureText(qQNaN()) << "--";

        QTest::newRow("gauge 37.5") << gaugePercentText(37.5, 100) << "38%";
        QTest::newRow("gauge 0") << gaugePercentText(0, 100) << "0%";
        QTest::newRow("gauge 100") << gaugePercentText(100, 100) << "100%";
        // Shares are held within 0 to 100%, and a maximum of 0 gives 0% instead of a division by
        // zero. An unknown value must still come out as "--" and not be clamped to a number.
        QTest::newRow("gauge beyond full") << gaugePercentText(150, 100) << "100%";
        QTest::newRow("gauge below zero") << gaugePercentText(-5, 100) << "0%";
        QTest::newRow("gauge without a maximum") << gaugePercentText(5, 0) << "0%";
        QTest::newRow("gauge of an unknown value") << gaugePercentText(qQNaN(), 100) << "--";
    }

    void textsShowTheirFigures()
    {
        QFETCH(QString, actual);
        QTEST(actual, "expected");
    }
};

// No application object is created, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(PerformanceFormatTest)
#include "tst_performance_format.moc"
