// Every menu screen with the meta screens registered (as the program registers them), opened
// through its route: each query the screen asks is answered once the Show has linked it, but for
// what its route leaves unowned on purpose.
#include <gtest/gtest.h>

#include "meta/ArsenalScreens.h"
#include "meta/Backpack.h"
#include "meta/BuyAmmo.h"
#include "meta/BuyPopups.h"
#include "meta/BuyWeapon.h"
#include "meta/CashShop.h"
#include "meta/CharacterScreens.h"
#include "meta/Chests.h"
#include "meta/RecommendedGear.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/RouteQueries.h"

namespace meta_test {
namespace {

TEST(MetaScreenQueries, EveryQueryAScreenAsksIsAnswered) {
  MenuDriver d(ui_test::Packaged());
  ArsenalScreens::Register();
  ChestScreens::Register();
  ShopScreens::Register();
  BuyScreens::Register();
  BuyAmmoScreens::Register();
  BuyWeaponScreens::Register();
  CharacterScreens::Register();
  BackpackScreens::Register();
  RecommendedGearScreens::Register();
  d.Boot();
  d.Settle();
  ui_test::ExpectEveryRouteAnswersWhatItsScreenAsks(d);
}

}  // namespace
}  // namespace meta_test
