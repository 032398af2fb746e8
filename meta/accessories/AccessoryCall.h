#pragma once
// What the accessory screens share: the one shape of their server calls and the two equip rules
// that refuse an accessory before anything is sent.
//
// A call is one OwnedCall of the screen (or its inventory part) under the operation's key.
#include <string>

#include "meta/preview/CellRecords.h"
#include "meta/preview/OwnedCall.h"
#include "services/data/DataCells.h"

namespace accessories {

template <class Owner, class R>
using AccessoryCall = OwnedCall<Owner, R>;

// The OK-popup text that refuses fitting `accessory` to the weapon `weaponId` (whose cell is
// `weapon`): it does not fit that weapon, or the weapon's level has not opened its slot. Empty
// when neither holds.
std::string EquipRefusal(const AccessoryCellDto& accessory, const WeaponCellDto& weapon, int32_t weaponId);

// A weapon's name as the dialogs colour it.
std::string NamedWeapon(int32_t weaponId);

}  // namespace accessories
