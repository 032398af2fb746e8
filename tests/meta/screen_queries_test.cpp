// Every menu screen with the meta screens registered (as the program registers them), opened
// through its route: each query the screen asks is answered once the Show has linked it, but for
// what its route leaves unowned on purpose.
#include <gtest/gtest.h>

#include "meta/screens/MetaScreens.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/RouteQueries.h"

namespace meta_test {
namespace {

TEST(MetaScreenQueries, EveryQueryAScreenAsksIsAnswered) {
  MenuDriver d(ui_test::Packaged());
  MetaScreens::Register();
  d.Boot();
  d.Settle();
  ui_test::ExpectEveryRouteAnswersWhatItsScreenAsks(d);
}

}  // namespace
}  // namespace meta_test
