// The daily quest popup through the router on the booted menus, its quests and claims answered by
// a loopback server: the four cells, the chest's count and the dot, the chest refused below three
// done quests, one claim however often it is tapped, the chest rewards as shown, and the popup
// closing when there are no quests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/Records.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Ui.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/quests/PopupDailyQuest.h"
#include "ui/screens/quests/QuestCells.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
namespace CE = services_detail::CE;
namespace RS = services_detail::RS;
namespace Core = Korvane::API::SharedData::Models::Core;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using VelmorFW::EventDriven::Bind;
using RewardItems = List<Ref<CM::RewardItem>>;

struct Seen {
  std::vector<RewardItems> rewards;
  std::vector<Str> oks;
  void Reward(RewardItems r, Str, bool, Str) { rewards.push_back(r); }
  void Ok(Str text) { oks.push_back(text); }
};

// A daily quest attribute of the configuration with a first reward.
int32_t DailyAttribute() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->DailyQuestAttributes) return 0;
  for (const Ref<CM::QuestAttribute>& a : *config->DailyQuestAttributes)
    if (a && a->Rewards && !a->Rewards->empty()) return a->Id;
  return 0;
}

C_LPopupDailyQuest::QuestsAnswer Quests(const std::vector<std::pair<bool, bool>>& doneClaimed) {
  auto list = NewList<Ref<CM::QuestPlayer>>();
  int32_t id = 1;
  for (const auto& [done, claimed] : doneClaimed)
    list->push_back(New<CM::QuestPlayer>(id++, 1, DailyAttribute(), 1, done, claimed, false));
  return New<Core::HttpResponse<Ref<RS::GetQuestsResponseData>>>(Code::OK, Str(""),
                                                                 New<RS::GetQuestsResponseData>(list));
}

// The daily quests as the server sends them: the record's protobuf bytes in the envelope's Data.
std::string QuestsReply(const C_LPopupDailyQuest::QuestsAnswer& quests) {
  nlohmann::json body = Core::HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(quests->Data)).ToJson();
  body["ReturnCode"] = 200;
  body["Message"] = nullptr;
  return Gzip::Compress(body.dump());
}

class DailyQuestPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCall::ResetForTests();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    // Built here and captured by value: the script runs on the server's threads.
    const std::string reply =
        QuestsReply(Quests({{true, false}, {true, false}, {false, false}, {true, true}, {false, false}}));
    server.On("/api/quest/GetDailyQuests/", [reply](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(reply, "application/octet-stream");
    });
  }
  void TearDown() override {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
  }
  void Online() {
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  Ref<C_LPopupDailyQuest> Open() {
    d.Command("ShowDailyQuest");
    d.Settle();
    Ref<E_LPopupDailyQuest> e = d.Layer<E_LPopupDailyQuest>();
    return e ? e->C_LPopupDailyQuest : Ref<C_LPopupDailyQuest>();
  }
  // The popup with an account that has not opened today's chest, and `quests` announced.
  void Announce(const Ref<C_LPopupDailyQuest>& p, const std::vector<std::pair<bool, bool>>& quests, bool opened) {
    p->Data = New<RS::GetAccountResponseData>();
    p->Data->AccountInfo = New<CM::AccountInfo>();
    p->Data->AccountInfo->GetBigQuest = opened;
    p->ApplyDailyQuest(Quests(quests));
  }
  size_t Requests(const std::string& path) {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == path;
    return n;
  }

  services_test::LoopbackServer server;
  MenuDriver d{Packaged()};
};

// Without daily quests (offline) the network-error dialog opens and the popup closes.
TEST_F(DailyQuestPopup, WithoutQuestsItClosesWithTheNetworkError) {
  d.Command("ShowDailyQuest");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPopupDailyQuest>());
  Ref<E_LPopupOk> ok = d.Layer<E_LPopupOk>();
  ASSERT_TRUE(ok);
}

// The first four quests fill the four cells, and the content becomes visible.
TEST_F(DailyQuestPopup, TheFourCellsShowTheFirstFourQuests) {
  ASSERT_NE(DailyAttribute(), 0) << "the packaged data has daily quests";
  Online();
  Ref<C_LPopupDailyQuest> p = Open();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->DailyQuestScrollViewCells.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    const auto& shown = p->DailyQuestScrollViewCells[static_cast<size_t>(i)]->currentItemData;
    ASSERT_TRUE(shown && shown->QuestPlayer);
    EXPECT_EQ(shown->QuestPlayer->ID, i + 1);
  }
  EXPECT_EQ(p->canvasGroupObj->Alpha(), 1.0f);
}

