#pragma once

#include <QString>
#include <optional>

#include "network/network_status.h"
#include "style/levels.h"

namespace ostrel::settings {

// The level the speed-test summary draws a reading at; its quality word is
// network::qualityLabel. Speeds are in megabits per second; an absent speed
// means the last measurement gave nothing (no level of quality).

// Decided by the download speed alone, connected or not.
levels::Level speedLevel(std::optional<double> downloadMbps);

} // namespace ostrel::settings
