// The quest screen through the router on the booted menus: its four tabs, the order of its
// lists, 200 quests in the recycling list, a claim at a loopback server (one request however
// often it is tapped, the reward dialog with the server's quantities, the configuration untouched),
// and the battle a quest cell's go button leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/Records.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/ScriptedBattle.h"
#include "ui/screens/quests/BigQuestCell.h"
#include "ui/screens/quests/Quest.h"
#include "ui/screens/quests/QuestCells.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using QuestRef = Ref<CM::QuestPlayer>;
using VelmorFW::EventDriven::Bind;

struct QuestPresented {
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

// The week's row: each day its day, its reward's amount and what that counts; the days before the
// account's day claimed, the account's day claimable once every daily quest is claimed.
TEST_F(QuestScreen, TheWeeksDaysShowTheirRewardsAndWhereTheWeekStands) {
  Ref<C_LQuest> q = Open();
  ASSERT_TRUE(q && q->Data && q->Data->AccountInfo);
  ASSERT_EQ(q->bigQuestScrollViews.size(), 7u);
  q->Data->AccountInfo->BigQuestCycleIndex = 2;
  q->Data->AccountInfo->GetBigQuest = false;
  for (bool claimed : {false, true}) {
    SCOPED_TRACE(claimed ? "the day's quests claimed" : "a daily quest open");
    QuestRef daily = Quest(1, 1, true);
    daily->AlreadyClaimRewards = claimed;
    auto answer = New<Korvane::API::SharedData::Models::Core::HttpResponse<Ref<RS::GetQuestsResponseData>>>();
    answer->Data = New<RS::GetQuestsResponseData>(NewList<QuestRef>({daily}));
    q->OnDailyQuestChange(answer);
    d.engine().Step();
    d.engine().Step();
    for (int32_t day = 0; day < 7; ++day) {
      SCOPED_TRACE(day);
      const Ref<BigQuestScrollViewCell>& cell = q->bigQuestScrollViews[static_cast<size_t>(day)];
      const Ref<CM::QuestReward> reward = ConfigDataHelper::GetBigQuestRewardByIndex(day, 0);
      ASSERT_TRUE(reward && reward->Rewards && !reward->Rewards->empty()) << "the packaged week has a reward a day";
      const Ref<CM::RewardItem>& first = reward->Rewards->front();
      EXPECT_EQ(cell->dayText.front()->GetText(), UITextContent::GetDay(day + 1));
      EXPECT_EQ(cell->RewardTxt->GetText(), Str(std::to_string(first->QuantityMin)));
      EXPECT_GT(first->QuantityMin, 0);
      EXPECT_EQ(cell->rewardNameTxt->GetText(), ConfigDataHelper::GetNameItemByRewardItem(first));
      EXPECT_FALSE(cell->rewardNameTxt->GetText().IsNullOrEmpty());
      EXPECT_EQ(cell->DoneObj->ActiveSelf(), day < 2);
      EXPECT_EQ(cell->ClaimBtn->GetGameObject()->ActiveSelf(), claimed && day == 2);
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

// The level tab glides its list to the account's level (record level - 1) in 0.4 s rather than
// jumping there; the level button glides it back after the list was moved away.
TEST_F(QuestScreen, TheLevelListScrollsToTheAccountsLevel) {
  Ref<C_LQuest> q = Open();
  ASSERT_TRUE(q && q->Data && q->Data->AccountInfo);
  const int32_t level = static_cast<int32_t>(ConfigDataHelper::GetLevelUpRewards()->size());
  ASSERT_GE(level, 2) << "the packaged data has level rewards to scroll through";
  const float target = static_cast<float>(level - 1);
  q->Data->AccountInfo->Level = level;
  ASSERT_TRUE(d.Press("layer:E_LQuest/Tabs/levelRewardToggle"));
  LevelRewardScrollView& list = *q->levelRewardScrollView;
  EXPECT_LT(list.CurrentPosition(), target) << "not there at once";
  d.Advance(0.2f);
  EXPECT_GT(list.CurrentPosition(), 0.0f);
  EXPECT_LT(list.CurrentPosition(), target);
  d.Advance(0.3f);
  EXPECT_FLOAT_EQ(list.CurrentPosition(), target);
  EXPECT_EQ(list.VisibleCells().front()->Index(), level - 1);
  list.UpdateSelection(0);
  d.Advance(0.5f);
  EXPECT_FLOAT_EQ(list.CurrentPosition(), 0.0f);
  q->ScrollToLevel();
  d.Advance(0.5f);
  EXPECT_FLOAT_EQ(list.CurrentPosition(), target);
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
  auto reward = std::make_shared<QuestPresented>();
  q->SocketO->ShowPopupReward->AddListener(Bind<&QuestPresented::On>(reward));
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

// A shown quest cell: the bar fills from empty a frame after its record, the cell fades and
// scales in over its scale-in time, and its scroll state is held at its place in the list.
TEST_F(QuestScreen, ACellFillsItsBarAndScalesIn) {
  const MainQuestOf found = FindMainQuest();
  ASSERT_GE(found.id, 0);
  Ref<C_LQuest> q = Open();
  ASSERT_TRUE(q);
  Announce(q, {New<CM::QuestPlayer>(found.id, found.info, found.attribute, 1, false, false, false)});
  std::vector<MainQuestScrollView::Cell*> shown = q->mainQuestScrollView->VisibleCells();
  ASSERT_EQ(shown.size(), 1u);
  auto* cell = static_cast<MainQuestScrollViewCell*>(shown[0]);
  ASSERT_TRUE(cell->ProgressBarImg && cell->CanvasGroup && cell->animator);
  EXPECT_FLOAT_EQ(cell->ProgressBarImg->FillAmount(), 1.0f);
  d.Advance(cell->timeScale + 0.1f);
  EXPECT_FLOAT_EQ(cell->CanvasGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(cell->CanvasGroup->GetTransform()->LocalScale().x, 1.0f);
  EXPECT_TRUE(cell->animator->GetCurrentAnimatorStateInfo(0).IsName("scroll"));
  EXPECT_FLOAT_EQ(cell->animator->Speed(), 0.0f);
  // The first reward's icon beside its amount: a ticket's, whose picture is packaged.
  Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetMainQuestAttributeById(found.attribute);
  struct RewardsBack {
    Ref<CM::QuestAttribute> attribute;
    List<Ref<CM::RewardItem>> rewards;
    ~RewardsBack() { attribute->Rewards = rewards; }
  } back{attribute, attribute->Rewards};
  attribute->Rewards =
      NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(Korvane::ConfigData::Enums::RewardType::Ticket, 1, 2, 2, 2)});
  const std::string picture = "Sprite/Ticket/Ticket1";
  if (!Resources::LoadSprite(picture))
    Resources::RegisterSprite(picture, std::make_shared<Sprite>(picture, nullptr, Rect(0, 0, 64, 64)));
  cell->UpdateContent(
      MainQuestCellDto(New<CM::QuestPlayer>(found.id, found.info, found.attribute, 2, false, false, false)));
  ASSERT_TRUE(cell->RewardIconImg && cell->RewardIconImg->sprite);
  EXPECT_EQ(cell->RewardIconImg->sprite->name, picture);

  // Another record empties the bar at once and fills it on the next frame; its button claims, in
  // the claim picture.
  Ref<Image> button = cell->ClaimBtn->GetComponent<Image>();
  cell->UpdateContent(
      MainQuestCellDto(New<CM::QuestPlayer>(found.id, found.info, found.attribute, 0, false, false, false)));
  ASSERT_FALSE(cell->isClaim);
  EXPECT_EQ(button->sprite, cell->SourceImages[0]);
  cell->UpdateContent(
      MainQuestCellDto(New<CM::QuestPlayer>(found.id, found.info, found.attribute, 1, true, false, false)));
  EXPECT_FLOAT_EQ(cell->ProgressBarImg->FillAmount(), 0.0f);
  d.engine().Step();
  EXPECT_FLOAT_EQ(cell->ProgressBarImg->FillAmount(), 1.0f);
  ASSERT_TRUE(cell->isClaim);
  EXPECT_EQ(button->sprite, cell->SourceImages[1]);
  EXPECT_EQ(cell->ClaimTxt->color, cell->ListColor[1]);
}

// What a quest cell's go button asks its list for: the dialog and the action it carries.
struct GoDialogs {
  std::vector<PopupConfirmEnum> kinds;
  std::vector<Action> actions;
  void On(PopupConfirmEnum kind, Action action) {
    kinds.push_back(kind);
    actions.push_back(std::move(action));
  }
};

// The go button of a quest that leads to a battle carries the battle's start in its dialog: a
// score quest the main-mode stage of its score, a rank quest a rank battle on the player's rank
// map, or on a random online map when none is kept or the choice is random. Another kind of quest
// carries none.
TEST_F(QuestScreen, TheGoButtonCarriesTheQuestsBattle) {
  using QuestType = Korvane::ConfigData::Enums::QuestType;
  using ModeType = Korvane::ConfigData::Enums::ModeType;
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  ASSERT_TRUE(config && config->BattleConfig && config->BattleConfig->PVEConfig &&
              config->BattleConfig->PVEConfig->ShoreHoldConfigs && config->MainQuests && config->QuestInfos &&
              config->MainQuestAttributes);
  Ref<CM::ModeShoreHoldConfig> stage;
  for (const Ref<CM::ModeShoreHoldConfig>& m : *config->BattleConfig->PVEConfig->ShoreHoldConfigs)
    if (!stage && m && m->FightConfig) stage = m;
  ASSERT_TRUE(stage) << "the packaged data has a main-mode stage";
  const int32_t score = stage->FightConfig->Score;
  // A reach-point quest with a score info and a rank info, added to the configuration booted here.
  config->MainQuests->push_back(New<CM::Quest>(900, QuestType::ReachPoint, nullptr, 1, 1, 99));
  for (int32_t info : {3, 2}) {
    Ref<CM::QuestInfo> i = New<CM::QuestInfo>(900 + info, info, Str("Quest"), nullptr, nullptr, nullptr);
    i->Description = Str("Reach {0}");
    config->QuestInfos->push_back(i);
  }
  auto parameters = NewList<int32_t>();
  parameters->push_back(score + 1);
  config->MainQuestAttributes->push_back(New<CM::QuestAttribute>(910, 1, 1, 1, parameters, nullptr, 0));
  auto battle = std::make_shared<ScriptedBattle>();
  IBattleClient::Install(battle);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  ASSERT_TRUE(player);
  player->ShoreHoldScore = score - 1;  // the score quest is not reached yet

  Ref<MainQuestScrollViewCell> cell = GameObject::Create("QuestCell")->AddComponent<MainQuestScrollViewCell>();
  MainQuestScrollViewContext context;
  GoDialogs dialogs;
  context.OnShowPopupConfirm = Bind<&GoDialogs::On>(&dialogs);
  cell->SetContext(&context);
  auto press = [&](int32_t id, int32_t info, int32_t attribute) -> Action {
    cell->UpdateContent(MainQuestCellDto(New<CM::QuestPlayer>(id, info, attribute, 0, false, false, false)));
    EXPECT_FALSE(cell->isClaim);
    cell->ClaimClicked();
    EXPECT_EQ(dialogs.kinds.size(), 1u);
    Action action = dialogs.actions.empty() ? Action() : dialogs.actions.back();
    dialogs = {};
    return action;
  };

  Action start = press(900, 903, 910);
  ASSERT_TRUE(start);
  start();
  EXPECT_EQ(battle->scores, std::vector<int32_t>{score});

  struct RankCase {
    bool random;
    const char* kept;
    const char* map;
  };
  for (const RankCase& c : {RankCase{true, "scene_Docks", "scene_Harbor"}, RankCase{false, "", "scene_Harbor"},
                            RankCase{false, "scene_Docks", "scene_Docks"}}) {
    SCOPED_TRACE(std::string(c.kept) + (c.random ? " random" : ""));
    player->IsRandomMap = c.random;
    player->PvpMapName = Str(c.kept);
    player->ModeType = ModeType::ShoreHold;
    Action rank = press(900, 902, 910);
    ASSERT_TRUE(rank);
    rank();
    EXPECT_EQ(player->ModeType, ModeType::RankShoreHoldSolo);
    EXPECT_EQ(player->MapName.ValueOr(""), c.map);
  }

  const MainQuestOf other = FindMainQuest();
  ASSERT_GE(other.id, 0);
  EXPECT_FALSE(press(other.id, other.info, other.attribute)) << "a quest of another kind";
  IBattleClient::Install(nullptr);
}

// A daily quest changed after its video: the new quest stands once in the old one's place, and a
// video watched while another screen that shows videos is open anywhere in the stack changes
// nothing.
TEST_F(QuestScreen, AChangedDailyQuestIsListedOnceAndOnlyForItsOwnVideo) {
  services_test::LoopbackServer server;
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  // The day's quests come from the server only: two of the configured daily kinds.
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  ASSERT_TRUE(config->DailyQuests && !config->DailyQuests->empty() && config->QuestInfos &&
              !config->QuestInfos->empty() && config->DailyQuestAttributes &&
              config->DailyQuestAttributes->size() >= 3);
  const int32_t quest = config->DailyQuests->front()->Id, info = config->QuestInfos->front()->Id;
  auto listed = NewList<QuestRef>();
  for (size_t i = 0; i < 2; ++i)
    listed->push_back(
        New<CM::QuestPlayer>(quest, info, (*config->DailyQuestAttributes)[i]->Id, 0, false, false, false));
  // The server sends the record's protobuf bytes in the envelope's data.
  nlohmann::json body = Korvane::API::SharedData::Models::Core::HttpRequest<Bytes>(
                            ConfigDataProtobufSerializer::Serialize(New<RS::GetQuestsResponseData>(listed)))
                            .ToJson();
  body["ReturnCode"] = 200;
  body["Message"] = nullptr;
  const std::string reply = Gzip::Compress(body.dump());
  server.On("/api/quest/GetDailyQuests/", [reply](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(reply, "application/octet-stream");
  });
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetServerOverride(server.Url("/"));
  // Set on the test's thread for each case, read on the server's.
  std::atomic<int32_t> newId = 0, newInfo = 0, newAttribute = 0;
  server.On("/api/quest/ChangeDailyQuest/", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(
        Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"ID":)" + std::to_string(newId) + R"(,"InfoID":)" +
                       std::to_string(newInfo) + R"(,"AttributeID":)" + std::to_string(newAttribute) + "}}"),
        "application/octet-stream");
  });
  struct Case {
    const char* name;
    std::vector<const char*> opened;  // after the quests, in order
    bool changed;
  };
  Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  ASSERT_TRUE(features);
  const bool dailyWas = features->UseDailyQuest;
  features->UseDailyQuest = true;
  const Case cases[] = {
      {"the change's own popup on top", {"ShowPopupChangeQuest"}, true},
      {"the energy popup under the change's popup", {"ShowEnergy", "ShowPopupChangeQuest"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.Settle();
    Ref<C_LQuest> q = Open();
    ASSERT_TRUE(q);
    d.Settle();
    ASSERT_TRUE(q->DailyQuest && q->DailyQuest->Quests && !q->DailyQuest->Quests->empty());
    const std::vector<QuestRef> before(q->DailyQuest->Quests->begin(), q->DailyQuest->Quests->end());
    const QuestRef old = before.front();
    newId = old->ID;
    newInfo = old->QuestInfoID;
    newAttribute = 0;
    for (const Ref<CM::QuestAttribute>& a : *ConfigDataHelper::data->DailyQuestAttributes) {
      const bool used = std::any_of(before.begin(), before.end(),
                                    [&](const QuestRef& x) { return a && x->QuestAttributeID == a->Id; });
      if (a && !used && newAttribute == 0) newAttribute = a->Id;
    }
    ASSERT_NE(newAttribute, 0);
    q->HandlChangeDailyQuest(old->ID, old->QuestInfoID, old->QuestAttributeID);
    for (const char* command : c.opened) {
      d.Command(command);
      d.Settle();
    }
    q->OnVideoRewarded();
    d.Settle();
    const auto count = [&](int32_t attribute) {
      return std::count_if(q->DailyQuest->Quests->begin(), q->DailyQuest->Quests->end(), [&](const QuestRef& x) {
        return x && x->ID == old->ID && x->QuestInfoID == old->QuestInfoID && x->QuestAttributeID == attribute;
      });
    };
    EXPECT_EQ(q->DailyQuest->Quests->size(), before.size());
    EXPECT_EQ(count(newAttribute), c.changed ? 1 : 0);
    EXPECT_EQ(count(old->QuestAttributeID), c.changed ? 0 : 1);
  }
  features->UseDailyQuest = dailyWas;
}

}  // namespace
}  // namespace ui_test
