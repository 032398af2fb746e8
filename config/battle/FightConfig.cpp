// Field constructor of FightConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Both name and description are Str and stand side by side, and four bools close the list, so a
// swapped pair there compiles unnoticed; keep call sites in this exact order.
FightConfig::FightConfig(Str name, Str description, Ref<::Korvane::ConfigData::Models::RangeConfig> range, Str mapName,
                         int32_t score, int32_t quitTime,
                         List<Ref<::Korvane::ConfigData::Models::FightLevelConfig>> fightLevels, bool mustKillBoss,
                         bool requiredLevel, bool requiredWeapon, bool requiredLowWeapon) {
  this->Name = std::move(name);
  this->Description = std::move(description);
  this->Range = std::move(range);
  this->MapName = std::move(mapName);
  this->Score = score;
  this->QuitTime = quitTime;
  // The by-value parameter may be empty after the move, so code added below must read the field
  // instead.
  this->FightLevels = std::move(fightLevels);
  this->MustKillBoss = mustKillBoss;
  this->RequiredLevel = requiredLevel;
  this->RequiredWeapon = requiredWeapon;
  this->RequiredLowWeapon = requiredLowWeapon;
}

}  // namespace Korvane::ConfigData::Models
