/*
 * Fills a record of nine integers. The three power limits come first, then an id and level pair
 * for each kind, both groups in the order machine, bzk, turret.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

CombatDefenseItem::CombatDefenseItem(int32_t maxMachinePower, int32_t maxBzkPower, int32_t maxTurretPower,
                                     int32_t machineId, int32_t machineLevel, int32_t bzkId, int32_t bzkLevel,
                                     int32_t turretId, int32_t turretLevel)
    : MaxMachinePower(maxMachinePower),
      MaxBzkPower(maxBzkPower),
      MaxTurretPower(maxTurretPower),
      MachineId(machineId),
      MachineLevel(machineLevel),
      BzkId(bzkId),
      BzkLevel(bzkLevel),
      TurretId(turretId),
      TurretLevel(turretLevel) {}

}  // namespace Korvane::ConfigData::Models
