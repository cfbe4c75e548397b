#include <QTest>

#include "performance/performance_format.h"

using namespace ostrel::performance;

Q_DECLARE_METATYPE(ostrel::performance::ColorLevel)

class PerformanceFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void colourRulesSwitchAtTheirThresholds_data()
    {
        QTest::addColumn<ColorLevel>("actual");
        QTest::addColumn<ColorLevel>("expected");
        QTest::newRow("usage 0") << usageLevel(0) << ColorLevel::Good;
        QTest::newRow("usage 49.9") << usageLevel(49.9) << ColorLevel::Good;
        QTest::newRow("usage 50") << usageLevel(50) << ColorLevel::Warning;
        QTest::newRow("usage 74.9") << usageLevel(74.9) << ColorLevel::Warning;
        QTest::newRow("usage 75") << usageLevel(75) << ColorLevel::Critical;
        QTest::newRow("usage 100") << usageLevel(100) << ColorLevel::Critical;
        QTest::newRow("battery 100") << batteryLevel(100) << ColorLevel::Good;
        QTest::newRow("battery 50.1") << batteryLevel(50.1) << ColorLevel::Good;
        QTest::newRow("battery 50") << batteryLevel(50) << ColorLevel::Warning;
        QTest::newRow("battery 20.1") << batteryLevel(20.1) << ColorLevel::Warning;
        QTest::newRow("battery 20") << batteryLevel(20) << ColorLevel::Critical;
    }

    void colourRulesSwitchAtTheirThresholds()
    {
        QFETCH(ColorLevel, actual);
        QFETCH(ColorLevel, expected);
        QCOMPARE(int(actual), int(expected));
    }

    void textsShowTheirFigures_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        QTest::newRow("cpu 0 load") << cpuLoadText(0) << "0.0%";
        QTest::newRow("cpu 0 speed") << cpuSpeedText(0) << "1.80 GHz";
        QTest::newRow("cpu 0 processes") << QString::number(processCount(0)) << "150";
        QTest::newRow("cpu 100 load") << cpuLoadText(100) << "100.0%";
        QTest::newRow("cpu 100 speed") << cpuSpeedText(100) << "2.80 GHz";
        QTest::newRow("cpu 100 processes") << QString::number(processCount(100)) << "350";
        QTest::newRow("cpu 37.3 processes") << QString::number(processCount(37.3)) << "224";
        QTest::newRow("cpu 37.6 processes (whole part of 75.2)") << QString::number(processCount(37.6)) << "225";
        QTest::newRow("cpu 37.55 load rounds half up") << cpuLoadText(37.55) << "37.6%";
        QTest::newRow("cpu 37.6 speed") << cpuSpeedText(37.6) << "2.18 GHz";

        QTest::newRow("memory used") << memoryUsedText(2.0) << "2.0 GB";
        QTest::newRow("memory subtitle") << memoryTotalText(8.0) << "8 GB Total";
        QTest::newRow("memory in use") << memoryInUseText(2.0, 25.0) << "2.0 GB (25%)";
        QTest::newRow("memory available") << memoryAvailableText(8.0, 2.0) << "6.0 GB";
        QTest::newRow("memory share rounds half up") << memoryInUseText(3.0, 37.5) << "3.0 GB (38%)";

        QTest::newRow("storage 78.5 free (49.5 rounds up)") << storageFreeText(128, 78.5) << "50 GB";
        QTest::newRow("storage 78.7 free") << storageFreeText(128, 78.7) << "49 GB";
        QTest::newRow("storage used") << storageUsedText(78.5) << "Used: 78.5 GB";
        QTest::newRow("storage used 78.96") << storageUsedText(78.96) << "Used: 79.0 GB";
        QTest::newRow("storage total") << storageTotalText(128) << "Total: 128 GB";

        QTest::newRow("network 10 down") << downloadSpeedText(10) << "10 Mbps";
        QTest::newRow("network 10 up") << uploadSpeedText(10) << "3 Mbps";
        QTest::newRow("network 200 up") << uploadSpeedText(200) << "60 Mbps";

        QTest::newRow("battery level") << batteryLevelText(99.5) << "100%";
        QTest::newRow("battery 20") << batteryLevelText(20) << "20%";
        QTest::newRow("charging") << timeRemainingText(true) << "45 min to full";
        QTest::newRow("discharging") << timeRemainingText(false) << "4h 32m";

        QTest::newRow("gauge 37.5") << gaugePercentText(37.5, 100) << "38%";
        QTest::newRow("gauge 0") << gaugePercentText(0, 100) << "0%";
        QTest::newRow("gauge 100") << gaugePercentText(100, 100) << "100%";
        QTest::newRow("gauge beyond full") << gaugePercentText(150, 100) << "100%";
        QTest::newRow("gauge below zero") << gaugePercentText(-5, 100) << "0%";
        QTest::newRow("gauge without a maximum") << gaugePercentText(5, 0) << "0%";
    }

    void textsShowTheirFigures()
    {
        QFETCH(QString, actual);
        QTEST(actual, "expected");
    }
};

QTEST_APPLESS_MAIN(PerformanceFormatTest)
#include "tst_performance_format.moc"
