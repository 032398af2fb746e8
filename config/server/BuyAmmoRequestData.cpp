/*
 * Fills an ammunition purchase request by storing four arguments as given over the
 * default-constructed members.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::BuyAmmoRequestData::BuyAmmoRequestData(int32_t weaponID, int32_t accessoryType, bool cashBy, int32_t scale) : BuyAmmoRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->CashBy = cashBy;
  this->Scale = scale;
}
