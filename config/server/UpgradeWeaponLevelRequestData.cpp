/*
 * Fills a weapon level upgrade request, with or without an explicit step flag.
 */
#include "config/gen/Records.h"

// Leaves NoUpdateStep as the default constructor set it; the longer form below overrides it.
Korvane::API::SharedData::Models::RequestData::UpgradeWeaponLevelRequestData::UpgradeWeaponLevelRequestData(int32_t weaponID, bool cashBy) : UpgradeWeaponLevelRequestData() {
  this->WeaponID = weaponID;
  this->CashBy = cashBy;
}

Korvane::API::SharedData::Models::RequestData::UpgradeWeaponLevelRequestData::UpgradeWeaponLevelRequestData(int32_t weaponID, bool cashBy, bool noUpdateStep) : UpgradeWeaponLevelRequestData() {
  this->WeaponID = weaponID;
  this->CashBy = cashBy;
  this->NoUpdateStep = noUpdateStep;
}
