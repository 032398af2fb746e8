/*
 * Builds the respawn settings record by storing three integer maps and three plain numbers as
 * given, with no range check.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// The three maps share one type, so a swapped pair compiles.
RespawnConfig::RespawnConfig(const Map<int32_t, int32_t>& cashRespawn, const Map<int32_t, int32_t>& goldRespawn,
                             const Map<int32_t, int32_t>& adRespawn, int32_t maxRespawn, int32_t protectTime,
                             float health)
    : CashRespawn(cashRespawn),
      GoldRespawn(goldRespawn),
      AdRespawn(adRespawn),
      MaxRespawn(maxRespawn),
      ProtectTime(protectTime),
      Health(health) {}

}  // namespace Korvane::ConfigData::Models
