#pragma once

#include <QString>
#include <optional>

namespace ostrel::settings {

// How the speed-test summary rates a reading. Speeds are in megabits per
// second; an absent speed means the last measurement gave nothing.

// The colour role of the theme's scheme that a speed is drawn in.
enum class SpeedColorRole { OnSurfaceVariant, Primary, Secondary, Tertiary, Error };

inline constexpr double kVeryFastMbps = 100.0;
inline constexpr double kFastMbps = 25.0;
inline constexpr double kGoodMbps = 10.0;
inline constexpr double kModerateMbps = 1.0;

// "No connection", "Measuring...", "Very Fast", "Fast", "Good", "Moderate" or "Slow".
QString speedQualityLabel(bool connected, std::optional<double> downloadMbps);

// Decided by the download speed alone, connected or not.
SpeedColorRole speedColorRole(std::optional<double> downloadMbps);

// The role's name as the theme exposes it: "onSurfaceVariant", "primary", ...
QString roleName(SpeedColorRole role);

} // namespace ostrel::settings
