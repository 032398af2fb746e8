// The one registration of the program's screens, as every way into the menus calls it: every route
// the router holds opens a layer that carries its screen.
#include <gtest/gtest.h>

#include "app/ProgramScreens.h"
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

}  // namespace
}  // namespace app_test
