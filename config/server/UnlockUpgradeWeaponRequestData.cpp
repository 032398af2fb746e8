#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UnlockUpgradeWeaponRequestData::UnlockUpgradeWeaponRequestData(int32_t weaponID, int32_t accessoryType, bool cashBy, bool admobBy) : UnlockUpgradeWeaponRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->CashBy = cashBy;
  this->AdmobBy = admobBy;
}
