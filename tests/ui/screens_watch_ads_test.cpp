// The watch-ads popup through the router: the watch button closes it and runs its opener's
// action once; without an action, and from the close button, it only closes.
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/MenuFixture.h"
#include "ui/screens/popups/PopupWatchAds.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

struct Watched {
  int count = 0;
  void On() { ++count; }
};

class WatchAds : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }
  Ref<C_LPopupWatchAds> Open(Action action) {
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.Command("ShowPopupWatchAds", action);
    d.engine().Step();
    Ref<E_LPopupWatchAds> e = d.Layer<E_LPopupWatchAds>();
    EXPECT_TRUE(e && e->C_LPopupWatchAds);
    return e ? e->C_LPopupWatchAds : Ref<C_LPopupWatchAds>();
  }
  MenuDriver d{Packaged()};
};

TEST_F(WatchAds, TheWatchButtonClosesAndRunsTheActionOnce) {
  auto watched = std::make_shared<Watched>();
  struct Case {
    bool withAction, watch;
    int runs;
  };
  for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.withAction) + std::to_string(c.watch));
    watched->count = 0;
    Ref<C_LPopupWatchAds> p = Open(c.withAction ? Action(Bind<&Watched::On>(watched)) : Action());
    ASSERT_TRUE(p);
    ASSERT_TRUE((c.watch ? p->watchAdsButton : p->closeButton)->Press());
    d.engine().Step();
    EXPECT_FALSE(d.Layer<E_LPopupWatchAds>());
    EXPECT_EQ(watched->count, c.runs);
  }
}

}  // namespace
}  // namespace ui_test
