#pragma once

#include <QString>
#include <optional>

#include "network/network_status.h"

namespace ostrel::settings {

// The colour the speed-test summary gives a reading; its quality word is
// network::qualityLabel. Speeds are in megabits per second; an absent speed
// means the last measurement gave nothing.

// The colour role of the theme's scheme that a speed is drawn in.
enum class SpeedColorRole { OnSurfaceVariant, Primary, Secondary, Tertiary, Error };

// Decided by the download speed alone, connected or not.
SpeedColorRole speedColorRole(std::optional<double> downloadMbps);

// The role's name as the theme exposes it: "onSurfaceVariant", "primary", ...
QString roleName(SpeedColorRole role);

} // namespace ostrel::settings
