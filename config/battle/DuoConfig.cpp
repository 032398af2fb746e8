/*
 * Fills the duo settings, copying each argument into its member. Floats and integers alternate in
 * the middle of the list, so a misplaced value may be cut: 2.5 passed as healthRegen becomes 2.
 * The last six arguments are all integers and rely on order alone.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

DuoConfig::DuoConfig(bool enable, int32_t levelRequire, const Array<float>& dBNOs, float timeRescue,
                     float distanceRescue, int32_t healthRegen, float timeReduce, int32_t sniperDamageRange,
                     int32_t grenadeDamageRange, int32_t bazookaDamageRange, int32_t armorDefRange,
                     int32_t rankpointRange, int32_t swapCoolingDown)
    : Enable(enable),
      LevelRequire(levelRequire),
      DBNOs(dBNOs),
      TimeRescue(timeRescue),
      DistanceRescue(distanceRescue),
      HealthRegen(healthRegen),
      TimeReduce(timeReduce),
      SniperDamageRange(sniperDamageRange),
      GrenadeDamageRange(grenadeDamageRange),
      BazookaDamageRange(bazookaDamageRange),
      ArmorDefRange(armorDefRange),
      RankpointRange(rankpointRange),
      SwapCoolingDown(swapCoolingDown) {}

}  // namespace Korvane::ConfigData::Models
