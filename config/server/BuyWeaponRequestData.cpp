// The weapon level request that may skip the tutorial step.
#include "config/gen/server.h"

Korvane::API::SharedData::Models::RequestData::UpgradeWeaponLevelRequestData::UpgradeWeaponLevelRequestData(
    int32_t weaponID, bool cashBy, bool noUpdateStep)
    : UpgradeWeaponLevelRequestData(weaponID, cashBy) {
  this->NoUpdateStep = noUpdateStep;
}
