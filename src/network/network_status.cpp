#include "network/network_status.h"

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
constexpr double kPrimaryFraction = 0.5;
constexpr double kSecondaryFraction = 0.25;
constexpr double kTertiaryFraction = 0.1;
constexpr double kVeryFastMbps = 100.0;
constexpr double kFastMbps = 25.0;
constexpr double kGoodMbps = 10.0;
constexpr double kModerateMbps = 1.0;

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

QVariant NetworkStatus::downloadSpeedValue() const { return m_downloadSpeed ? QVariant(*m_downloadSpeed) : QVariant(); }
QVariant NetworkStatus::uploadSpeedValue() const { return m_uploadSpeed ? QVariant(*m_uploadSpeed) : QVariant(); }
QVariant NetworkStatus::latencyValue() const { return m_latency ? QVariant(*m_latency) : QVariant(); }

bool isConnectedReading(const platform::ConnectionKinds &kinds)
{
    return !kinds.isEmpty() && !kinds.contains(platform::ConnectionKind::None);
}

QString connectionTypeText(const platform::ConnectionKinds &kinds)
{
    if (!isConnectedReading(kinds))
        return QStringLiteral("No Connection");
    QStringList texts;
    for (const auto kind : kinds)
        texts.append(kindText(kind));
    return texts.join(QStringLiteral(" + "));
}

QString formatFixed(double value, int decimals, int shift)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // The shortest decimal form that reads back as `value`, digits only.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    const std::string text(buffer, end);
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    // The value is 0.digits × 10^pointAt.
    int pointAt = std::stoi(text.substr(e + 1)) + 1 + shift;

    // Keep the digits up to `decimals` after the point; round on the next one.
    const int keep = pointAt + decimals;
    std::string kept;
    if (keep < 0) {
        kept = "0";
        pointAt = 1 - decimals;
    } else {
        const bool roundUp = keep < int(digits.size()) && digits[size_t(keep)] >= '5';
        kept = digits.substr(0, size_t(std::min<int>(keep, int(digits.size()))));
        kept.append(size_t(std::max(0, keep - int(kept.size()))), '0');
        if (roundUp) {
            int i = int(kept.size()) - 1;
            for (; i >= 0 && kept[size_t(i)] == '9'; --i)
                kept[size_t(i)] = '0';
            if (i >= 0) {
                ++kept[size_t(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++pointAt;
            }
        }
    }
    // Lay the kept digits out around the point.
    std::string integer = pointAt > 0 ? kept.substr(0, size_t(std::min<int>(pointAt, int(kept.size())))) : "";
    integer.append(size_t(std::max(0, pointAt - int(kept.size()))), '0');
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.empty())
        integer = "0";
    std::string fraction = kept.substr(size_t(std::clamp(pointAt, 0, int(kept.size()))));
    fraction.insert(0, size_t(std::max(0, -pointAt)), '0');
    fraction.resize(size_t(decimals), '0');

    const bool negative = std::signbit(value) && kept.find_first_not_of('0') != std::string::npos;
    QString result = QString::fromStdString((negative ? "-" : "") + integer);
    if (decimals > 0)
        result += QLatin1Char('.') + QString::fromStdString(fraction);
    return result;
}

QString formatSpeed(std::optional<double> mbps)
{
    if (!mbps)
        return QStringLiteral("--");
    if (*mbps >= 1.0)
        return formatFixed(*mbps, 1) + QStringLiteral(" Mbps");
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
    if (totalBytes <= 0 || ms <= 0)
        return std::nullopt;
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
    return std::clamp(mbps.value_or(0.0) / kFullBarMbps, 0.0, 1.0);
}

QualityTone qualityTone(double fraction)
{
    if (fraction >= kPrimaryFraction)
        return QualityTone::Primary;
    if (fraction >= kSecondaryFraction)
        return QualityTone::Secondary;
    if (fraction >= kTertiaryFraction)
        return QualityTone::Tertiary;
    return QualityTone::Error;
}

QString qualityLabel(bool connected, std::optional<double> mbps)
{
    if (!connected)
        return QStringLiteral("No connection");
    if (!mbps)
        return QStringLiteral("Measuring...");
    if (*mbps >= kVeryFastMbps)
        return QStringLiteral("Very Fast");
    if (*mbps >= kFastMbps)
        return QStringLiteral("Fast");
    if (*mbps >= kGoodMbps)
        return QStringLiteral("Good");
    if (*mbps >= kModerateMbps)
        return QStringLiteral("Moderate");
    return QStringLiteral("Slow");
}

} // namespace ostrel::network
