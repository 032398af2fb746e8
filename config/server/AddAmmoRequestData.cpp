/*
 * Fills an ammo request after default construction; the three leading int32_t arguments are
 * weapon, accessory type, amount.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::AddAmmoRequestData::AddAmmoRequestData(int32_t weaponID, int32_t accessoryType, int32_t amount, bool isPVE) : AddAmmoRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->Amount = amount;
  this->IsPVE = isPVE;
}
