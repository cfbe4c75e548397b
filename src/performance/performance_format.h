#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/number_format.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel::performance {

// How a figure is coloured on the performance screen: the view maps each level
// to its palette colour (green, orange, red).
enum class ColorLevel { Good = 0, Warning = 1, Critical = 2 };

// Usage rule for CPU load and memory usage (percent): good below 50, warning
// from 50 up to below 75, critical from 75.
ColorLevel usageLevel(double percent);
// Battery rule (percent): good above 50, warning above 20 up to 50, critical at 20 and below.
ColorLevel batteryLevel(double percent);

// Texts of the performance cards, each from the figures it shows.
QString cpuLoadText(double cpuUsage);               // "37.6%"
QString cpuSpeedText(double cpuUsage);              // "2.18 GHz"
int processCount(double cpuUsage);                  // whole part of load x 2, plus 150
QString memoryUsedText(double memoryUsed);          // "2.0 GB"
QString memoryTotalText(double memoryTotal);        // "8 GB Total"
QString memoryInUseText(double memoryUsed, double memoryUsage); // "2.0 GB (25%)"
QString memoryAvailableText(double memoryTotal, double memoryUsed); // "6.0 GB"
QString storageFreeText(double storageTotal, double storageUsed);   // "50 GB"
QString storageUsedText(double storageUsed);        // "Used: 78.5 GB"
QString storageTotalText(double storageTotal);      // "Total: 128 GB"
QString downloadSpeedText(double networkSpeed);     // "10 Mbps"
QString uploadSpeedText(double networkSpeed);       // "3 Mbps" (30 % of the download speed)
QString batteryLevelText(double batteryLevel);      // "95%"
QString timeRemainingText(bool charging);           // "45 min to full" or "4h 32m"

// Share of a ring gauge, value / maxValue clamped to 0 ... 1 (0 for a
// non-positive or undefined maximum), and its centre text ("38%").
double gaugeProgress(double value, double maxValue);
QString gaugePercentText(double value, double maxValue);

// The rules above for the views.
class PerformanceFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Level { Good = int(ColorLevel::Good), Warning = int(ColorLevel::Warning), Critical = int(ColorLevel::Critical) };
    Q_ENUM(Level)

    static PerformanceFormat *create(QQmlEngine *, QJSEngine *) { return new PerformanceFormat; }

    Q_INVOKABLE static int usageLevel(double percent) { return int(performance::usageLevel(percent)); }
    Q_INVOKABLE static int batteryLevel(double percent) { return int(performance::batteryLevel(percent)); }
    Q_INVOKABLE static QString fixed(double value, int decimals) { return formatFixed(value, decimals); }
    Q_INVOKABLE static QString cpuLoad(double cpu) { return cpuLoadText(cpu); }
    Q_INVOKABLE static QString cpuSpeed(double cpu) { return cpuSpeedText(cpu); }
    Q_INVOKABLE static QString processes(double cpu) { return QString::number(processCount(cpu)); }
    Q_INVOKABLE static QString memoryUsed(double used) { return memoryUsedText(used); }
    Q_INVOKABLE static QString memoryTotal(double total) { return memoryTotalText(total); }
    Q_INVOKABLE static QString memoryInUse(double used, double usage) { return memoryInUseText(used, usage); }
    Q_INVOKABLE static QString memoryAvailable(double total, double used) { return memoryAvailableText(total, used); }
    Q_INVOKABLE static QString storageFree(double total, double used) { return storageFreeText(total, used); }
    Q_INVOKABLE static QString storageUsed(double used) { return storageUsedText(used); }
    Q_INVOKABLE static QString storageTotal(double total) { return storageTotalText(total); }
    Q_INVOKABLE static QString downloadSpeed(double speed) { return downloadSpeedText(speed); }
    Q_INVOKABLE static QString uploadSpeed(double speed) { return uploadSpeedText(speed); }
    Q_INVOKABLE static QString battery(double level) { return batteryLevelText(level); }
    Q_INVOKABLE static QString timeRemaining(bool charging) { return timeRemainingText(charging); }
    Q_INVOKABLE static double gaugeProgress(double value, double maxValue) { return performance::gaugeProgress(value, maxValue); }
    Q_INVOKABLE static QString gaugePercent(double value, double maxValue) { return gaugePercentText(value, maxValue); }
};

} // namespace ostrel::performance
