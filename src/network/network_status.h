#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "core/number_format.h"
#include "platform/connectivity_monitor.h"
#include "style/levels.h"

namespace ostrel::network {

// One immutable network reading. In QML the three figures read `undefined`
// while absent.
class NetworkStatus
{
    Q_GADGET
    QML_VALUE_TYPE(networkStatus)
    QML_UNCREATABLE("Network readings come from NetworkService")
    Q_PROPERTY(bool isConnected READ isConnected CONSTANT)
    Q_PROPERTY(QString connectionType READ connectionType CONSTANT)
    Q_PROPERTY(QVariant downloadSpeed READ downloadSpeedValue CONSTANT)
    Q_PROPERTY(QVariant uploadSpeed READ uploadSpeedValue CONSTANT)
    Q_PROPERTY(QVariant latency READ latencyValue CONSTANT)
    Q_PROPERTY(QDateTime lastChecked READ lastChecked CONSTANT)
    Q_PROPERTY(QString formattedDownloadSpeed READ formattedDownloadSpeed CONSTANT)
    Q_PROPERTY(QString formattedUploadSpeed READ formattedUploadSpeed CONSTANT)
    Q_PROPERTY(QString formattedLatency READ formattedLatency CONSTANT)

public:
    // The reading before the first check: not connected, type "Unknown", no figures.
    NetworkStatus() = default;
    NetworkStatus(bool connected, QString connectionType, std::optional<double> downloadSpeed,
                  std::optional<double> uploadSpeed, std::optional<int> latency, QDateTime lastChecked);

    bool isConnected() const { return m_connected; }
    QString connectionType() const { return m_connectionType; }
    std::optional<double> downloadSpeed() const { return m_downloadSpeed; } // Mbps
    std::optional<double> uploadSpeed() const { return m_uploadSpeed; }     // Mbps
    std::optional<int> latency() const { return m_latency; }                // ms
    QDateTime lastChecked() const { return m_lastChecked; }

    QString formattedDownloadSpeed() const;
    QString formattedUploadSpeed() const;
    QString formattedLatency() const;

    bool operator==(const NetworkStatus &other) const = default;

private:
    QVariant downloadSpeedValue() const;
    QVariant uploadSpeedValue() const;
    QVariant latencyValue() const;

    bool m_connected = false;
    QString m_connectionType = QStringLiteral("Unknown");
    std::optional<double> m_downloadSpeed;
    std::optional<double> m_uploadSpeed;
    std::optional<int> m_latency;
    QDateTime m_lastChecked;
};

// Reading rules.

// True when the list names at least one kind and none of them is None.
bool isConnectedReading(const platform::ConnectionKinds &kinds);
// "WiFi + VPN"; "No Connection" for an empty list or one holding None.
QString connectionTypeText(const platform::ConnectionKinds &kinds);

// Display rules. Decimals round to the nearest value, an exact half away from
// zero, with a point and no grouping.

// "--" when absent; "40.0 Mbps" from 1 up; "640 Kbps" below.
QString formatSpeed(std::optional<double> mbps);
// "--" when absent; "23 ms".
QString formatLatency(std::optional<int> ms);

// Speed test figures: `totalBytes` downloaded in `ms` milliseconds, as
// total × 8 ÷ (ms ÷ 1000) ÷ 1,000,000 × 2 Mbps; nothing unless both are above 0.
std::optional<double> downloadSpeedFrom(qint64 totalBytes, qint64 ms);
// Upload is not measured: it is 0.15 × the download figure.
std::optional<double> uploadSpeedFrom(std::optional<double> downloadMbps);

// The speed steps of the quality word (Mbps, each "at least").
inline constexpr double kVeryFastMbps = 100.0;
inline constexpr double kFastMbps = 25.0;
inline constexpr double kGoodMbps = 10.0;
inline constexpr double kModerateMbps = 1.0;

// Connection quality: the bar's fill, the level it is drawn at and its
// label. The level and the label use different thresholds.
double qualityFraction(std::optional<double> mbps);
levels::Level qualityLevel(double fraction);
// "No connection", "Measuring...", "Very Fast", "Fast", "Good", "Moderate" or
// "Slow": the one quality word of a speed, wherever it is shown.
QString qualityLabel(bool connected, std::optional<double> mbps);

} // namespace ostrel::network
