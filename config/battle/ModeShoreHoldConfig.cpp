// Field constructor of ModeShoreHoldConfig.
#include <utility>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// Takes the parameters of ModeHuntingConfig plus turretRequires, rewards and four trailing
// integers. The added lists come before enemyTypes, so the two argument lists stop lining up from
// the third position on.
ModeShoreHoldConfig::ModeShoreHoldConfig(Ref<::Korvane::ConfigData::Models::FightConfig> fightConfig,
                                         List<int32_t> weaponRequires, List<int32_t> turretRequires,
                                         List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards,
                                         List<int32_t> enemyTypes, int32_t iconType, int32_t energy, bool small,
                                         int32_t index, int32_t mainMenuIndex, int32_t botStart, int32_t timeStart,
                                         int32_t time2Start, int32_t minStar) {
  this->FightConfig = std::move(fightConfig);
  this->WeaponRequires = std::move(weaponRequires);
  this->TurretRequires = std::move(turretRequires);
  this->Rewards = std::move(rewards);
  this->EnemyTypes = std::move(enemyTypes);
  this->IconType = iconType;
  this->Energy = energy;
  this->Small = small;
  this->Index = index;
  this->MainMenuIndex = mainMenuIndex;
  // The arguments index through minStar are six integers in a row, so exchanging timeStart and
  // time2Start, for instance, compiles; no order between the two times is enforced.
  this->BotStart = botStart;
  this->TimeStart = timeStart;
  this->Time2Start = time2Start;
  this->MinStar = minStar;
}

}  // namespace Korvane::ConfigData::Models
