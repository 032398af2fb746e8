/*
 * Stores two parallel sets of settings, one for PVP and one for PVE, without comparing or checking
 * them.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// Each half takes seven integers and then a list, in the same field order. The lists, at positions
// eight and sixteen, are the sole arguments the compiler can tell from the rest; a swap among the
// integers goes unnoticed.
FinderConfig::FinderConfig(int32_t pVPTop, int32_t pVPTopLevel, int32_t pVPTopTime, int32_t pVPKillLevel,
                           int32_t pVPKillTime, int32_t pVPWarningLevel, int32_t pVPWarningTime,
                           const List<int32_t>& pVPWarningTimes, int32_t pVETop, int32_t pVETopLevel,
                           int32_t pVETopTime, int32_t pVEKillLevel, int32_t pVEKillTime, int32_t pVEWarningLevel,
                           int32_t pVEWarningTime, const List<int32_t>& pVEWarningTimes)
    : PVPTop(pVPTop),
      PVPTopLevel(pVPTopLevel),
      PVPTopTime(pVPTopTime),
      PVPKillLevel(pVPKillLevel),
      PVPKillTime(pVPKillTime),
      PVPWarningLevel(pVPWarningLevel),
      PVPWarningTime(pVPWarningTime),
      PVPWarningTimes(pVPWarningTimes),
      PVETop(pVETop),
      PVETopLevel(pVETopLevel),
      PVETopTime(pVETopTime),
      PVEKillLevel(pVEKillLevel),
      PVEKillTime(pVEKillTime),
      PVEWarningLevel(pVEWarningLevel),
      PVEWarningTime(pVEWarningTime),
      PVEWarningTimes(pVEWarningTimes) {}

}  // namespace Korvane::ConfigData::Models
