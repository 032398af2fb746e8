/*
 * Ranks tiers by RankPoint difference: 1200 against 1500 gives -300, so the first sorts lower.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

int32_t EloK::CompareTo(const EloK& other) const { return RankPoint - other.RankPoint; }

bool EloK::Equals(const EloK& other) const { return RankPoint == other.RankPoint; }

}  // namespace Korvane::ConfigData::Models
