// Every menu screen with the meta screens registered (as the program registers them), opened
// through its route's first Show with default arguments: each query the screen asks is answered
// once the Show has linked it, but for what its route leaves unowned on purpose.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
#include "ui/router/MenuRoutes.h"

namespace meta_test {
namespace {

struct Registration {
  const char* command;
  const char* operation;
};

constexpr Registration kRegistrations[] = {
#define SHOREHOLD_UI_REGISTER(command, operation) {#command, #operation},
#include "ui/router/RouterRegistrationRows.inl"
#undef SHOREHOLD_UI_REGISTER
};

// The first router command that runs one of the route's Show operations with an argument list
// that opens something by default (a form naming its item by id opens nothing on the default id).
std::string FirstOpen(MenuDriver& d, const RouteSpec& route) {
  for (const char* show : route.showOperations)
    for (const Registration& r : kRegistrations) {
      if (std::strcmp(r.operation, show) != 0) continue;
      MessageHandle m = SetOf(d.Router().SocketO).Find(r.command);
      if (route.admit && m && m.row->ops->args == TypeListOf<int32_t>()) continue;
      return r.command;
    }
  return "";
}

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
  for (const RouteSpec* route : d.Router().routes) {
    SCOPED_TRACE(route->name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.Settle();
    const std::string open = FirstOpen(d, *route);
    if (open.empty()) {
      d.Router().Show(*route);
    } else {
      MessageHandle m = SetOf(d.Router().SocketO).Find(open);
      m.row->ops->invokeDefault(m.message.get());
    }
    d.Settle();
    Ref<E_VMF_UI_Layer> layer = d.LayerNamed(route->layerName);
    if (!layer) continue;
    EXPECT_EQ(d.UnansweredQueries(*route, layer), std::vector<std::string>{})
        << route->name << " (" << route->host.component << ") asks these and nothing answers them";
  }
}

}  // namespace
}  // namespace meta_test
