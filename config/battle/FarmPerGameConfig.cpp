/*
 * Gathers the farming limits and map drops for one player level into a single record, storing
 * every argument unchanged.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// The six FarmConfig arguments share one type, so the order cash, health kit, finder, bandage,
// rocket, grenade is the sole guard against a mix-up.
FarmPerGameConfig::FarmPerGameConfig(
    int32_t playerLevel, const Ref<Models::FarmConfig>& farmCash, const Ref<Models::FarmConfig>& farmHealthKit,
    const Ref<Models::FarmConfig>& farmFinder, const Ref<Models::FarmConfig>& farmBandage,
    const Ref<Models::FarmConfig>& farmRocket, const Ref<Models::FarmConfig>& farmGrenade,
    const List<Ref<Models::MapBoosterDrop>>& mapBoosterDrops, bool mapPickup, const Array<float>& probabilities,
    const List<Ref<Models::MapBoosterDrop>>& mapSupportItemDrops)
    : PlayerLevel(playerLevel),
      FarmCash(farmCash),
      FarmHealthKit(farmHealthKit),
      FarmFinder(farmFinder),
      FarmBandage(farmBandage),
      FarmRocket(farmRocket),
      FarmGrenade(farmGrenade),
      MapBoosterDrops(mapBoosterDrops),
      MapPickup(mapPickup),
      Probabilities(probabilities),
      MapSupportItemDrops(mapSupportItemDrops) {}

}  // namespace Korvane::ConfigData::Models
