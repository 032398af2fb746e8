// The daily gift popup through the router on the booted menus: the week it draws for a gift day
// (labels, today's claim, done and come-tomorrow marks), which days need a video, the claim at a
// loopback server (the server's quantities shown, the configuration untouched, 618 closing the
// popup), the offline claim (one amount shown, paid and kept) and the welcome-back reward on
// closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/quests/BigQuestCell.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using Gift = Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData;
using RewardItems = List<Ref<CM::RewardItem>>;
using VelmorFW::EventDriven::Bind;

// The reward lists a popup hands on, with their texts.
struct Presented {
  std::vector<std::pair<RewardItems, std::string>> lists;
  void WithContent(RewardItems rewards, Str content, bool, Str) { lists.emplace_back(rewards, content.ValueOr("")); }
  void X2(RewardItems rewards, bool, bool, Str note) { lists.emplace_back(rewards, note.ValueOr("")); }
};

class DailyGift : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCall::ResetForTests();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }
  void TearDown() override {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
  }

  Ref<C_LPopupDailyGift> Open() {
    d.Command("ShowDailyGift");
    d.Settle();
    Ref<E_LPopupDailyGift> e = d.Layer<E_LPopupDailyGift>();
    EXPECT_TRUE(e && e->C_LPopupDailyGift);
    return e ? e->C_LPopupDailyGift : Ref<C_LPopupDailyGift>();
  }
  // Draws the week of this state.
  static void Draw(const Ref<C_LPopupDailyGift>& p, int32_t current, bool claim) {
    p->GetDailyGiftResponseData = New<Gift>(current, 0, claim);
    for (const Ref<BigQuestScrollViewCell>& c : *p->bigQuestScrollViews) {
      if (c && c->TomorrowObj) c->TomorrowObj->SetActive(false);
      if (c) c->dayText[0]->SetText(Str(""));
    }
    p->ShowDailyGift();
  }
  static bool On(const Ref<GameObject>& g) { return g && g->ActiveSelf(); }

  MenuDriver d{Packaged()};
};

// The week shown for a gift day: seven cells labelled with the day numbers, today's claimable
// (by its own path) unless claimed, the days before it done, and the day after it marked for
// tomorrow.
TEST_F(DailyGift, TheWeekOfAGiftDay) {
  struct Case {
    int32_t current;
    bool claim;
    int32_t firstLabel, todayCell;
  };
  const Case cases[] = {{0, false, 1, 0}, {6, true, 1, 6}, {30, false, 29, 2}, {27, false, 22, 6}, {21, false, 22, 0}};
  Ref<C_LPopupDailyGift> p = Open();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->bigQuestScrollViews->size(), 7u) << "six ordinary day cells ahead of the seventh";
  for (const Case& c : cases) {
    SCOPED_TRACE("Current " + std::to_string(c.current));
    Draw(p, c.current, c.claim);
    for (int b = 0; b < 7; ++b) {
      const Ref<BigQuestScrollViewCell>& cell = (*p->bigQuestScrollViews)[b];
      SCOPED_TRACE("cell " + std::to_string(b));
      // A day without a configured reward is left as it was, label and all.
      const int32_t index = C_LPopupDailyGift::GetCurrent(c.current) / 7 * 7 + b;
      bool pass = false;
      auto rewards = b < c.todayCell || (b == c.todayCell && c.claim)
                         ? ConfigDataHelper::GetDailyGiftAlreadyClaimRewardByIndex(index, false)
                         : ConfigDataHelper::GetDailyGiftRewardByIndex(index, 0, pass);
      const bool rewarded = rewards && !rewards->empty() && rewards->front();
      EXPECT_EQ(cell->dayText[0]->GetText().ValueOr(""),
                rewarded ? UITextContent::GetDay(c.firstLabel + b).ValueOr("") : "");
      const bool today = b == c.todayCell;
      EXPECT_EQ(On(cell->ClaimBtn->GetGameObject()), today && !c.claim);
      // Each day's claim has a path of its own, as a player's press finds it.
      const std::string day = b < 6 ? "dailyGiftGrid/Day" + std::to_string(b + 1) : "Day7";
      EXPECT_EQ(d.Visible("layer:E_LPopupDailyGift_New/Box/" + day + "/ClaimBtn"), today && !c.claim);
      EXPECT_EQ(On(cell->DoneObj), b < c.todayCell || (today && c.claim));
      EXPECT_EQ(On(cell->TomorrowObj), b == c.todayCell + 1);
      EXPECT_EQ(cell->questPlayer->ID, C_LPopupDailyGift::GetCurrent(c.current) / 7 * 7 + b);
    }
  }
  EXPECT_EQ(p->canvasObj->Alpha(), 1.0f);
}

