/*
 * Gathers the PVP settings into one record, storing each argument unchanged.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// bonusScaleFactor maps integers to floats while cashRespawn maps integers to integers, so those
// two differ in type. goldRespawn and timeRespawn are both integers and rely on order. Models:: is
// needed where SkillConfig and ScaleFactor would otherwise name the members.
PVPConfig::PVPConfig(const List<Ref<Models::ModeGroupConfig>>& modeGroupConfigs,
                     const Ref<Models::SkillConfig>& skillConfig, const List<Ref<Models::ModeConfig>>& modeConfigs,
                     int32_t goldRespawn, int32_t timeRespawn, const Map<int32_t, float>& bonusScaleFactor,
                     const Ref<Models::ScaleFactor>& scaleFactor, const Ref<Models::RangeConfig>& hPDrop,
                     const Map<int32_t, int32_t>& cashRespawn)
    : ModeGroupConfigs(modeGroupConfigs),
      SkillConfig(skillConfig),
      ModeConfigs(modeConfigs),
      GoldRespawn(goldRespawn),
      TimeRespawn(timeRespawn),
      BonusScaleFactor(bonusScaleFactor),
      ScaleFactor(scaleFactor),
      HPDrop(hPDrop),
      CashRespawn(cashRespawn) {}

}  // namespace Korvane::ConfigData::Models
