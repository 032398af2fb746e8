// The special-pack detail's message sets link by name to the router's, as the widget's host will
// link them: every query to the data manager's query of that name, the router's data notices to
// the widget's commands, the widget's requests to the router's commands.
#include <gtest/gtest.h>

#include <string>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "meta/shop/SpecialPackDetail.h"
#include "services/ApiEnvelopes.h"

namespace meta_test {
namespace {

TEST(SpecialPackDetailSets, EveryMessageLinksToTheRoutersOfItsName) {
  auto in = New<SocketI_SpecialPackDetail>();
  auto out = New<SocketO_SpecialPackDetail>();
  auto routerIn = New<SocketI_UIManager>();
  auto routerOut = New<SocketO_UIManager>();
  enum class Way { Query, Relay, Forward };
  struct Case {
    const char* name;
    Way way;
  };
  for (Case c :
       {Case{"GetSpecialEvents", Way::Query}, Case{"GetGoldEvents", Way::Query}, Case{"GetPlayerOffer", Way::Query},
        Case{"GetProfile", Way::Query}, Case{"AdRewardFreeCrate", Way::Query}, Case{"AdRewardFreeGold", Way::Query},
        Case{"GetAccount", Way::Query}, Case{"UpdateCash", Way::Query}, Case{"OnGoldEventDataChange", Way::Relay},
        Case{"OnSpecialEventDataChange", Way::Relay}, Case{"OnAccountDataChange", Way::Relay},
        Case{"LayerCreate", Way::Relay}, Case{"LayerDestroy", Way::Relay}, Case{"LayerReCreate", Way::Relay},
        Case{"RequestBuyItem", Way::Forward}, Case{"ShowPopupResult", Way::Forward}, Case{"ShowPopupOk", Way::Forward},
        Case{"ShowPopupConfirm", Way::Forward}, Case{"ShowPopupReward", Way::Forward}}) {
    MessageHandle own = (c.way == Way::Query ? SetOf(in) : SetOf(out)).Find(c.name);
    MessageHandle router = (c.way == Way::Query ? SetOf(routerIn) : SetOf(routerOut)).Find(c.name);
    ASSERT_TRUE(own) << c.name;
    ASSERT_TRUE(router) << c.name;
    LinkToken link;
    // A link checks that both ends have one signature; it throws naming both otherwise.
    EXPECT_NO_THROW(link = c.way == Way::Relay ? LinkMessages(LinkMode::WeakReach, router, own)
                                               : LinkMessages(LinkMode::Reach, own, router))
        << c.name;
    link.Undo();
  }
}

TEST(SpecialPackDetailSets, DisposeDropsTheLayersMessagesWithItsOwn) {
  auto out = New<SocketO_SpecialPackDetail>();
  ASSERT_TRUE(out->ShowPackDetail && out->HideThis);
  out->Dispose();
  EXPECT_FALSE(out->ShowPackDetail);
  EXPECT_FALSE(out->PurchaseEvent);
  EXPECT_FALSE(out->HideThis);
}

}  // namespace
}  // namespace meta_test
