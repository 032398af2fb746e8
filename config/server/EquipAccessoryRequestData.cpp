/*
 * Fills an accessory equip request, which names both the object concerned and the one to unequip;
 * all are stored as given.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::EquipAccessoryRequestData::EquipAccessoryRequestData(int32_t itemID, Str objectID, int32_t weaponID, bool isEquip, Str unequipObjectID) : EquipAccessoryRequestData() {
  this->ItemID = itemID;
  this->ObjectID = objectID;
  this->WeaponID = weaponID;
  this->IsEquip = isEquip;
  this->UnequipObjectID = unequipObjectID;
}
