#include "settings/speed_quality.h"

namespace ostrel::settings {

QString speedQualityLabel(bool connected, std::optional<double> downloadMbps)
{
    if (!connected)
        return QStringLiteral("No connection");
    if (!downloadMbps)
        return QStringLiteral("Measuring...");
    const double speed = *downloadMbps;
    if (speed >= kVeryFastMbps)
        return QStringLiteral("Very Fast");
    if (speed >= kFastMbps)
        return QStringLiteral("Fast");
    if (speed >= kGoodMbps)
        return QStringLiteral("Good");
    if (speed >= kModerateMbps)
        return QStringLiteral("Moderate");
    return QStringLiteral("Slow");
}

SpeedColorRole speedColorRole(std::optional<double> downloadMbps)
{
    if (!downloadMbps)
        return SpeedColorRole::OnSurfaceVariant;
    const double speed = *downloadMbps;
    if (speed >= kFastMbps)
        return SpeedColorRole::Primary;
    if (speed >= kGoodMbps)
        return SpeedColorRole::Secondary;
    if (speed >= kModerateMbps)
        return SpeedColorRole::Tertiary;
    return SpeedColorRole::Error;
}

QString roleName(SpeedColorRole role)
{
    switch (role) {
    case SpeedColorRole::OnSurfaceVariant:
        break;
    case SpeedColorRole::Primary:
        return QStringLiteral("primary");
    case SpeedColorRole::Secondary:
        return QStringLiteral("secondary");
    case SpeedColorRole::Tertiary:
        return QStringLiteral("tertiary");
    case SpeedColorRole::Error:
        return QStringLiteral("error");
    }
    return QStringLiteral("onSurfaceVariant");
}

} // namespace ostrel::settings