// The chest counts done and claimed quests; at three it can be opened and the dot is lit.
TEST_F(DailyQuestPopup, TheChestCountsDoneAndClaimedQuests) {
  struct Row {
    std::vector<std::pair<bool, bool>> quests;
    bool opened;
    const char* status;
    bool claimable, pressable, dot;
    const char* chestState;
  };
  // The rows run in order on one popup: the chest's state is what each row leaves it in.
  const std::vector<Row> rows = {
      {{{true, false}, {true, false}, {true, false}, {false, false}}, false, "3/3", true, true, true, "Unlocked"},
      {{{true, false}, {true, false}, {true, true}, {true, true}}, false, "4/3", true, true, true, "Unlocked"},
      {{{true, true}, {false, false}, {false, false}, {false, false}}, false, "1/3", false, false, false, "Locked"},
      {{{true, false}, {true, false}, {true, false}, {false, false}}, false, "3/3", true, true, true, "Unlocked"},
      {{{true, true}, {true, true}, {true, true}, {false, false}}, true, "3/3", true, false, false, "Locked"},
  };
  Online();
  Ref<C_LPopupDailyQuest> p = Open();
  ASSERT_TRUE(p);
  PlayerPrefs::SetString(C_LPopupDailyQuest::kLoginDateKey, C_LMainMenu::Today());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.status);
    Announce(p, row.quests, row.opened);
    const Ref<DailyQuestRewardScrollView>& chest = p->DailyQuestRewardScrollView;
    EXPECT_EQ(chest->StatusTxt->GetText().ValueOr(""), row.status);
    EXPECT_EQ(chest->Claimable, row.claimable);
    EXPECT_EQ(chest->ClaimBtn->interactable, row.pressable);
    EXPECT_EQ(p->DailyQuestNtfImg->ActiveSelf(), row.dot);
    d.Settle();
    EXPECT_TRUE(chest->chestAnimator->GetCurrentAnimatorStateInfo(0).IsName(row.chestState));
    EXPECT_EQ(chest->ClaimBtnIMG->sprite == chest->ClaimBtnIMGDone, !row.pressable)
        << "a chest that cannot be pressed shows its done image";
  }
}

// Below three done quests the chest shows its warning and sends nothing.
TEST_F(DailyQuestPopup, TheChestIsRefusedBelowThreeDoneQuests) {
  Online();
  Ref<C_LPopupDailyQuest> p = Open();
  ASSERT_TRUE(p);
  Announce(p, {{true, false}, {true, false}, {false, false}, {false, false}}, false);
  auto seen = std::make_shared<Seen>();
  p->SocketO->ShowPopupOk->AddListener(Bind<&Seen::Ok>(seen));
  p->HandleClaimBtnClicked();
  d.Settle();
  ASSERT_EQ(seen->oks.size(), 1u);
  EXPECT_EQ(seen->oks[0], PopupContent::ui_big_quest_warning());
  EXPECT_EQ(Requests("/api/quest/ClaimRewardsBigQuest/"), 0u);
}

// Two taps send one claim; the dialog shows the server's quantity, the configuration keeps its own.
TEST_F(DailyQuestPopup, AClaimIsSentOnceWithTheServersQuantities) {
  const int32_t attribute = DailyAttribute();
  ASSERT_NE(attribute, 0);
  Ref<CM::QuestAttribute> configured = ConfigDataHelper::GetDailyQuestAttributeById(attribute);
  const int32_t before = configured->Rewards->front()->Quantity;
  server.On("/api/quest/ClaimRewardsDailyQuest/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[4321]}})"),
                    "application/octet-stream");
  });
  Online();
  Ref<C_LPopupDailyQuest> p = Open();
  ASSERT_TRUE(p);
  auto seen = std::make_shared<Seen>();
  p->SocketO->ShowPopupRewardWithContentAndNote->AddListener(Bind<&Seen::Reward>(seen));
  p->HandleClaimDailyQuest(1, 1, attribute);
  p->HandleClaimDailyQuest(1, 1, attribute);
  d.Settle();
  EXPECT_EQ(Requests("/api/quest/ClaimRewardsDailyQuest/"), 1u);
  ASSERT_EQ(seen->rewards.size(), 1u);
  EXPECT_EQ(seen->rewards[0]->front()->Quantity, 4321);
  EXPECT_EQ(configured->Rewards->front()->Quantity, before);
}

// The chest's rewards as shown: a weapon below 1 is paid in cash, a level is kept, an empty item
// dropped.
TEST_F(DailyQuestPopup, ChestRewardsAreCleanedForTheDialog) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  Ref<CM::Weapon> weapon;
  for (const Ref<CM::Weapon>& w : *config->Weapons)
    if (w && w->CashPrice > 0 && !weapon) weapon = w;
  ASSERT_TRUE(weapon);
  RewardItems in = NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, 0, 0, 3),
                                                 New<CM::RewardItem>(CE::RewardType::Level, 0, 0, 0, 0),
                                                 New<CM::RewardItem>(CE::RewardType::Currency, 2, 0, 0, 0),
                                                 New<CM::RewardItem>(CE::RewardType::Weapon, weapon->Id, 0, 0, -2)});
  RewardItems out = C_LPopupDailyQuest::ValidateReward(in);
  ASSERT_EQ(out->size(), 3u);
  EXPECT_EQ((*out)[0]->Quantity, 3);
  EXPECT_EQ((*out)[1]->RewardType, CE::RewardType::Level);
  EXPECT_EQ((*out)[2]->RewardType, CE::RewardType::Currency);
  EXPECT_EQ((*out)[2]->Quantity, weapon->CashPrice * 2);
  EXPECT_NE((*out)[0].Get(), (*in)[0].Get()) << "copies, not the given records";
  EXPECT_FALSE(C_LPopupDailyQuest::ValidateReward(nullptr));
}

}  // namespace
}  // namespace ui_test
