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
constexpr double kUploadShare = 0.3;

QString gigabytes(double value, int decimals)
{
    return formatFixed(value, decimals) + QStringLiteral(" GB");
}

} // namespace

ColorLevel usageLevel(double percent)
{
    if (percent >= kUsageCritical)
        return ColorLevel::Critical;
    if (percent >= kUsageWarning)
        return ColorLevel::Warning;
    return ColorLevel::Good;
}

ColorLevel batteryLevel(double percent)
{
    if (percent > kBatteryGoodAbove)
        return ColorLevel::Good;
    if (percent > kBatteryCriticalAtOrBelow)
        return ColorLevel::Warning;
    return ColorLevel::Critical;
}

QString cpuLoadText(double cpuUsage)
{
    return formatFixed(cpuUsage, 1) + QLatin1Char('%');
}

QString cpuSpeedText(double cpuUsage)
{
    return formatFixed(kBaseClockGhz + cpuUsage / 100.0, 2) + QStringLiteral(" GHz");
}

int processCount(double cpuUsage)
{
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
    return gigabytes(storageTotal - storageUsed, 0);
}

QString storageUsedText(double storageUsed)
{
    return QCoreApplication::translate("ostrel::performance", "Used: %1").arg(gigabytes(storageUsed, 1));
}

QString storageTotalText(double storageTotal)
{
    return QCoreApplication::translate("ostrel::performance", "Total: %1").arg(gigabytes(storageTotal, 0));
}

QString downloadSpeedText(double networkSpeed)
{
    return formatFixed(networkSpeed, 0) + QStringLiteral(" Mbps");
}

QString uploadSpeedText(double networkSpeed)
{
    return formatFixed(networkSpeed * kUploadShare, 0) + QStringLiteral(" Mbps");
}

QString batteryLevelText(double batteryLevel)
{
    return formatFixed(batteryLevel, 0) + QLatin1Char('%');
}

QString timeRemainingText(bool charging)
{
    return charging ? QStringLiteral("45 min to full") : QStringLiteral("4h 32m");
}

double gaugeProgress(double value, double maxValue)
{
    if (!(maxValue > 0.0) || std::isnan(value))
        return 0.0;
    const double progress = value / maxValue;
    return progress < 0.0 ? 0.0 : progress > 1.0 ? 1.0 : progress;
}

QString gaugePercentText(double value, double maxValue)
{
    return formatFixed(gaugeProgress(value, maxValue) * 100.0, 0) + QLatin1Char('%');
}

} // namespace ostrel::performance
