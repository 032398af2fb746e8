/*
 * Stores a drop map and a range as given.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// Models:: is needed because RangeConfig is also a member.
SupportItemConfig::SupportItemConfig(const Map<Str, Ref<Models::FarmItemPackConfig>>& drop,
                                     const Ref<Models::RangeConfig>& rangeConfig)
    : Drop(drop), RangeConfig(rangeConfig) {}

}  // namespace Korvane::ConfigData::Models
