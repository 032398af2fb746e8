/*
 * Builds an accessory record over the defaults; itemID, weaponID and level are neighbouring
 * int32_t arguments, so a swap still compiles.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::AccessoryInfo::AccessoryInfo(Str objectID, int32_t itemID, int32_t weaponID, int32_t level, Map<int32_t, float> base, int32_t quality, int32_t exp) : AccessoryInfo() {
  this->ObjectID = objectID;
  this->ItemID = itemID;
  this->WeaponID = weaponID;
  this->Level = level;
  this->Base = base;
  this->Quality = quality;
  this->Exp = exp;
}
