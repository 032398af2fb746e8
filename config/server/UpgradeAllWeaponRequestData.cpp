/*
 * Fills a weapon upgrade request with its ID and step flag, stored unchecked.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpgradeAllWeaponRequestData::UpgradeAllWeaponRequestData(int32_t weaponID, bool noUpdateStep) : UpgradeAllWeaponRequestData() {
  this->WeaponID = weaponID;
  this->NoUpdateStep = noUpdateStep;
}