// The popup's character is rendered into a picture of the shape of the display the menus are laid
// out on (here a 4:3 tablet's), 1920 wide, and let go with the popup; 0.3 s after it opens the day
// cells' effects are drawn over its canvas.
TEST_F(DailyGift, TheCharacterPictureAndTheDayEffectsStandOverThePopup) {
  UiDisplay::SetSize({1440, 1080});
  Ref<C_LPopupDailyGift> p = Open();
  ASSERT_TRUE(p && p->npcRenImg && p->cameraRend);
  std::shared_ptr<RenderTexture> picture = p->rendText;
  ASSERT_TRUE(picture && picture->IsCreated());
  EXPECT_EQ(picture->Width(), 1920);
  EXPECT_EQ(picture->Height(), 1440);
  EXPECT_EQ(p->cameraRend->TargetTexture(), picture);
  ASSERT_TRUE(p->npcRenImg->texture);
  EXPECT_EQ(p->npcRenImg->texture->width, picture->Width());
  EXPECT_EQ(RectTransform::Of(p->npcRenImg->GetTransform().Get())->SizeDelta().y,
            static_cast<float>(picture->Height()));

  d.Advance(0.4f);
  const int order = p->GetGameObject()->GetComponent<Canvas>()->SortingOrder();
  ASSERT_EQ(p->bigQuestScrollViews->size(), 7u);
  for (const Ref<BigQuestScrollViewCell>& cell : *p->bigQuestScrollViews) {
    ASSERT_FALSE(cell->ParticleS.empty());
    for (const Ref<Renderer>& effect : cell->ParticleS) EXPECT_EQ(effect->SortingOrder(), order + 1);
  }
  d.Command("HideDailyGift");
  d.Settle();
  EXPECT_FALSE(picture->IsCreated()) << "released with the popup";
}

// A video day asks for the video before its claim up to day index 21; from then on the claim is
// sent at once. Without a loaded video the player is told and nothing is claimed.
TEST_F(DailyGift, VideoDaysAskForTheVideoFirst) {
  Ref<C_LPopupDailyGift> p = Open();
  ASSERT_TRUE(p);
  for (int32_t current : {27, 21}) {
    SCOPED_TRACE(current);
    Draw(p, current, false);
    Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
    Recording claims(Message(SetOf(d.Router().SocketI), "ClaimDailyGift"));
    const Ref<BigQuestScrollViewCell>& today = (*p->bigQuestScrollViews)[current == 21 ? 0 : 6];
    today->watchAd = true;
    ASSERT_TRUE(today->ClaimBtn->Press());
    d.Advance(0.2f);
    EXPECT_EQ(claims.Calls().size(), current == 21 ? 0u : 1u);
    EXPECT_EQ(ok.Calls().size(), current == 21 ? 1u : 0u);
  }
}

TEST_F(DailyGift, TheRewardListsAndTheAdLogTypes) {
  auto item = [](Korvane::ConfigData::Enums::RewardType type, int32_t id) {
    return New<CM::RewardItem>(type, id, 1, 1);
  };
  using RT = Korvane::ConfigData::Enums::RewardType;
  auto list = [](std::initializer_list<Ref<CM::RewardItem>> l) {
    C_LPopupDailyGift::Rewards out = NewList<Ref<CM::RewardItem>>();
    for (const auto& i : l) out->push_back(i);
    return out;
  };
  EXPECT_TRUE(
      C_LPopupDailyGift::GetX2Reward(list({item(RT::Currency, 2), item(RT::Ticket, 1), item(RT::Material, 3)})));
  EXPECT_FALSE(C_LPopupDailyGift::GetX2Reward(list({item(RT::Currency, 2), item(RT::Currency, 1)})));
  EXPECT_FALSE(C_LPopupDailyGift::GetX2Reward(list({item(RT::Weapon, 1)})));
  for (auto [day, type] : {std::pair{0, 29}, {7, 29}, {8, 30}, {14, 30}, {15, 31}, {21, 31}})
    EXPECT_EQ(C_LPopupDailyGift::GetAdType(day), type) << day;
  for (auto [current, index] : {std::pair{0, 0}, {27, 27}, {28, 14}, {30, 16}, {34, 20}, {35, 14}})
    EXPECT_EQ(C_LPopupDailyGift::GetCurrent(current), index) << current;
}

