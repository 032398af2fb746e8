/*
 * Assembles the top-level battle record from sections built beforehand, together with plain
 * numbers, a list and a map. Sections are held by reference, so a later change to one shows
 * through this record as well. Nothing is checked or defaulted, and a null section stays null for
 * readers to handle.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// Section types carry the Models prefix because members such as DamageConfig bear the name of
// their own type and hide it inside the class. Order needs care where types repeat: the three
// CoolingDown integers stand side by side, as do five float reward scales, and damageConfig and
// shoreHoldDamageConfig are the same type at opposite ends of the list.
BattleConfig::BattleConfig(
    const Ref<Models::MapHouseConfig>& mapHouseConfig,
    const Ref<Models::ItemDropPositionConfig>& itemDropPositionConfig, const Ref<Models::DamageConfig>& damageConfig,
    int32_t swapCoolingDown, int32_t findCoolingDown, int32_t healthCoolingDown,
    const Ref<Models::PVEConfig>& pVEConfig, int32_t roomLifeTime, int32_t timeOut,
    const Ref<Models::PVPConfig>& pVPConfig, const Ref<Models::DeathLightningConfig>& deathLightningConfig,
    int32_t goldDoubleReward, float scaleReward, float pVPGoldScaleReward, float pVPAdScaleReward,
    float pVEGoldScaleReward, float pVEAdScaleReward, const Ref<Models::SoloConfig>& soloConfig,
    const Ref<Models::DuoConfig>& duoConfig, const List<Ref<Models::MapConfig>>& mapConfigs,
    const Ref<Models::TutorialConfig>& tutorialConfig, const Ref<Models::BulletTrailConfig>& bulletTrailConfig,
    const Ref<Models::GunSwayConfig>& gunSwayConfig, const Ref<Models::FPSConfig>& fPSConfig,
    const Ref<Models::LeaderboardConfig>& leaderboardConfig, const Ref<Models::UpdateTimeConfig>& updateTimeConfig,
    const Map<int32_t, float>& cashScaleFactor, const Ref<Models::FinderConfig>& finderConfig,
    const Ref<Models::BalanceConfig>& balanceConfig, const Ref<Models::DamageConfig>& shoreHoldDamageConfig)
    : MapHouseConfig(mapHouseConfig),
      ItemDropPositionConfig(itemDropPositionConfig),
      DamageConfig(damageConfig),
      SwapCoolingDown(swapCoolingDown),
      FindCoolingDown(findCoolingDown),
      HealthCoolingDown(healthCoolingDown),
      PVEConfig(pVEConfig),
      RoomLifeTime(roomLifeTime),
      TimeOut(timeOut),
      PVPConfig(pVPConfig),
      DeathLightningConfig(deathLightningConfig),
      GoldDoubleReward(goldDoubleReward),
      ScaleReward(scaleReward),
      PVPGoldScaleReward(pVPGoldScaleReward),
      PVPAdScaleReward(pVPAdScaleReward),
      PVEGoldScaleReward(pVEGoldScaleReward),
      PVEAdScaleReward(pVEAdScaleReward),
      SoloConfig(soloConfig),
      DuoConfig(duoConfig),
      MapConfigs(mapConfigs),
      TutorialConfig(tutorialConfig),
      BulletTrailConfig(bulletTrailConfig),
      GunSwayConfig(gunSwayConfig),
      FPSConfig(fPSConfig),
      LeaderboardConfig(leaderboardConfig),
      UpdateTimeConfig(updateTimeConfig),
      CashScaleFactor(cashScaleFactor),
      FinderConfig(finderConfig),
      BalanceConfig(balanceConfig),
      ShoreHoldDamageConfig(shoreHoldDamageConfig) {}

}  // namespace Korvane::ConfigData::Models
