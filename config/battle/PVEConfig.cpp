/*
 * Gathers the PVE settings into one record: rooms, campaigns, shore hold and hunting modes, limits
 * and respawn rules. Each argument is stored as passed, with no defaults filled in and no
 * cross-checks between modes.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// SkillConfig, ScaleFactor and MoreTimeConfig are also member names, so the parameter types need
// Models:: to reach the types. Some pairs differ by role only: vehicles and helicopters,
// scaleFactor and shoreHoldScaleFactor, hPDrop and shoreHoldHPDrop, shoreHoldReSpawnConfig and
// huntingRespawnConfig. The runs from goldRespawn to maxRespawn and from maxHealth to maxNapalm
// are plain integers, where a swap compiles.
PVEConfig::PVEConfig(
    const List<Ref<Models::RoomConfig>>& roomConfigs, bool showBattleActivity,
    const Ref<Models::SkillConfig>& skillConfig, const List<int32_t>& vehicles, const List<int32_t>& helicopters,
    const List<Ref<Models::CampaignConfig>>& campaignConfigs, int32_t goldRespawn, int32_t timeEnd, int32_t maxRespawn,
    const Ref<Models::ScaleFactor>& scaleFactor, const Ref<Models::RangeConfig>& hPDrop,
    const Map<int32_t, int32_t>& cashRespawn, const List<Ref<Models::ModeShoreHoldConfig>>& shoreHoldConfigs,
    const Ref<Models::RangeConfig>& shoreHoldHPDrop, const Ref<Models::ScaleFactor>& shoreHoldScaleFactor,
    const Ref<Models::RespawnConfig>& shoreHoldReSpawnConfig, int32_t maxHealth, int32_t maxArmy, int32_t maxHeli,
    int32_t maxNapalm, const List<Ref<Models::ModeHuntingConfig>>& huntingConfigs,
    const Ref<Models::RespawnConfig>& huntingRespawnConfig, const Ref<Models::MoreTimeConfig>& moreTimeConfig)
    : RoomConfigs(roomConfigs),
      ShowBattleActivity(showBattleActivity),
      SkillConfig(skillConfig),
      Vehicles(vehicles),
      Helicopters(helicopters),
      CampaignConfigs(campaignConfigs),
      GoldRespawn(goldRespawn),
      TimeEnd(timeEnd),
      MaxRespawn(maxRespawn),
      ScaleFactor(scaleFactor),
      HPDrop(hPDrop),
      CashRespawn(cashRespawn),
      ShoreHoldConfigs(shoreHoldConfigs),
      ShoreHoldHPDrop(shoreHoldHPDrop),
      ShoreHoldScaleFactor(shoreHoldScaleFactor),
      ShoreHoldReSpawnConfig(shoreHoldReSpawnConfig),
      MaxHealth(maxHealth),
      MaxArmy(maxArmy),
      MaxHeli(maxHeli),
      MaxNapalm(maxNapalm),
      HuntingConfigs(huntingConfigs),
      HuntingRespawnConfig(huntingRespawnConfig),
      MoreTimeConfig(moreTimeConfig) {}

}  // namespace Korvane::ConfigData::Models
