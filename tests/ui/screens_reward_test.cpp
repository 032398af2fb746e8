// The reward popup and the level-up popup through the router: what a list shows after
// validation, the one-shot doubling and what reaches the item processing when the popup closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/io/Network.h"
#include "engine/text/Culture.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/popups/LevelRewardList.h"
#include "ui/shell/ServerCall.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;
namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;
using AdXAnswer = C_LPopupReward::AdXAnswer;

Ref<CM::RewardItem> RewardOf(RewardType type, int32_t id, int32_t quantity) {
  Ref<CM::RewardItem> r = New<CM::RewardItem>();
  r->RewardType = type;
  r->ItemId = id;
  r->Quantity = r->QuantityMin = r->QuantityMax = quantity;
  return r;
}

RewardList ListOf(std::initializer_list<Ref<CM::RewardItem>> items) {
  RewardList l = NewList<Ref<CM::RewardItem>>();
  for (const auto& i : items) l->push_back(i);
  return l;
}

// The doubling request's answer, in place of the game server.
struct ScriptedAdX {
  int requests = 0;
  AdXAnswer Answer(Ref<services_detail::RQ::AdXRewardRequestData> request) {
    ++requests;
    AdXAnswer a = New<typename AdXAnswer::element_type>();
    a->ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode::OK;
    a->Data = New<services_detail::RS::AdXRewardResponseData>();
    a->Data->Rewards = request->Rewards;
    return a;
  }
};

class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCall::ResetForTests();
    d.Boot();
    // The main menu's entry answers (which load the account into the player data) come first.
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }

  Ref<C_LPopupReward> Popup() {
    Ref<E_LPopupReward> e = d.Layer<E_LPopupReward>();
    return e ? e->C_LPopupReward : Ref<C_LPopupReward>();
  }
  std::vector<std::string> Cells() {
    std::vector<std::string> out;
    for (const Ref<C_ItemReward>& c : Popup()->e_ItemRewards) out.push_back(c->QuanlityTxt->GetText().ValueOr(""));
    return out;
  }

  MenuDriver d{Packaged()};
};

TEST_F(Rewards, AListShowsItsValidatedCopiesOneCellEveryHalfSecond) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(1);
  ASSERT_TRUE(weapon);
  RewardList given = ListOf({RewardOf(RewardType::Weapon, 1, -2), RewardOf(RewardType::Currency, 1, 0),
                             RewardOf(RewardType::Level, 0, 0), RewardOf(RewardType::Currency, 2, 40)});
  d.Command("ShowPopupReward", given, true);
  ASSERT_TRUE(Popup());
  const RewardList& shown = Popup()->Reward;
  ASSERT_EQ(shown->size(), 3u);
  EXPECT_EQ((*shown)[0]->RewardType, RewardType::Currency);
  EXPECT_EQ((*shown)[0]->ItemId, 2);
  EXPECT_EQ((*shown)[0]->Quantity, weapon->CashPrice * 2);
  EXPECT_EQ((*shown)[1]->RewardType, RewardType::Level);
  EXPECT_EQ((*given)[0]->Quantity, -2);
  d.engine().Step();
  EXPECT_EQ(Cells().size(), 1u);
  d.Advance(0.45f);
  EXPECT_EQ(Cells().size(), 1u);
  d.Advance(0.1f);
  EXPECT_EQ(Cells().size(), 2u);
  d.Advance(0.5f);
  // Amounts are written with group separators.
  EXPECT_EQ(Cells(), (std::vector<std::string>{NumberFormat::Format(weapon->CashPrice * 2, "0,0"), "0", "40"}));
}

TEST_F(Rewards, DoublingIsOneStepAndEveryListReachesTheItemProcessingOnce) {
  auto server = std::make_shared<ScriptedAdX>();
  d.Router().SocketI->AdXReward->Register(Bind<&ScriptedAdX::Answer>(server));
  // The caller's own record (the configuration's, say): the popup must not change it.
  Ref<CM::RewardItem> configured = RewardOf(RewardType::Currency, 1, 150);
  RewardList list = ListOf({configured});
  Recording granted(Message(SetOf(d.Router().SocketO), "AddItemProcess"));

  d.Command("ShowPopupRewardX2", list, true, true);
  d.Advance(1.1f);
  ASSERT_TRUE(d.Visible("layer:E_LPopupReward/adBtn"));
  Popup()->FreeGoldBackgroundProcessReward();
  Popup()->FreeGoldBackgroundProcessReward();
  d.Settle();
  EXPECT_EQ(server->requests, 1);
  // The cell counts up to the doubled amount.
  d.Advance(2.0f);
  EXPECT_EQ(Cells(), (std::vector<std::string>{"300"}));
  EXPECT_EQ((*Popup()->Reward)[0]->QuantityMax, 300);
  EXPECT_FALSE(d.Visible("layer:E_LPopupReward/adBtn"));
  EXPECT_TRUE(d.Visible("layer:E_LPopupReward/btn_Ok"));
  EXPECT_EQ(configured->Quantity, 150);

  // A later list is shown as it is: not doubled again, nothing doubled twice.
  d.Command("ShowPopupReward", ListOf({RewardOf(RewardType::Currency, 1, 100)}), false);
  d.Advance(1.1f);
  EXPECT_EQ(Cells(), (std::vector<std::string>{"300", "100"}));
  ASSERT_TRUE(d.Press("layer:E_LPopupReward/btn_Ok"));
  ASSERT_EQ(granted.Calls().size(), 2u);
  EXPECT_EQ(granted.Calls()[0][1], "false");
  EXPECT_EQ(granted.Calls()[1][1], "false");
  EXPECT_FALSE(d.Layer<E_LPopupReward>());
}

