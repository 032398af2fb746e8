// Field constructor of CampaignConfig.
#include <utility>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// weaponRequires, armorRequires and enemyTypes share one type and depend on position. An integer
// passed for small turns silently into true unless it is 0, so a call that shifts energy or index
// by one place can still compile.
CampaignConfig::CampaignConfig(Ref<::Korvane::ConfigData::Models::RoomConfig> roomConfig, List<int32_t> weaponRequires,
                               List<int32_t> armorRequires,
                               List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards, List<int32_t> enemyTypes,
                               int32_t iconType, int32_t energy, bool small, int32_t index) {
  this->RoomConfig = std::move(roomConfig);
  this->WeaponRequires = std::move(weaponRequires);
  this->ArmorRequires = std::move(armorRequires);
  this->Rewards = std::move(rewards);
  this->EnemyTypes = std::move(enemyTypes);
  this->IconType = iconType;
  this->Energy = energy;
  this->Small = small;
  this->Index = index;
}

}  // namespace Korvane::ConfigData::Models
