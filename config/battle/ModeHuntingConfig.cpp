// Field constructor of ModeHuntingConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// weaponRequires and enemyTypes are neighbouring integer lists, and small sits between energy and
// index. Since an integer converts to bool, swapping small and index compiles: an index of 3
// landing in small becomes true.
ModeHuntingConfig::ModeHuntingConfig(Ref<::Korvane::ConfigData::Models::FightConfig> fightConfig,
                                     List<int32_t> weaponRequires, List<int32_t> enemyTypes, int32_t iconType,
                                     int32_t energy, bool small, int32_t index, int32_t mainMenuIndex) {
  this->FightConfig = std::move(fightConfig);
  this->WeaponRequires = std::move(weaponRequires);
  this->EnemyTypes = std::move(enemyTypes);
  this->IconType = iconType;
  this->Energy = energy;
  this->Small = small;
  this->Index = index;
  this->MainMenuIndex = mainMenuIndex;
}

}  // namespace Korvane::ConfigData::Models