// Closing with a welcome-back reward pending: at account level 1 nothing is shown and it stays
// pending; at level 2 it is shown once with the server's quantities (the configuration keeps its
// own) and cleared; a reward list the configuration lacks is kept pending, and the popup closes.
TEST_F(DailyGift, TheWelcomeBackRewardOnClosing) {
  Ref<CM::NotificationConfig> notices = ConfigDataHelper::GetNotificationConfig();
  ASSERT_TRUE(notices && notices->Rewards);
  int32_t index = -1;
  for (auto entry : *notices->Rewards) {
    index = entry.Key;
    break;
  }
  ASSERT_GE(index, 0) << "the packaged data has a welcome-back reward";
  const List<Ref<CM::RewardItem>> configured = notices->Rewards->Get(index);
  ASSERT_TRUE(configured && !configured->empty());
  const int32_t configuredQuantity = configured->front()->Quantity;
  struct Case {
    int32_t level, index;
    bool shown;
  };
  for (const Case& c : {Case{1, index, false}, Case{2, -12345, false}, Case{2, index, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " index " + std::to_string(c.index));
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Ref<C_LPopupDailyGift> p = Open();
    ASSERT_TRUE(p);
    Config::PlayerData->AccountLevel = c.level;
    auto state = New<Gift>(0, 0, true);
    state->Index = c.index;
    state->QuantityReward = NewList<int32_t>();
    state->QuantityReward->push_back(configuredQuantity + 77);
    p->GetDailyGiftResponseData = state;
    auto shown = std::make_shared<Presented>();
    p->SocketO->ShowPopupRewardWithContent->AddListener(Bind<&Presented::WithContent>(shown));
    ASSERT_TRUE(p->hideBtn->Press());
    d.engine().Step();
    EXPECT_FALSE(d.Layer<E_LPopupDailyGift>()) << "the popup closes in every case";
    ASSERT_EQ(shown->lists.size(), c.shown ? 1u : 0u);
    EXPECT_EQ(state->QuantityReward == nullptr, c.shown);
    if (c.shown) {
      ASSERT_TRUE(shown->lists[0].first && !shown->lists[0].first->empty());
      EXPECT_EQ(shown->lists[0].first->front()->Quantity, configuredQuantity + 77);
      EXPECT_EQ(shown->lists[0].second, PopupContent::reward_come_back().ValueOr(""));
    }
    EXPECT_EQ(configured->front()->Quantity, configuredQuantity);
  }
}

// Today's claim at the game server: one request however often it is tapped, the reward popup
// shows the server's quantities and the configured day keeps its own; an answer "already
// claimed" closes the popup without a reward.
class DailyGiftClaim : public DailyGift, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DailyGift::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    const int code = GetParam();
    server.On("/api/gift/ClaimDailyGift21/", [code](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":)" + std::to_string(code) +
                                     R"(,"Message":null,"Data":{"QuantityReward":[4321],"Pass":true}})"),
                      "application/octet-stream");
    });
  }
  size_t Claims() {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == "/api/gift/ClaimDailyGift21/";
    return n;
  }
  services_test::LoopbackServer server;
};

TEST_P(DailyGiftClaim, TodaysClaimAtTheServer) {
  Ref<C_LPopupDailyGift> p = Open();
  ASSERT_TRUE(p);
  // A day whose first reward is not gear, so the reward popup presents it.
  int32_t day = -1;
  for (int32_t i = 0; i < 7 && day < 0; ++i) {
    bool pass = false;
    auto rewards = ConfigDataHelper::GetDailyGiftRewardByIndex(i, 0, pass);
    if (rewards && !rewards->empty() &&
        rewards->front()->RewardType != Korvane::ConfigData::Enums::RewardType::Weapon &&
        rewards->front()->RewardType != Korvane::ConfigData::Enums::RewardType::Turret)
      day = i;
  }
  ASSERT_GE(day, 0);
  bool pass = false;
  const List<Ref<CM::RewardItem>> configured = ConfigDataHelper::GetDailyGiftRewardByIndex(day, 0, pass);
  const int32_t configuredQuantity = configured->front()->Quantity;
  Draw(p, day, false);
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetServerOverride(server.Url("/"));
  auto reward = std::make_shared<Presented>();
  p->SocketO->ShowPopupRewardX2->AddListener(Bind<&Presented::X2>(reward));
  const Ref<BigQuestScrollViewCell>& today = (*p->bigQuestScrollViews)[day];
  today->watchAd = false;
  ASSERT_TRUE(today->ClaimBtn->Press());
  // A second tap while the claim waits sends nothing (an answer "already claimed" may have closed
  // the popup by now).
  if (d.Layer<E_LPopupDailyGift>()) p->HandleClaimDailyGiftQuest(day, 0, false, false);
  d.Settle();
  EXPECT_EQ(Claims(), 1u);
  if (d.Layer<E_LPopupDailyGift>()) {
    EXPECT_FALSE(p->ClaimInFlight());
  }
  if (GetParam() == 618) {
    EXPECT_FALSE(d.Layer<E_LPopupDailyGift>());
    EXPECT_TRUE(reward->lists.empty());
  } else {
    ASSERT_EQ(reward->lists.size(), 1u);
    ASSERT_TRUE(reward->lists[0].first && !reward->lists[0].first->empty());
    EXPECT_EQ(reward->lists[0].first->front()->Quantity, 4321);
    EXPECT_EQ(reward->lists[0].second, PopupContent::reward_daily_gift().ValueOr(""));
  }
  EXPECT_EQ(configured->front()->Quantity, configuredQuantity) << "the configuration keeps its own quantities";
}

