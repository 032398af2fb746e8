/*
 * Fills an ammo use request; both arguments are int32_t, so their order matters.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UseAmmoRequestData::UseAmmoRequestData(int32_t weaponID, int32_t accessoryType) : UseAmmoRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
}
