#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::BuyWeaponRequestData::BuyWeaponRequestData(int32_t weaponID, bool cashBy) : BuyWeaponRequestData() {
  this->WeaponID = weaponID;
  this->CashBy = cashBy;
}
