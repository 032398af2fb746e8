/*
 * Fills an upgrade request for one accessory type of one weapon, with its CashBy flag.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpgradeWeaponRequestData::UpgradeWeaponRequestData(int32_t weaponID, int32_t accessoryType, bool cashBy) : UpgradeWeaponRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->CashBy = cashBy;
}
