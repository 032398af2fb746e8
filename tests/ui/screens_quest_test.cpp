// The quest screen through the router on the booted menus: its four tabs, the order of its
// lists, 200 quests in the recycling list, and a claim at a loopback server (one request however
// often it is tapped, the reward dialog with the server's quantities, the configuration untouched).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Ui.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/Quest.h"
#include "ui/screens/QuestCells.h"
#include "ui/shell/ServerCall.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using QuestRef = Ref<CM::QuestPlayer>;
using VelmorFW::EventDriven::Bind;

struct Presented {
  std::vector<List<Ref<CM::RewardItem>>> lists;
  void On(List<Ref<CM::RewardItem>> rewards, bool) { lists.push_back(rewards); }
};

// A main quest of the configuration whose attribute has a difficulty (so it is a main, not a sub,
// quest) and a first reward.
struct MainQuestOf {
  int32_t id = -1, info = 0, attribute = 0;
};
MainQuestOf FindMainQuest() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->MainQuests || !config->QuestInfos || !config->MainQuestAttributes) return {};
  MainQuestOf found;
  for (const Ref<CM::Quest>& q : *config->MainQuests)
    if (q && found.id < 0) found.id = q->Id;
  for (const Ref<CM::QuestInfo>& info : *config->QuestInfos)
    if (info && found.info == 0) found.info = info->Id;
  for (const Ref<CM::QuestAttribute>& a : *config->MainQuestAttributes)
    if (a && found.attribute == 0 && a->Difficulty > 0 && a->Rewards && !a->Rewards->empty() && a->Parameters &&
        !a->Parameters->empty())
      found.attribute = a->Id;
  if (found.info == 0 || found.attribute == 0) return {};
  return found;
}

QuestRef Quest(int32_t attribute, int32_t progress, bool done) {
  return New<CM::QuestPlayer>(1, 1, attribute, progress, done, false, false);
}

class QuestScreen : public ::testing::Test {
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
  Ref<C_LQuest> Open() {
    d.Command("ShowQuest");
    d.Settle();
    Ref<E_LQuest> e = d.Layer<E_LQuest>();
    EXPECT_TRUE(e && e->C_LQuest);
    return e ? e->C_LQuest : Ref<C_LQuest>();
  }
  // The screen's main list as the data manager would announce it.
  void Announce(const Ref<C_LQuest>& screen, std::vector<QuestRef> quests) {
    auto list = NewList<QuestRef>();
    for (const QuestRef& q : quests) list->push_back(q);
    auto answer = New<Korvane::API::SharedData::Models::Core::HttpResponse<Ref<RS::GetQuestsResponseData>>>();
    answer->Data = New<RS::GetQuestsResponseData>(list);
    screen->OnPlayerQuestChange(answer);
    d.engine().Step();
    d.engine().Step();
  }

  MenuDriver d{Packaged()};
};

// Each tab shows its panel alone; the tabs are one radio group.
TEST_F(QuestScreen, FourTabsInOneRadioGroup) {
  Ref<C_LQuest> q = Open();
  ASSERT_TRUE(q);
  struct Tab {
    const char* path;
    Ref<Toggle> toggle;
    Ref<GameObject> panel;
  };
  const std::vector<Tab> tabs = {{"Tabs/mainQuestToggle", q->mainQuestToggle, q->mainQuestPnl},
                                 {"Tabs/subQuestToggle", q->subQuestToggle, q->subQuestPnl},
                                 {"Tabs/dailyQuestToggle", q->dailyQuestToggle, q->dailyQuestPnl},
                                 {"Tabs/levelRewardToggle", q->levelRewardToggle, q->levelRewardPnl}};
  EXPECT_TRUE(q->mainQuestPnl->ActiveSelf());
  for (size_t pick : {2u, 1u, 3u, 0u}) {
    SCOPED_TRACE(tabs[pick].path);
    ASSERT_TRUE(d.Press(tabs[pick].path));
    d.engine().Step();
    for (size_t i = 0; i < tabs.size(); ++i) {
      EXPECT_EQ(tabs[i].toggle->IsOn(), i == pick);
      EXPECT_EQ(tabs[i].panel->ActiveSelf(), i == pick);
    }
  }
}

