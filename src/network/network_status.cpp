/*
 * Turns raw network readings into a status value and into the texts, speeds and quality levels
 * shown for it. Speeds are in Mbps and latency in milliseconds; an absent optional means not
 * measured and stays distinct from zero in the derived speeds and the texts. Bytes and time give a
 * download speed, which in turn gives the upload speed, the bar fraction with its level, and the
 * label.
 */
#include "network/network_status.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ostrel::network {

namespace {

constexpr int kKbpsShift = 3; // Mbps to Kbps: the point moves three places
constexpr double kBitsPerByte = 8.0;
constexpr double kBitsPerMegabit = 1'000'000.0;
constexpr double kMsPerSecond = 1000.0;
// The speed test reports twice the measured rate.
constexpr double kDownloadFactor = 2.0;
constexpr double kUploadShare = 0.15;

// Connection quality: the bar is full at 100 Mbps.
constexpr double kFullBarMbps = 100.0;
// Lower bounds of the levels as fractions of the full bar: 0.5, 0.25 and 0.1 stand for 50, 25 and
// 10 Mbps.
constexpr double kPrimaryFraction = 0.5;
constexpr double kSecondaryFraction = 0.25;
constexpr double kTertiaryFraction = 0.1;

QString kindText(platform::ConnectionKind kind)
{
    using platform::ConnectionKind;
    switch (kind) {
    case ConnectionKind::Wifi: return QStringLiteral("WiFi");
    case ConnectionKind::Ethernet: return QStringLiteral("Ethernet");
    case ConnectionKind::Mobile: return QStringLiteral("Mobile Data");
    case ConnectionKind::Vpn: return QStringLiteral("VPN");
    case ConnectionKind::Bluetooth: return QStringLiteral("Bluetooth");
    case ConnectionKind::Other: return QStringLiteral("Other");
    case ConnectionKind::None: break;
    }
    return QStringLiteral("No Connection");
}

} // namespace

NetworkStatus::NetworkStatus(bool connected, QString connectionType, std::optional<double> downloadSpeed,
                             std::optional<double> uploadSpeed, std::optional<int> latency, QDateTime lastChecked)
    : m_connected(connected), m_connectionType(std::move(connectionType)), m_downloadSpeed(downloadSpeed),
      m_uploadSpeed(uploadSpeed), m_latency(latency), m_lastChecked(std::move(lastChecked))
{
}

QString NetworkStatus::formattedDownloadSpeed() const { return formatSpeed(m_downloadSpeed); }
QString NetworkStatus::formattedUploadSpeed() const { return formatSpeed(m_uploadSpeed); }
QString NetworkStatus::formattedLatency() const { return formatLatency(m_latency); }

// An absent figure becomes an invalid QVariant, which QML sees as undefined, so views can tell it
// from a measured 0.
QVariant NetworkStatus::downloadSpeedValue() const { return m_downloadSpeed ? QVariant(*m_downloadSpeed) : QVariant(); }
QVariant NetworkStatus::uploadSpeedValue() const { return m_uploadSpeed ? QVariant(*m_uploadSpeed) : QVariant(); }
QVariant NetworkStatus::latencyValue() const { return m_latency ? QVariant(*m_latency) : QVariant(); }

bool isConnectedReading(const platform::ConnectionKinds &kinds)
{
    // One None in the list is enough to count as disconnected, whatever other kinds stand beside
    // it.
    return !kinds.isEmpty() && !kinds.contains(platform::ConnectionKind::None);
}

QString connectionTypeText(const platform::ConnectionKinds &kinds)
{
    if (!isConnectedReading(kinds))
        return QStringLiteral("No Connection");
    QStringList texts;
    // The order of the reading is kept: Wifi then Vpn gives "WiFi + VPN".
    for (const auto kind : kinds)
        texts.append(kindText(kind));
    return texts.join(QStringLiteral(" + "));
}

QString formatSpeed(std::optional<double> mbps)
{
    if (!mbps)
        return QStringLiteral("--");
    if (*mbps >= 1.0)
        return formatFixed(*mbps, 1) + QStringLiteral(" Mbps");
    // Below 1 Mbps the point moves three places: 0.6 is shown as "600 Kbps".
    return formatFixed(*mbps, 0, kKbpsShift) + QStringLiteral(" Kbps");
}

QString formatLatency(std::optional<int> ms)
{
    if (!ms)
        return QStringLiteral("--");
    return QString::number(*ms) + QStringLiteral(" ms");
}

std::optional<double> downloadSpeedFrom(qint64 totalBytes, qint64 ms)
{
    // Guards the division below and leaves a test that fetched nothing without a figure.
    if (totalBytes <= 0 || ms <= 0)
        return std::nullopt;
    // 250,000 bytes in 1000 ms are 2,000,000 bits in one second, or 2 Mbps, which the factor turns
    // into 4.
    return double(totalBytes) * kBitsPerByte / (double(ms) / kMsPerSecond) / kBitsPerMegabit * kDownloadFactor;
}

std::optional<double> uploadSpeedFrom(std::optional<double> downloadMbps)
{
    if (!downloadMbps)
        return std::nullopt;
    return *downloadMbps * kUploadShare;
}

double qualityFraction(std::optional<double> mbps)
{
    // A missing speed draws an empty bar and anything above 100 Mbps a full one; 25 gives 0.25.
    return std::clamp(mbps.value_or(0.0) / kFullBarMbps, 0.0, 1.0);
}

levels::Level qualityLevel(double fraction)
{
    if (fraction >= kPrimaryFraction)
        return levels::QualityBest;
    if (fraction >= kSecondaryFraction)
        return levels::QualityGood;
    if (fraction >= kTertiaryFraction)
        return levels::QualityFair;
    return levels::QualityPoor;
}

QString qualityLabel(bool connected, std::optional<double> mbps)
{
    // Tested first because a disconnected status keeps its last measured speed, which would
    // otherwise pick a speed label.
    if (!connected)
        return QCoreApplication::translate("ostrel::network", "No connection");
    if (!mbps)
        return QCoreApplication::translate("ostrel::network", "Measuring...");
    if (*mbps >= kVeryFastMbps)
        return QCoreApplication::translate("ostrel::network", "Very Fast");
    if (*mbps >= kFastMbps)
        return QCoreApplication::translate("ostrel::network", "Fast");
    if (*mbps >= kGoodMbps)
        return QCoreApplication::translate("ostrel::network", "Good");
    if (*mbps >= kModerateMbps)
        return QCoreApplication::translate("ostrel::network", "Moderate");
    return QCoreApplication::translate("ostrel::network", "Slow");
}

} // namespace ostrel::network
