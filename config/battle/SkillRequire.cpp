// Skill thresholds. The two-argument form uses one medal map for both the requirement and the
// in-game counts: the two members then hold the same map object.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

SkillRequire::SkillRequire(int32_t amount, Map<::Korvane::ConfigData::Enums::MedalType, int32_t> requiresMap) {
  Amount = amount;
  Requires = requiresMap;
  InGames = std::move(requiresMap);
}

}  // namespace Korvane::ConfigData::Models
