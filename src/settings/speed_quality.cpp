#include "settings/speed_quality.h"

namespace ostrel::settings {

SpeedColorRole speedColorRole(std::optional<double> downloadMbps)
{
    if (!downloadMbps)
        return SpeedColorRole::OnSurfaceVariant;
    const double speed = *downloadMbps;
    if (speed >= network::kFastMbps)
        return SpeedColorRole::Primary;
    if (speed >= network::kGoodMbps)
        return SpeedColorRole::Secondary;
    if (speed >= network::kModerateMbps)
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
