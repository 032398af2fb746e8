/*
 * Gathers the Register calls of the meta screen groups, from the arsenal to the recommended gear,
 * into one; a new group needs its own line in this list.
 */
#include "meta/MetaScreens.h"

#include "meta/ArsenalScreens.h"
#include "meta/Backpack.h"
#include "meta/BuyAmmo.h"
#include "meta/BuyPopups.h"
#include "meta/BuyWeapon.h"
#include "meta/CashShop.h"
#include "meta/CharacterScreens.h"
#include "meta/Chests.h"
#include "meta/RecommendedGear.h"

void MetaScreens::Register() {
  ArsenalScreens::Register();
  ChestScreens::Register();
  ShopScreens::Register();
  BuyScreens::Register();
  BuyAmmoScreens::Register();
  BuyWeaponScreens::Register();
  CharacterScreens::Register();
  BackpackScreens::Register();
  RecommendedGearScreens::Register();
}