struct LevelCase {
  const char* name;
  std::vector<Ref<CM::RewardItem>> rewards;
  bool doubledOffer;
};

TEST_F(Rewards, LevelUpHandsItsRewardsToARewardPopupWithTheOfferWhenEveryItemCanBeDoubled) {
  const std::vector<LevelCase> cases = {
      {"cash and a ticket", {RewardOf(RewardType::Currency, 2, 100), RewardOf(RewardType::Ticket, 1, 3)}, true},
      {"gold and cash", {RewardOf(RewardType::Currency, 1, 100), RewardOf(RewardType::Currency, 2, 50)}, false},
  };
  // The menu tutorial is done.
  Config::PlayerData->TutStep = ConfigDataHelper::GetMaxStep();
  Config::PlayerData->LastStep = false;
  ASSERT_TRUE(ConfigDataHelper::IsMaxTutorialStep());
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Config::LogAdType = 0;
    RewardList list = NewList<Ref<CM::RewardItem>>();
    for (const auto& r : c.rewards) list->push_back(r);
    C_Topbar::OldLevel = 4;
    d.Command("ShowPopupLevelUp", list, int32_t{5});
    Ref<E_LPopupLevel> level = d.Layer<E_LPopupLevel>();
    ASSERT_TRUE(level);
    // The new level, the one the top bar held before, and the top bar now at the new one.
    EXPECT_EQ(d.Text("layer:E_LPopupLevel/Level"), Str("5"));
    EXPECT_EQ(d.Text("layer:E_LPopupLevel/PreviousLevel"), Str("4"));
    EXPECT_EQ(C_Topbar::OldLevel, 5);
    // After its second the ladder: every level of the table, each knowing the account's level 5,
    // and the list glides to level 5's cell.
    LevelRewardScrollView& ladder = *level->C_LPopupLevelUp->levelRewardScrollView;
    d.Advance(0.9f);
    EXPECT_TRUE(ladder.Items().empty());
    d.Advance(0.2f);
    auto table = ConfigDataHelper::GetLevelUpRewards();
    ASSERT_TRUE(table && table->size() >= 6) << "the packaged data has a level ladder past level 5";
    ASSERT_EQ(ladder.Items().size(), table->size());
    for (size_t i = 0; i < ladder.Items().size(); ++i) {
      EXPECT_EQ(ladder.Items()[i].Level, static_cast<int32_t>(i) + 1);
      EXPECT_EQ(ladder.Items()[i].AccountLevel, 5);
    }
    d.Advance(0.5f);
    EXPECT_FLOAT_EQ(ladder.CurrentPosition(), 4.0f);
    ASSERT_FALSE(ladder.VisibleCells().empty());
    EXPECT_EQ(ladder.VisibleCells().front()->Index(), 4);
    // Level 5's cell shows its level reached; the next one's is still blocked.
    auto* first = static_cast<LevelRewardScrollViewCell*>(ladder.VisibleCells().front());
    EXPECT_FALSE(first->BlockImg->ActiveSelf());
    ASSERT_GE(ladder.VisibleCells().size(), 2u);
    auto* next = static_cast<LevelRewardScrollViewCell*>(ladder.VisibleCells()[1]);
    EXPECT_EQ(next->Index(), 5);
    EXPECT_TRUE(next->BlockImg->ActiveSelf());
    EXPECT_EQ(LayoutCheck::Run(*level->GetGameObject(), "E_LPopupLevel"), std::vector<std::string>{})
        << "the ladder is legible in the popup";
    ASSERT_TRUE(d.Press("layer:E_LPopupLevel/btn_Ok"));
    EXPECT_FALSE(d.Layer<E_LPopupLevel>());
    Ref<C_LPopupReward> popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Reward->size(), c.rewards.size());
    EXPECT_EQ(d.Text("layer:E_LPopupReward/Note"), VelmorExtensions::ToUpperFirst(PopupContent::reward_level_up()));
    d.engine().Step();
    EXPECT_EQ(d.Visible("layer:E_LPopupReward/adBtn"), c.doubledOffer);
    EXPECT_EQ(Config::LogAdType, c.doubledOffer ? 25 : 0);
  }
}

