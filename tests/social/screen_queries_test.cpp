// Every menu screen with the social and account screens registered (as the program registers
// them), opened through its route: each query the screen asks is answered once the Show has
// linked it, but for what its route leaves unowned on purpose.
#include <gtest/gtest.h>

#include "social/screens/account/AccountScreens.h"
#include "social/screens/chat/SocialScreens.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/RouteQueries.h"

namespace social_test {
namespace {

TEST(SocialScreenQueries, EveryQueryAScreenAsksIsAnswered) {
  MenuDriver d(ui_test::Packaged());
  SocialScreens::Register();
  AccountScreens::Register();
  d.Boot();
  d.Settle();
  ui_test::ExpectEveryRouteAnswersWhatItsScreenAsks(d);
}

}  // namespace
}  // namespace social_test
