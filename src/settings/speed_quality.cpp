/*
 * Sorts a download speed into a level by testing thresholds from the highest down; reaching a
 * bound is enough, and an absent speed differs from 0.
 */
#include "settings/speed_quality.h"

namespace ostrel::settings {

levels::Level speedLevel(std::optional<double> downloadMbps)
{
    if (!downloadMbps)
        return levels::QualityNone;
    const double speed = *downloadMbps;
    if (speed >= network::kFastMbps)
        return levels::QualityBest;
    if (speed >= network::kGoodMbps)
        return levels::QualityGood;
    if (speed >= network::kModerateMbps)
        return levels::QualityFair;
    return levels::QualityPoor;
}

} // namespace ostrel::settings
