#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/number_format.h"
#include "style/levels.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel::performance {

// The gauge level a figure is drawn at on the performance screen.
// Usage rule for CPU load and memory usage (percent): good below 50, warning
// from 50 up to below 75, critical from 75.
levels::Level usageLevel(double percent);
// Battery rule (percent): good above 50, warning above 20 up to 50, critical at 20 and below.
levels::Level batteryLevel(double percent);

// Texts of the performance cards, each from the figures it shows.
QString cpuLoadText(double cpuUsage);               // "37.6%"
// The simulation's clock and process count, both from the load.
double simulatedClockGhz(double cpuUsage);          // 1.8 + load / 100
int processCount(double cpuUsage);                  // whole part of load x 2, plus 150
QString clockText(double gigahertz);                // "2.18 GHz"
QString memoryUsedText(double memoryUsed);          // "2.0 GB"
QString memoryTotalText(double memoryTotal);        // "8 GB Total"
QString memoryInUseText(double memoryUsed, double memoryUsage); // "2.0 GB (25%)"
QString memoryAvailableText(double memoryTotal, double memoryUsed); // "6.0 GB"
// The storage texts say "--" for an unknown (NaN) figure: "Used: --".
QString storageFreeText(double storageTotal, double storageUsed);   // "50 GB"
QString storageAmountText(double gigabytes);        // "79 GB"
QString storageUsedText(double storageUsed);        // "Used: 78.5 GB"
QString storageTotalText(double storageTotal);      // "Total: 128 GB"
QString cachedText(double gigabytes);                // "1.2 GB"; "--" when unknown
// A network rate: "10 Mbps" from 1 Mbps, "640 Kbps" below, "--" when unknown.
QString rateText(double mbps);
// Bytes moved: "1.2 GB", "450 MB", "12 KB", "80 B"; "--" when unknown.
QString transferText(double bytes);
QString latencyText(double ms);                     // "24 ms"; "--" when unknown
QString batteryLevelText(double batteryLevel);      // "95%"; "--" when unknown
// "45 min to full" or "1h 05m to full" while charging, else "4h 32m" or
// "45 min"; "--" when unknown.
QString timeRemainingText(double minutes, bool charging);
QString healthText(double percent);                 // "95%"; "--" when unknown
QString temperatureText(double celsius);            // "32°C"; "--" when unknown

// Share of a ring gauge, value / maxValue clamped to 0 ... 1 (0 for a
// non-positive or undefined maximum), and its centre text ("38%"; "--" for an
// unknown value).
double gaugeProgress(double value, double maxValue);
QString gaugePercentText(double value, double maxValue);

// The rules above for the views.
class PerformanceFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PerformanceFormat *create(QQmlEngine *, QJSEngine *) { return new PerformanceFormat; }

    // Views bind to Theme.levelColors[level].
    Q_INVOKABLE static ostrel::levels::Level usageLevel(double percent) { return performance::usageLevel(percent); }
    Q_INVOKABLE static ostrel::levels::Level batteryLevel(double percent) { return performance::batteryLevel(percent); }
    Q_INVOKABLE static QString fixed(double value, int decimals) { return formatFixed(value, decimals); }
    Q_INVOKABLE static QString cpuLoad(double cpu) { return cpuLoadText(cpu); }
    Q_INVOKABLE static QString clock(double gigahertz) { return clockText(gigahertz); }
    Q_INVOKABLE static QString memoryUsed(double used) { return memoryUsedText(used); }
    Q_INVOKABLE static QString memoryTotal(double total) { return memoryTotalText(total); }
    Q_INVOKABLE static QString memoryInUse(double used, double usage) { return memoryInUseText(used, usage); }
    Q_INVOKABLE static QString memoryAvailable(double total, double used) { return memoryAvailableText(total, used); }
    Q_INVOKABLE static QString storageFree(double total, double used) { return storageFreeText(total, used); }
    Q_INVOKABLE static QString storageAmount(double gigabytes) { return storageAmountText(gigabytes); }
    Q_INVOKABLE static QString storageUsed(double used) { return storageUsedText(used); }
    Q_INVOKABLE static QString storageTotal(double total) { return storageTotalText(total); }
    Q_INVOKABLE static QString cached(double gigabytes) { return cachedText(gigabytes); }
    Q_INVOKABLE static QString rate(double mbps) { return rateText(mbps); }
    Q_INVOKABLE static QString transfer(double bytes) { return transferText(bytes); }
    Q_INVOKABLE static QString latency(double ms) { return latencyText(ms); }
    Q_INVOKABLE static QString battery(double level) { return batteryLevelText(level); }
    Q_INVOKABLE static QString timeRemaining(double minutes, bool charging) { return timeRemainingText(minutes, charging); }
    Q_INVOKABLE static QString health(double percent) { return healthText(percent); }
    Q_INVOKABLE static QString temperature(double celsius) { return temperatureText(celsius); }
    Q_INVOKABLE static double gaugeProgress(double value, double maxValue) { return performance::gaugeProgress(value, maxValue); }
    Q_INVOKABLE static QString gaugePercent(double value, double maxValue) { return gaugePercentText(value, maxValue); }
};

} // namespace ostrel::performance