INSTANTIATE_TEST_SUITE_P(Answer, DailyGiftClaim, ::testing::Values(200, 618));

// Offline, the day's cell, the reward popup of its claim, the cash credited and the claimed day
// all give one amount: the day's offline gift, or, when that gift is a weapon the account already
// owns, the day's backup gift. No day says that the connection is lost.
class OfflineDailyGift : public DailyGift, public ::testing::WithParamInterface<bool> {};

TEST_P(OfflineDailyGift, TheDayShowsPaysAndKeepsOneGift) {
  const bool ownedWeapon = GetParam();
  Ref<CM::DailyGiftConfig> gifts = ConfigDataHelper::GetGameConfig()->DailyGiftConfig;
  ASSERT_TRUE(gifts && gifts->OfflineRewards && gifts->BackupRewards && gifts->Rewards);
  if (ownedWeapon) {
    int32_t owned = -1;
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetGameConfig()->Weapons)
      if (owned < 0 && w && ConfigDataHelper::CheckExistWeapon(w->Id)) owned = w->Id;
    ASSERT_GE(owned, 0) << "a new account owns a weapon";
    RewardItems weapon = NewList<Ref<CM::RewardItem>>();
    weapon->push_back(New<CM::RewardItem>(Korvane::ConfigData::Enums::RewardType::Weapon, owned, 1, 1));
    gifts->OfflineRewards->Set(0, weapon);
  }
  const Ref<CM::RewardItem> paid = (ownedWeapon ? gifts->BackupRewards : gifts->OfflineRewards)->Get(0)->front();
  ASSERT_EQ(paid->RewardType, Korvane::ConfigData::Enums::RewardType::Currency);
  ASSERT_EQ(paid->ItemId, 2) << "the packaged first day pays cash";
  ASSERT_NE(paid->Quantity, gifts->Rewards->Get(0)->front()->Quantity) << "the online gift differs";
  const std::string amount = std::to_string(paid->Quantity);
  auto cash = [] { return C_DataManager::GetAccountData()->AccountInfo->Cash; };
  auto offlineCash = [] { return C_LocalDatabaseManager::NeedAccount()->AccountInfo->Cash; };
  const int64_t before = cash(), offlineBefore = offlineCash();

  Ref<C_LPopupDailyGift> p = Open();
  ASSERT_TRUE(p && p->isLocal);
  const Ref<BigQuestScrollViewCell> today = (*p->bigQuestScrollViews)[0];
  auto shown = [&] { return today->currencyReward->QuanlityTxt->GetText().ValueOr(""); };
  EXPECT_EQ(shown(), amount);
  for (const Ref<BigQuestScrollViewCell>& cell : *p->bigQuestScrollViews)
    EXPECT_FALSE(cell->networkErrorTxt->GetGameObject()->ActiveInHierarchy()) << "offline, not out of reach";

  auto reward = std::make_shared<Presented>();
  p->SocketO->ShowPopupRewardX2->AddListener(Bind<&Presented::X2>(reward));
  today->watchAd = false;
  ASSERT_TRUE(d.Press("layer:E_LPopupDailyGift_New/Box/dailyGiftGrid/Day1/ClaimBtn"));
  d.Settle();
  ASSERT_EQ(reward->lists.size(), 1u);
  EXPECT_EQ(reward->lists[0].first->front()->Quantity, paid->Quantity);
  EXPECT_EQ(reward->lists[0].first->front()->RewardType, paid->RewardType);
  EXPECT_EQ(offlineCash(), offlineBefore + paid->Quantity) << "the offline database pays it";
  ASSERT_EQ(d.Top(), "E_LPopupReward");
  ASSERT_TRUE(d.Press("layer:E_LPopupReward/btn_Ok2"));
  d.Settle();
  EXPECT_EQ(cash(), before + paid->Quantity) << "the menus' account takes it once";
  EXPECT_EQ(offlineCash(), offlineBefore + paid->Quantity);
  EXPECT_TRUE(On(today->DoneObj));
  EXPECT_EQ(shown(), amount) << "the claimed day shows what it paid";
}

INSTANTIATE_TEST_SUITE_P(Gift, OfflineDailyGift, ::testing::Values(false, true), [](const auto& info) {
  return std::string(info.param ? "OwnedWeaponPaysTheBackup" : "Offline");
});

}  // namespace
}  // namespace ui_test
