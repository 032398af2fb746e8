/*
 * Stores the weapon ID and accessory type, in that order, over the default state.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::AdUpgradeRateWeaponRequestData::AdUpgradeRateWeaponRequestData(int32_t weaponID, int32_t accessoryType) : AdUpgradeRateWeaponRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
}
