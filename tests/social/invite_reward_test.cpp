// The invite-reward screen in the booted menus: the cycle rows and their progress, a cycle's
// claim through the router, and the free gold of a rewarded video, paid only by its own ticket.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "services/ApiEnvelopes.h"
#include "services/app/AdmobManager.h"
#include "social/screens/account/AccountScreens.h"
#include "social/screens/account/InviteReward.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"

namespace social_test {
namespace {

using account_screens::C_LInviteReward;
using account_screens::E_LInviteReward;
using account_screens::InviteScrollViewCell;
using ui_test::Message;
using ui_test::Recording;
using VelmorFW::EventDriven::Bind;
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ::Korvane::API::SharedData::Enums::ReturnCode;
using ::Korvane::API::SharedData::Models::Core::HttpResponse;

TEST(InviteRow, TheProgressStaysBetweenNoneAndTheTarget) {
  CM::InviteCycle cycle;
  cycle.Amount = 5;
  cycle.TotalInvites = 15;
  struct Case {
    int32_t progress;
    bool done;
    int32_t shown;
  };
  for (const Case& c : std::vector<Case>{{12, false, 2}, {9, false, 0}, {30, false, 5}, {11, true, 5}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(InviteScrollViewCell::ShownProgress(cycle, c.done, c.progress), c.shown);
  }
}

Ref<CM::RewardItem> Gold(int32_t quantity) {
  auto r = New<CM::RewardItem>();
  r->RewardType = CE::RewardType::Currency;
  r->Quantity = quantity;
  r->QuantityMin = quantity;
  return r;
}

// The router's queries of this screen, scripted in place of the data manager.
struct InviteServer {
  int claims = 0, freeGold = 0;
  std::vector<int32_t> claimed;
  List<int32_t> quantities = NewList<int32_t>({70});
  int32_t goldLeft = 3;
  Ref<HttpResponse<Ref<RS::ClaimInviteCycleResponseData>>> Claim(Ref<RQ::ClaimInviteCycleRequestData> request) {
    ++claims;
    claimed.push_back(request->ID);
    auto a = New<HttpResponse<Ref<RS::ClaimInviteCycleResponseData>>>();
    a->ReturnCode = ReturnCode::OK;
    a->Data = New<RS::ClaimInviteCycleResponseData>();
    a->Data->QuantityReward = quantities;
    return a;
  }
  Ref<HttpResponse<Ref<RS::ClaimRewardsResponseData>>> FreeGold(Str) {
    ++freeGold;
    --goldLeft;
    auto a = New<HttpResponse<Ref<RS::ClaimRewardsResponseData>>>();
    a->ReturnCode = ReturnCode::OK;
    a->Data = New<RS::ClaimRewardsResponseData>();
    a->Data->QuantityReward = NewList<int32_t>({250});
    return a;
  }
  Ref<HttpResponse<Ref<RS::GetAccountResponseData>>> Account() {
    auto a = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    a->ReturnCode = ReturnCode::OK;
    a->Data = New<RS::GetAccountResponseData>();
    a->Data->AccountInfo = New<CM::AccountInfo>();
    a->Data->AccountInfo->FreeAdGoldRemain = goldLeft;
    return a;
  }
};

class InviteScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    invite_ = ConfigDataHelper::GetInviteConfig();
    ASSERT_TRUE(invite_);
    savedCycles_ = invite_->InviteCycles;
    savedPerRow_ = invite_->ShowPerRow;
    auto cycle = New<CM::InviteCycle>();
    cycle->Id = 7;
    cycle->Amount = 5;
    cycle->TotalInvites = 5;
    cycle->Rewards = NewList<Ref<CM::RewardItem>>({Gold(10), Gold(20)});
    invite_->InviteCycles = NewList<Ref<CM::InviteCycle>>({cycle});
    invite_->ShowPerRow = 3;
    AccountScreens::Register();
    d.Boot();
    d.Settle();
    auto& in = *d.Router().SocketI;
    in.ClaimInviteCycle->Register(Bind<&InviteServer::Claim>(server));
    in.AdRewardFreeGold->Register(Bind<&InviteServer::FreeGold>(server));
    in.GetAccount->Register(Bind<&InviteServer::Account>(server));
  }
  void TearDown() override {
    if (invite_) {
      invite_->InviteCycles = savedCycles_;
      invite_->ShowPerRow = savedPerRow_;
    }
  }
  ~InviteScreen() override { Network::SetInternetReachability(reachability_); }
  Ref<C_LInviteReward> Open() {
    d.Command("ShowInviteReward");
    d.engine().Step();
    Ref<E_LInviteReward> layer = d.Layer<E_LInviteReward>();
    return layer ? layer->C_LInviteReward : nullptr;
  }

