/*
 * Turns the figures of the performance screen into display texts, gauge levels and gauge shares.
 * The functions keep no state; number formatting goes through formatFixed(), and the memory and
 * storage texts share gigabytes(), which puts "--" in place of a NaN. Thresholds and the
 * simulation's base values are the constants at the top.
 */
#include "performance/performance_format.h"

#include <QCoreApplication>
#include <cmath>

namespace ostrel::performance {

namespace {

constexpr double kUsageWarning = 50.0;
constexpr double kUsageCritical = 75.0;
constexpr double kBatteryGoodAbove = 50.0;
constexpr double kBatteryCriticalAtOrBelow = 20.0;

constexpr double kBaseClockGhz = 1.8;
constexpr int kBaseProcesses = 150;
const QString kUnknownText = QStringLiteral("--");

// Since NaN survives subtraction, callers that pass a difference get "--" when either operand is
// unknown.
QString gigabytes(double value, int decimals)
{
    return std::isnan(value) ? kUnknownText : formatFixed(value, decimals) + QStringLiteral(" GB");
}

} // namespace

levels::Level usageLevel(double percent)
{
    // The higher threshold is tested first, since 80 would pass both tests. Exactly 75 is already
    // critical and exactly 50 a warning.
    if (percent >= kUsageCritical)
        return levels::GaugeCritical;
    if (percent >= kUsageWarning)
        return levels::GaugeWarning;
    return levels::GaugeGood;
}

levels::Level batteryLevel(double percent)
{
    // Strict comparisons put a boundary value in the worse level: 50 is a warning, 20 is critical.
    if (percent > kBatteryGoodAbove)
        return levels::GaugeGood;
    if (percent > kBatteryCriticalAtOrBelow)
        return levels::GaugeWarning;
    return levels::GaugeCritical;
}

QString cpuLoadText(double cpuUsage)
{
    return formatFixed(cpuUsage, 1) + QLatin1Char('%');
}

double simulatedClockGhz(double cpuUsage)
{
    return kBaseClockGhz + cpuUsage / 100.0;
}

QString clockText(double gigahertz)
{
    if (std::isnan(gigahertz))
        return kUnknownText;
    return formatFixed(gigahertz, 2) + QStringLiteral(" GHz");
}

int processCount(double cpuUsage)
{
    // A load of 37.6 doubles to 75.2, is cut to 75 and gives 225 processes.
    return static_cast<int>(std::floor(cpuUsage * 2.0)) + kBaseProcesses;
}

QString memoryUsedText(double memoryUsed)
{
    return gigabytes(memoryUsed, 1);
}

QString memoryTotalText(double memoryTotal)
{
    return gigabytes(memoryTotal, 0) + QStringLiteral(" Total");
}

QString memoryInUseText(double memoryUsed, double memoryUsage)
{
    return gigabytes(memoryUsed, 1) + QStringLiteral(" (") + formatFixed(memoryUsage, 0) + QStringLiteral("%)");
}

QString memoryAvailableText(double memoryTotal, double memoryUsed)
{
    return gigabytes(memoryTotal - memoryUsed, 1);
}

QString storageFreeText(double storageTotal, double storageUsed)
{
    return storageAmountText(storageTotal - storageUsed);
}

QString storageAmountText(double value)
{
    return gigabytes(value, 0);
}

QString storageUsedText(double storageUsed)
{
    // A free function has no tr(), so the context is passed by hand. The number goes in after
    // translation, leaving its place in the sentence to the translator.
    return QCoreApplication::translate("ostrel::performance", "Used: %1").arg(gigabytes(storageUsed, 1));
}

QString storageTotalText(double storageTotal)
{
    return QCoreApplication::translate("ostrel::performance", "Total: %1").arg(gigabytes(storageTotal, 0));
}

QString cachedText(double value)
{
    return std::isnan(value) ? kUnknownText : gigabytes(value, 1);
}

QString rateText(double mbps)
{
    // Tested first because NaN < 1.0 is false and would fall through to the Mbps line. Below 1 the
    // rate is scaled up: 0.64 becomes 640 Kbps.
    if (std::isnan(mbps))
        return kUnknownText;
    if (mbps < 1.0)
        return formatFixed(mbps * 1000.0, 0) + QStringLiteral(" Kbps");
    return formatFixed(mbps, 0) + QStringLiteral(" Mbps");
}

QString transferText(double bytes)
{
    if (std::isnan(bytes))
        return kUnknownText;
    // Units are powers of ten, tried from the largest down, so 450,000,000 bytes skip GB and read
    // "450 MB".
    if (bytes >= 1e9)
        return formatFixed(bytes / 1e9, 1) + QStringLiteral(" GB");
    if (bytes >= 1e6)
        return formatFixed(bytes / 1e6, 0) + QStringLiteral(" MB");
    if (bytes >= 1e3)
        return formatFixed(bytes / 1e3, 0) + QStringLiteral(" KB");
    return formatFixed(bytes, 0) + QStringLiteral(" B");
}

QString latencyText(double ms)
{
    return std::isnan(ms) ? kUnknownText : formatFixed(ms, 0) + QStringLiteral(" ms");
}

QString batteryLevelText(double batteryLevel)
{
    return std::isnan(batteryLevel) ? kUnknownText : formatFixed(batteryLevel, 0) + QLatin1Char('%');
}

QString timeRemainingText(double minutes, bool charging)
{
    if (std::isnan(minutes) || minutes < 0)
        return kUnknownText;
    // Rounding comes before the split into hours and minutes, so 59.6 becomes 60 and reads "1h
    // 00m" instead of "60 min". The minutes are padded to two digits: 65 gives "1h 05m".
    const qint64 whole = qint64(std::llround(minutes));
    const QString time = whole < 60 ? QCoreApplication::translate("ostrel::performance", "%1 min").arg(whole)
                                    : QCoreApplication::translate("ostrel::performance", "%1h %2m")
                                          .arg(whole / 60)
                                          .arg(whole % 60, 2, 10, QLatin1Char('0'));
    // The finished time is placed inside a second translated text, so both forms share the same
    // wording for the time.
    return charging ? QCoreApplication::translate("ostrel::performance", "%1 to full").arg(time) : time;
}

QString healthText(double percent)
{
    return std::isnan(percent) ? kUnknownText : formatFixed(percent, 0) + QLatin1Char('%');
}

QString temperatureText(double celsius)
{
    return std::isnan(celsius) ? kUnknownText : formatFixed(celsius, 0) + QStringLiteral("°C");
}

double gaugeProgress(double value, double maxValue)
{
    // Written as a negation so that a NaN maximum is caught along with zero and negative ones,
    // before the division.
    if (!(maxValue > 0.0) || std::isnan(value))
        return 0.0;
    const double progress = value / maxValue;
    return progress < 0.0 ? 0.0 : progress > 1.0 ? 1.0 : progress;
}

QString gaugePercentText(double value, double maxValue)
{
    // gaugeProgress() turns NaN into 0, so without this test an unknown value would read as "0%".
    // Known values are clamped there: 12 of 8 shows "100%".
    if (std::isnan(value))
        return kUnknownText;
    return formatFixed(gaugeProgress(value, maxValue) * 100.0, 0) + QLatin1Char('%');
}

} // namespace ostrel::performance