// An empty reward list shows no ladder: the popup waits for no list at all.
TEST_F(Rewards, LevelUpWithNoRewardsShowsNoLadder) {
  C_Topbar::OldLevel = 4;
  d.Command("ShowPopupLevelUp", NewList<Ref<CM::RewardItem>>(), int32_t{5});
  Ref<E_LPopupLevel> level = d.Layer<E_LPopupLevel>();
  ASSERT_TRUE(level);
  d.Advance(1.5f);
  EXPECT_TRUE(level->C_LPopupLevelUp->levelRewardCellData.empty());
  EXPECT_TRUE(level->C_LPopupLevelUp->levelRewardScrollView->Items().empty());
  EXPECT_TRUE(d.Visible("layer:E_LPopupLevel/btn_Ok"));
}

TEST_F(Rewards, ASingleCoinSoundsAfterItsDelayAndSeveralItemsOneSoundEachHalfASecondApart) {
  d.Command("ShowPopupReward", ListOf({RewardOf(RewardType::Currency, 1, 100)}), true);
  Ref<C_LPopupReward> gold = Popup();
  ASSERT_TRUE(gold);
  d.Advance(0.15f);
  EXPECT_FALSE(gold->GoldSound->IsPlaying());
  d.Advance(0.1f);
  EXPECT_TRUE(gold->GoldSound->IsPlaying());
  EXPECT_FALSE(gold->CashSound->IsPlaying());
  d.Command("HidePopupReward");
  d.Stack().SetLastLayer(Str(""));

  d.Command("ShowPopupReward",
            ListOf({RewardOf(RewardType::Currency, 2, 5), RewardOf(RewardType::Ticket, 1, 1),
                    RewardOf(RewardType::Currency, 1, 9)}),
            true);
  Ref<C_LPopupReward> items = Popup();
  ASSERT_TRUE(items);
  // The item clip lasts 0.3 s: it plays, rests, and plays again every half second, three times.
  std::vector<bool> heard;
  d.Advance(0.1f);
  for (int step = 0; step < 8; ++step) {
    heard.push_back(items->ItemSound->IsPlaying());
    d.Advance(0.25f);
  }
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false, true, false, false, false}));
  EXPECT_FALSE(items->CashSound->IsPlaying());
}

// The double-reward button with an ad manager: its label follows the video's loading, and each
// tap and each watched video is logged to the game server.
class RewardAds : public Rewards {
 protected:
  void SetUp() override {
    Rewards::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/log/LogAd/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
    service = std::make_shared<ScriptedAdService>();
    Ref<GameObject> holder = GameObject::Create("AdmobManager");
    ads = holder->AddComponent<AdmobManager>();
    ads->service = service;
    d.engine().Step();
  }
  void TearDown() override {
    Config::FreeAdRemain = 0;
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
  }
  std::vector<std::string> AdLogs() {
    std::vector<std::string> bodies;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path == "/api/log/LogAd/") bodies.push_back(r.body);
    return bodies;
  }

  services_test::LoopbackServer server;
  std::shared_ptr<ScriptedAdService> service;
  Ref<AdmobManager> ads;
};

TEST_F(RewardAds, TheButtonFollowsTheVideoAndEveryTapAndWatchedVideoIsLogged) {
  auto adx = std::make_shared<ScriptedAdX>();
  d.Router().SocketI->AdXReward->Register(Bind<&ScriptedAdX::Answer>(adx));
  Config::LogAdType = 25;
  d.Command("ShowPopupRewardX2", ListOf({RewardOf(RewardType::Currency, 2, 150)}), true, true);
  d.Advance(1.1f);
  const std::string label = "layer:E_LPopupReward/adBtn/Label", spinner = "layer:E_LPopupReward/adBtn/E_LLoading";

  // No video yet: the manager asks for one.
  ASSERT_TRUE(d.Press("layer:E_LPopupReward/adBtn"));
  d.Settle();
  EXPECT_EQ(d.Text(label), ButtonContent::Loading());
  EXPECT_TRUE(d.Visible(spinner));
  // The player is told that no video is ready yet.
  d.Command("HidePopupOk");
  d.Advance(3.1f);
  EXPECT_EQ(d.Text(label), ButtonContent::DoubleReward());
  EXPECT_FALSE(d.Visible(spinner));
  ads->OnVideoFailedToLoad.Publish();
  d.engine().Step();
  EXPECT_EQ(d.Text(label), ButtonContent::Reload());
  EXPECT_TRUE(d.Visible(spinner));

  // A video is ready and watched: the spinner goes and the doubling is asked for.
  service->SetRewardedAvailable(true);
  d.Advance(0.6f);
  ASSERT_TRUE(d.Press("layer:E_LPopupReward/adBtn"));
  d.Settle();
  EXPECT_FALSE(d.Visible("layer:E_LPopupReward/adBtn"));
  EXPECT_EQ(adx->requests, 1);
  d.Advance(2.0f);
  EXPECT_EQ(Cells(), (std::vector<std::string>{"300"}));

  // Two taps and one watched video; the calls run on workers side by side, so they may reach the
  // server in either order.
  std::vector<std::string> logs = AdLogs();
  std::sort(logs.begin(), logs.end());
  const std::string click = R"({"Data":{"isClick":true,"type":25}})";
  const std::string watched = R"({"Data":{"isClick":false,"type":25}})";
  EXPECT_EQ(logs, (std::vector<std::string>{watched, click, click}));
}

}  // namespace
}  // namespace ui_test
