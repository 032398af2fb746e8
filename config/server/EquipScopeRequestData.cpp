/*
 * Fills a scope equip request from a weapon id and a scope level.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::EquipScopeRequestData::EquipScopeRequestData(int32_t weaponID, int32_t scopeLevel) : EquipScopeRequestData() {
  this->WeaponID = weaponID;
  this->ScopeLevel = scopeLevel;
}