  NetworkReachability reachability_ = Network::InternetReachability();
  Ref<CM::InviteConfig> invite_;
  List<Ref<CM::InviteCycle>> savedCycles_;
  int32_t savedPerRow_ = 0;
  MenuDriver d{ui_test::Packaged()};
  std::shared_ptr<InviteServer> server = std::make_shared<InviteServer>();
};

// No account record tells the invited friends or the claimed cycles, so no row offers a claim.
TEST_F(InviteScreen, ItListsTheShownCyclesAndOffersNoClaimWithoutTheAccountsRecord) {
  Ref<C_LInviteReward> screen = Open();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->InviteScrollViewCells.size(), 3u);
  ASSERT_TRUE(screen->InviteCycleList() && screen->InviteCycleList()->size() == 1u);
  for (const Ref<InviteScrollViewCell>& row : screen->InviteScrollViewCells)
    EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
  // A row given its cycle shows the target and the first reward.
  Ref<InviteScrollViewCell> row = screen->InviteScrollViewCells[0];
  row->SetData(screen->InviteCycleList()->front(), true, false, 2);
  EXPECT_TRUE(row->GetGameObject()->ActiveSelf());
  EXPECT_EQ(row->ProgressTxt->GetText(), Str("2/5"));
  EXPECT_EQ(row->RewardTxt->GetText(), Str("10"));
  EXPECT_TRUE(row->ClaimBtn->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(row->DoneObj->ActiveSelf());
  d.Command("HideInviteReward");
  d.engine().Step();
  EXPECT_FALSE(d.Layer<E_LInviteReward>());
}

// Each way the screen closes (its own HideThis, the layer's, the router's Hide) closes it without
// announcing the close, and takes the Show's eight links (two close links, two dialogs, four
// queries) with it.
TEST_F(InviteScreen, EveryCloseUndoesTheShowsEightLinksWithoutAnnouncingIt) {
  enum class Close { Screen, Layer, Command };
  for (Close close : {Close::Screen, Close::Layer, Close::Command}) {
    SCOPED_TRACE(static_cast<int>(close));
    const SetHandle router = SetOf(d.Router().SocketO);
    ui_test::Spy created(Message(router, "LayerCreate")), destroyed(Message(router, "LayerDestroy"));
    Ref<C_LInviteReward> screen = Open();
    ASSERT_TRUE(screen);
    Ref<E_LInviteReward> layer = d.Layer<E_LInviteReward>();
    EXPECT_EQ(d.Router().LinksOf(layer), 8u);
    Recording ok(Message(router, "ShowPopupOk"));
    screen->SocketO->ShowPopupOk->Publish(Str("before"));
    switch (close) {
      case Close::Screen:
        screen->SocketO->HideThis->Publish();
        break;
      case Close::Layer:
        layer->C_VMF_UI_Layer()->SocketO->HideThis->Publish();
        break;
      case Close::Command:
        d.Command("HideInviteReward");
        break;
    }
    d.engine().Step();
    EXPECT_FALSE(d.Layer<E_LInviteReward>());
    EXPECT_EQ(d.Router().LinksOf(layer), 0u);
    EXPECT_EQ(ok.Calls(), (std::vector<std::vector<std::string>>{{"before"}}));
    EXPECT_EQ(created.Count(), 0);
    EXPECT_EQ(destroyed.Count(), 0);
    d.Stack().SetLastLayer(Str(""));
  }
}

TEST_F(InviteScreen, AClaimShowsTheAnswersQuantitiesAndLeavesTheConfigurationAlone) {
  Ref<C_LInviteReward> screen = Open();
  ASSERT_TRUE(screen);
  Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupReward"));
  Ref<InviteScrollViewCell> row = screen->InviteScrollViewCells[0];
  row->SetData(screen->InviteCycleList()->front(), true, false, 5);
  d.engine().Step();  // the shown row wires its button on its first frame
  ASSERT_TRUE(row->ClaimBtn->Press());
  d.Settle();
  EXPECT_EQ(server->claimed, (std::vector<int32_t>{7}));
  ASSERT_EQ(popups.Calls().size(), 1u);
  // The answer's one quantity goes to the first reward; the second keeps its own.
  const List<Ref<CM::RewardItem>>& configured = invite_->InviteCycles->front()->Rewards;
  EXPECT_EQ((*configured)[0]->Quantity, 10) << "the configuration is not written";
  EXPECT_EQ((*configured)[1]->Quantity, 20);
}

TEST_F(InviteScreen, TheFreeGoldIsPaidOnlyForTheScreensOwnVideo) {
  auto service = std::make_shared<ScriptedAdService>();
  Ref<AdmobManager> ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  ads->service = service;
  d.engine().Step();
  Ref<C_LInviteReward> screen = Open();
  ASSERT_TRUE(screen);
  Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupReward"));
  // A video another screen asked for, or one without a ticket, pays nothing here.
  ads->OnVideoRewarded.Publish();
  int other = 0;
  ads->OnTicketRewarded.Publish(AdmobManager::RewardTicket{99, AdmobManager::RewardedVideoType::Other, &other});
  d.Settle();
  EXPECT_EQ(server->freeGold, 0);

  service->SetRewardedAvailable(true);
  d.Advance(0.6f);
  server->goldLeft = 1;
  ASSERT_TRUE(screen->CrateBtn->Press());
  d.Settle();
  EXPECT_EQ(server->freeGold, 1);
  ASSERT_EQ(popups.Calls().size(), 1u);
  // The last free gold used up: the button goes.
  EXPECT_FALSE(screen->CrateBtn->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace social_test
