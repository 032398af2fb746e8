/*
 * Fills one skill requirement record, with its two medal-keyed maps and two effect lists moved
 * into place.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The map is called requiresMap because requires is a keyword from C++20 on. Each map and its
// neighbour share a type, as do the effect lists.
WeaponSkillRequire::WeaponSkillRequire(int32_t amount,
                                       Map<::Korvane::ConfigData::Enums::MedalType, int32_t> requiresMap,
                                       Map<::Korvane::ConfigData::Enums::MedalType, int32_t> inGames,
                                       List<Ref<::Korvane::ConfigData::Models::SkillEffect>> skillEffects,
                                       List<Ref<::Korvane::ConfigData::Models::SkillEffect>> preEffects) {
  this->Amount = amount;
  this->Requires = std::move(requiresMap);
  this->InGames = std::move(inGames);
  this->SkillEffects = std::move(skillEffects);
  this->PreEffects = std::move(preEffects);
}

}  // namespace Korvane::ConfigData::Models
