/*
 * Fills a weapon equip request, which carries nothing but the weapon id.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::EquipWeaponRequestData::EquipWeaponRequestData(int32_t weaponID) : EquipWeaponRequestData() {
  this->WeaponID = weaponID;
}