TEST_F(QuestScreen, ListsAreSortedFinishedFirst) {
  std::vector<QuestRef> main = {Quest(5, 3, false), Quest(2, 3, false), Quest(7, 9, false), Quest(1, 0, true),
                                Quest(4, 0, true)};
  C_LQuest::SortMain(main);
  std::vector<int32_t> order;
  for (const QuestRef& q : main) order.push_back(q->QuestAttributeID);
  EXPECT_EQ(order, (std::vector<int32_t>{4, 1, 7, 2, 5}));
}

// 200 quests: the list keeps them all with a small pool of cells, shows them in order, and a
// step of its viewport shows the next records.
TEST_F(QuestScreen, TwoHundredQuestsInTheRecyclingList) {
  const MainQuestOf found = FindMainQuest();
  ASSERT_GE(found.id, 0) << "the packaged data has main quests";
  Ref<C_LQuest> q = Open();
  ASSERT_TRUE(q);
  std::vector<QuestRef> quests;
  for (int i = 0; i < 200; ++i)
    quests.push_back(New<CM::QuestPlayer>(found.id, found.info, found.attribute, 199 - i, false, false, false));
  Announce(q, quests);
  MainQuestScrollView& list = *q->mainQuestScrollView;
  ASSERT_EQ(list.Items().size(), 200u);
  EXPECT_LE(list.PoolSize(), list.MaxPoolSize());
  for (float at : {0.0f, 1.0f, 120.0f}) {
    list.UpdatePosition(at);
    std::vector<MainQuestScrollView::Cell*> shown = list.VisibleCells();
    ASSERT_FALSE(shown.empty());
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i]->Index(), shown[i - 1]->Index() + 1);
    EXPECT_LE(shown.front()->Index(), static_cast<int>(at));
    EXPECT_GE(shown.back()->Index(), static_cast<int>(at));
    // The higher progress first: record i has progress 199 - i.
    auto* cell = static_cast<MainQuestScrollViewCell*>(shown.back());
    ASSERT_TRUE(cell->currentItemData);
    EXPECT_EQ(cell->currentItemData->QuestPlayer->Progress, 199 - cell->Index());
  }
}

// A claim: two taps send one request; the reward dialog shows the server's quantity and the
// configured reward keeps its own.
TEST_F(QuestScreen, AClaimIsSentOnceAndShowsTheServersQuantities) {
  const MainQuestOf found = FindMainQuest();
  ASSERT_GE(found.id, 0);
  Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetMainQuestAttributeById(found.attribute);
  const int32_t configured = attribute->Rewards->front()->Quantity;
  services_test::LoopbackServer server;
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  server.On("/api/quest/ClaimRewardsMainQuest/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[4321]}})"),
                    "application/octet-stream");
  });
  Ref<C_LQuest> q = Open();
  ASSERT_TRUE(q);
  Announce(q, {New<CM::QuestPlayer>(found.id, found.info, found.attribute, 1000000, true, false, false)});
  std::vector<MainQuestScrollView::Cell*> shown = q->mainQuestScrollView->VisibleCells();
  ASSERT_EQ(shown.size(), 1u);
  auto* cell = static_cast<MainQuestScrollViewCell*>(shown[0]);
  ASSERT_TRUE(cell->isClaim);
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetServerOverride(server.Url("/"));
  auto reward = std::make_shared<Presented>();
  q->SocketO->ShowPopupReward->AddListener(Bind<&Presented::On>(reward));
  ASSERT_TRUE(cell->ClaimBtn->Press());
  cell->ClaimClicked();
  d.Settle();
  size_t claims = 0;
  for (const services_test::SeenRequest& r : server.Requests()) claims += r.path == "/api/quest/ClaimRewardsMainQuest/";
  EXPECT_EQ(claims, 1u);
  ASSERT_EQ(reward->lists.size(), 1u);
  ASSERT_TRUE(reward->lists[0] && !reward->lists[0]->empty());
  EXPECT_EQ(reward->lists[0]->front()->Quantity, 4321);
  EXPECT_EQ(attribute->Rewards->front()->Quantity, configured);
}

}  // namespace
}  // namespace ui_test
