// The one registration of the program's screens, as every way into the menus calls it: every route
// the router holds opens a layer that carries its screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ProgramScreens.h"
#include "meta/shop/CashShopNew.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/RouteQueries.h"

namespace app_test {
namespace {

TEST(ProgramScreens, EveryRouteTheProgramOpensShowsItsOwnScreen) {
  MenuDriver d(ui_test::Packaged());
  RegisterProgramScreens();
  RegisterProgramScreens();  // every way in calls it; a second call changes nothing
  d.Boot();
  d.Settle();
  for (const RouteSpec* route : d.Router().routes) {
    SCOPED_TRACE(route->name);
    Ref<E_VMF_UI_Layer> layer = ui_test::OpenThroughFirstShow(d, *route);
    if (!layer || !route->host.outgoing) continue;
    EXPECT_TRUE(route->host.outgoing(layer)) << route->name << ": its layer has no " << route->host.component;
  }
}

// With every screen registered, each command of the router finds its operation, except ShowPVE,
// whose operation opens nothing: that command is left without a handler.
TEST(ProgramScreens, OnlyShowPVEIsLeftWithoutAHandler) {
  MenuDriver d(ui_test::Packaged());
  RegisterProgramScreens();
  d.Boot();
  const std::vector<std::string>& registered = d.Router().RegisteredCommands();
  std::vector<std::string> unhandled;
#define SHOREHOLD_UI_REGISTER(command, operation) \
  if (std::find(registered.begin(), registered.end(), #command) == registered.end()) unhandled.push_back(#command);
#include "ui/router/RouterRegistrationRows.inl"
#undef SHOREHOLD_UI_REGISTER
  EXPECT_EQ(unhandled, std::vector<std::string>{"ShowPVE"});
}

// Each currency amount on the top bar is a touch that opens the shop on that currency's tab.
TEST(ProgramScreens, ATopBarAmountOpensTheShopOnItsTab) {
  const struct {
    const char* press;
    ShopTab::Tabs tab;
  } cases[] = {{"bar:GoldBtn", ShopTab::Tabs::Gold}, {"bar:CashBtn", ShopTab::Tabs::Cash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    MenuDriver d(ui_test::Packaged());
    RegisterProgramScreens();
    d.Boot();
    d.Settle();
    d.Advance(1.1f);
    ASSERT_TRUE(d.Press(c.press));
    d.Settle();
    Ref<E_LShopCash_New> shop = d.Layer<E_LShopCash_New>();
    ASSERT_TRUE(shop && shop->C_CashShop) << d.Top();
    EXPECT_EQ(shop->C_CashShop->currentTab, c.tab);
  }
}

}  // namespace
}  // namespace app_test
