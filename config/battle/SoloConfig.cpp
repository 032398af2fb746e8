/*
 * Builds the solo mode settings record by copying its arguments into members, without checking bet
 * limits, rates or null references.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// betMax comes before betMin, so a call in the usual low-to-high order compiles with the limits
// reversed. The Models prefix is needed because ModeConfig and DeathLightningConfig are also
// members of this class.
SoloConfig::SoloConfig(const Ref<Models::ModeConfig>& modeConfig,
                       const Ref<Models::DeathLightningConfig>& deathLightningConfig, int32_t goldScaleReward,
                       int32_t adScaleReward, int32_t scaleReward, int32_t betMax, int32_t betMin, int32_t betRate,
                       float transactionCost, float adTCDown, const Array<Str>& betRange, const Array<Str>& weaponRange,
                       const List<Ref<Models::InviteCycle>>& rewardCycles, const Str& mapName)
    : ModeConfig(modeConfig),
      DeathLightningConfig(deathLightningConfig),
      GoldScaleReward(goldScaleReward),
      AdScaleReward(adScaleReward),
      ScaleReward(scaleReward),
      BetMax(betMax),
      BetMin(betMin),
      BetRate(betRate),
      TransactionCost(transactionCost),
      AdTCDown(adTCDown),
      BetRange(betRange),
      WeaponRange(weaponRange),
      RewardCycles(rewardCycles),
      MapName(mapName) {}

}  // namespace Korvane::ConfigData::Models
