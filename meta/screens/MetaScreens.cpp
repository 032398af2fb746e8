/*
 * Calls each meta screen group's own Register in turn, so a single call fills the menus' router; a
 * group added to the layer needs its line here to belong to the set.
 */
#include "meta/screens/MetaScreens.h"

#include "meta/accessories/Backpack.h"
#include "meta/arsenal/CharacterScreens.h"
#include "meta/items/RecommendedGear.h"
#include "meta/screens/ArsenalScreens.h"
#include "meta/shop/BuyAmmo.h"
#include "meta/shop/BuyPopups.h"
#include "meta/shop/BuyWeapon.h"
#include "meta/shop/CashShopNew.h"
#include "meta/shop/Chests.h"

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
