// The campaign map's claims through the router and the data manager: node chests, the boss and
// all-stars rewards and the downloaded map's gold, against a loopback game server and offline
// against the on-device database. A paid claim shows copies of the configured rewards; a claim that
// does not pay gives its button back; a double press sends one claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Layout.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using ModeType = Korvane::ConfigData::Enums::ModeType;
using nlohmann::json;
using VelmorFW::EventDriven::Bind;

// What the map handed the reward popups and announced as claimed.
struct Paid {
  std::vector<ChestReward> chests;
  std::vector<std::pair<List<Ref<CM::RewardItem>>, bool>> rewards;
  std::vector<int32_t> done;
  void Chest(Ref<ChestReward> r) { chests.push_back(*r); }
  void Reward(List<Ref<CM::RewardItem>> list, bool local) { rewards.emplace_back(list, local); }
  void Done(int32_t id) { done.push_back(id); }
};

class Claims : public ::testing::Test {
 public:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    ServerCall::ResetForTests();
    // Episode 0 done with all its stars and its boss beaten; nothing claimed yet.
    auto record = d.Router().SocketI->GetShoreholdProcess->Call();
    ASSERT_TRUE(record && record->Data);
    progress = record->Data;
    progress->Star = NewMap<int32_t, int32_t>();
    for (int32_t id = 1; id <= 9; ++id) progress->Star->Set(id, 3);
    progress->Star->Set(1000, 2);
    progress->ClaimShoreholdId = NewMap<int32_t, bool>();
    progress->ClaimBoss = NewMap<int32_t, bool>();
    progress->ClaimStar = NewMap<int32_t, bool>();
    progress->ClaimDownload = NewMap<int32_t, int32_t>();
    auto account = d.Router().SocketI->GetAccount->Call();
    ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
    account->Data->AccountInfo->Progress = NewMap<int32_t, int32_t>();
    account->Data->AccountInfo->Progress->Set(0, 9);
    account->Data->AccountInfo->ShoreHoldScore = 1;
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    player->ShoreHoldScore = 1;
    player->AccountLevel = 20;
    player->ModeIndex = 0;
    player->ModeType = ModeType::ShoreHold;
    player->LastStep = true;
    // The downloaded map's gold of episode 0, as the packaged table gives it (a test may take it away).
    downloadGold = ConfigDataHelper::GetShoreholdClaimDownloadById(0, true)->front();
    ASSERT_EQ(downloadGold->QuantityMin, 300);
  }
  void TearDown() override {
    if (downloadGold) downloadGold->QuantityMin = downloadGold->QuantityMax = downloadGold->Quantity = 300;
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
  }

  void Open() {
    d.Command("ShowCampaign");
    d.Advance(0.3f);
    Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
    ASSERT_TRUE(layer && layer->C_LShoreHold);
    map = layer->C_LShoreHold;
    panel = map->RewardPanels().at(0);
    map->SocketO->ShowPopupChestReward->AddListener(Bind<&Paid::Chest>(&paid));
    map->SocketO->ShowPopupReward->AddListener(Bind<&Paid::Reward>(&paid));
    map->SocketO->OnShoreholdClaimDone->AddListener(Bind<&Paid::Done>(&paid));
  }

  void Online() {
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  void Answer(const std::string& path, std::string envelope) {
    server.On(path, [envelope](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(envelope), "application/octet-stream");
    });
  }
  std::vector<services_test::SeenRequest> Sent(const std::string& path) {
    std::vector<services_test::SeenRequest> seen;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path == path) seen.push_back(r);
    return seen;
  }
  // Presses a button where it is now: an open episode keeps its reward buttons on the cell while
  // the rest of its reward panel goes to the shared list, and a closed one has them on the panel.
  bool PressOnMap(const Ref<Button>& button) {
    std::string path;
    for (Transform* t = button->GetTransform().Get(); t && !t->GetGameObject()->GetComponent<E_LCampaign>();
         t = t->ParentPtr())
      path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
    return d.Press("layer:E_LCampaign/" + path);
  }
  bool PressClaim() { return PressOnMap(panel->rewardButton); }
  bool ClaimShown() { return panel->rewardButton->GetGameObject()->ActiveInHierarchy(); }

  // Before the menus, which may still announce while they go.
  Paid paid;
  MenuDriver d{Packaged()};
  services_test::LoopbackServer server;
  Ref<RS::GetShoreholdProcessResponseData> progress;
  Ref<CM::RewardItem> downloadGold;
  Ref<C_LShoreHold> map;
  Ref<LCampaign::MapRewardPanel> panel;
};

// The four claims answered 200 by the server: the popup each pays through, the server's
// quantities over copies of the configured list (or the server's own items), the claim marked in
// the progress record, and the configured rewards left as they were.
TEST_F(Claims, APaidClaimShowsCopiesOfItsRewardsAndMarksTheRecord) {
  Online();
  Open();
  const int32_t zdQuantity = ConfigDataHelper::GetShoreholdClaimZDIdById(1, false)->front()->Quantity;
  const int32_t bossQuantity = ConfigDataHelper::GetShoreholdClaimBossById(0, false)->front()->Quantity;
  Ref<CM::BattleChestItem> chest =
      ConfigDataHelper::GetBattleChestItemById(ConfigDataHelper::GetChestIdClaimReward369(1));
  ASSERT_TRUE(chest);
  struct Case {
    const char* name;
    std::string path;
    std::string data;
    void (*press)(Claims&);
    int32_t mapId, type;
    bool chestPopup;
    int32_t itemId, quantity;
    std::string model;
  };
  const Case cases[] = {
      {"node chest", "/api/shorehold/ShoreholdClaimId/", R"({"QuantityReward":[4]})",
       [](Claims& t) { EXPECT_TRUE(t.map->GetShoreholdClaimId(1)); }, 1, 0, true, 2, 4, chest->Model.ValueOr("")},
      {"boss", "/api/shorehold/ShoreholdClaimBoss/", R"({"QuantityReward":[2]})",
       [](Claims& t) { EXPECT_TRUE(t.PressClaim()); }, 0, 0, true, 1, 2, "LegendaryChest"},
      // With the boss paid, the same button now claims all the episode's stars.
      {"all stars", "/api/shorehold/ShoreholdClaimStar/",
       R"({"RewardItems":[{"RewardType":4,"ItemId":7,"Quantity":9}]})", [](Claims& t) { EXPECT_TRUE(t.PressClaim()); },
       0, 0, true, 7, 9, "LegendaryChest"},
      {"download gold", "/api/shorehold/ShoreholdClaimDownload/", R"({"QuantityReward":[450]})",
       [](Claims& t) { t.map->GetShoreholdClaimDownload(0, 2); }, 0, 2, false, 2, 450, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paid = Paid{};
    Answer(c.path, R"({"ReturnCode":200,"Message":null,"Data":)" + c.data + "}");
    c.press(*this);
    d.Settle();
    const auto sent = Sent(c.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::parse(sent[0].body)["Data"]["MapId"], c.mapId);
    EXPECT_EQ(json::parse(sent[0].body)["Data"]["Type"], c.type);
    const List<Ref<CM::RewardItem>> shown = c.chestPopup ? (paid.chests.size() == 1 ? paid.chests[0].rewards : nullptr)
                                                         : (paid.rewards.size() == 1 ? paid.rewards[0].first : nullptr);
    ASSERT_TRUE(shown && shown->size() == 1);
    EXPECT_EQ(shown->front()->ItemId, c.itemId);
    EXPECT_EQ(shown->front()->Quantity, c.quantity);
    if (c.chestPopup) {
      EXPECT_EQ(paid.chests[0].chestModel.ValueOr(""), c.model);
      EXPECT_FALSE(paid.chests[0].isLocal);
      EXPECT_EQ(d.Top(), "E_LPopupChestReward_New");
      d.Command("HidePopupChestReward");
    } else {
      EXPECT_EQ(d.Top(), "E_LPopupReward");
      d.Command("HidePopupReward");
    }
    EXPECT_EQ(paid.done, std::vector<int32_t>{c.mapId});
    d.Settle();
  }
  EXPECT_TRUE(C_DataManager::GetClaimBossReward(0));
  EXPECT_TRUE(C_DataManager::GetClaimStarReward(0));
  EXPECT_TRUE(progress->ClaimShoreholdId->Get(1));
  EXPECT_FALSE(C_DataManager::GetActiveClaimDownloadMapReward(0));
  // Both rewards taken: the button is gone.
  EXPECT_FALSE(ClaimShown());
  EXPECT_EQ(ConfigDataHelper::GetShoreholdClaimZDIdById(1, false)->front()->Quantity, zdQuantity);
  EXPECT_EQ(ConfigDataHelper::GetShoreholdClaimBossById(0, false)->front()->Quantity, bossQuantity);
  EXPECT_EQ(downloadGold->Quantity, 300);
}

// A double press sends one claim; an answer that does not pay (an error code, the server out of
// reach) leaves the reward unclaimed and the button pressable again, and the next press pays.
TEST_F(Claims, AClaimThatDoesNotPayGivesTheButtonBackAndADoublePressSendsOne) {
  Online();
  Open();
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  const std::string path = "/api/shorehold/ShoreholdClaimBoss/";
  struct Case {
    const char* name;
    int code;
    std::string notice;
  };
  const Case refusals[] = {
      {"a refusal", 403, ""},
      {"the server out of reach", 641, PopupContent::code_PopupContent_NetworkError_new().ValueOr("")},
  };
  size_t sent = 0;
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.name);
    const size_t notices = ok.Calls().size();
    Answer(path, R"({"ReturnCode":)" + std::to_string(c.code) + R"(,"Message":null,"Data":null})");
    ASSERT_TRUE(ClaimShown());
    EXPECT_TRUE(PressClaim());
    EXPECT_TRUE(PressClaim());
    map->GetShoreholdClaimBoss(0);
    d.Settle();
    EXPECT_EQ(Sent(path).size(), ++sent);
    EXPECT_TRUE(paid.chests.empty());
    EXPECT_FALSE(C_DataManager::GetClaimBossReward(0));
    ASSERT_EQ(ok.Calls().size(), notices + 1);
    if (!c.notice.empty()) {
      EXPECT_EQ(ok.Calls().back()[0], c.notice);
    }
    EXPECT_TRUE(ClaimShown());
  }
  Answer(path, R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[1]}})");
  EXPECT_TRUE(PressClaim());
  d.Settle();
  EXPECT_EQ(Sent(path).size(), sent + 1);
  EXPECT_EQ(paid.chests.size(), 1u);
  EXPECT_TRUE(C_DataManager::GetClaimBossReward(0));
}

// More quantities than rewards: nothing is shown and nothing announced; fewer: the rest keep the
// configured quantities.
TEST_F(Claims, TheServersQuantitiesGoOverTheConfiguredListInOrder) {
  auto Items = [](std::vector<int32_t> q) {
    List<Ref<CM::RewardItem>> l = NewList<Ref<CM::RewardItem>>();
    for (int32_t v : q) l->push_back(New<CM::RewardItem>(CE::RewardType::Currency, 1, v, v, v));
    return l;
  };
  auto Data = [](std::vector<int32_t> q) {
    auto data = New<RS::ClaimRewardsResponseData>();
    data->QuantityReward = NewList<int32_t>();
    data->QuantityReward->assign(q.begin(), q.end());
    return data;
  };
  const List<Ref<CM::RewardItem>> configured = Items({10, 20, 30});
  auto shorter = C_LShoreHold::ClaimRewards(Data({5}), configured);
  ASSERT_TRUE(shorter);
  std::vector<int32_t> got;
  for (const auto& item : **shorter) got.push_back(item->Quantity);
  EXPECT_EQ(got, (std::vector<int32_t>{5, 20, 30}));
  EXPECT_EQ(configured->front()->Quantity, 10);
  EXPECT_FALSE(C_LShoreHold::ClaimRewards(Data({1, 2, 3, 4}), configured));

  Online();
  Open();
  Answer("/api/shorehold/ShoreholdClaimBoss/", R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[1,2]}})");
  EXPECT_TRUE(PressClaim());
  d.Settle();
  EXPECT_TRUE(paid.chests.empty());
  EXPECT_TRUE(paid.done.empty());
}

// Offline: the node chest and the all-stars reward need the network (a notice, nothing sent, the
// button back); the boss and download claims are answered by the device with the offline tables.
TEST_F(Claims, OfflineTheDeviceAnswersTheBossAndDownloadClaimsOnly) {
  Open();
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  const std::string offline = PopupContent::ui_main_menu_open_chest_offline().ValueOr("");
  EXPECT_FALSE(map->GetShoreholdClaimId(1));
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], offline);

  // The boss first, from the offline table.
  const Ref<CM::RewardItem> offlineBoss = ConfigDataHelper::GetShoreholdClaimBossById(0, true)->front();
  // The device's own account, which its claims pay into.
  const Ref<CM::AccountInfo> account = C_LocalDatabaseManager::NeedAccount()->AccountInfo;
  const int64_t cash = account->Cash;
  EXPECT_TRUE(PressClaim());
  d.Settle();
  ASSERT_EQ(paid.chests.size(), 1u);
  EXPECT_TRUE(paid.chests[0].isLocal);
  ASSERT_TRUE(paid.chests[0].rewards && !paid.chests[0].rewards->empty());
  EXPECT_EQ(paid.chests[0].rewards->front()->ItemId, offlineBoss->ItemId);
  EXPECT_NE(paid.chests[0].rewards->front().Get(), offlineBoss.Get());
  EXPECT_TRUE(C_DataManager::GetClaimBossReward(0));
  // The device pays what the popup shows: the table's whole amount, not nothing.
  EXPECT_EQ(paid.chests[0].rewards->front()->Quantity, 200);
  EXPECT_EQ(account->Cash, cash + 200);
  d.Command("HidePopupChestReward");
  d.Settle();

  // Then all the stars: offline they ask for the network, and the button stays pressable.
  for (int press = 0; press < 2; ++press) {
    EXPECT_TRUE(PressClaim());
    d.Settle();
    ASSERT_EQ(ok.Calls().size(), 2u + press);
    EXPECT_EQ(ok.Calls().back()[0], offline);
    EXPECT_TRUE(ClaimShown());
  }
  EXPECT_FALSE(C_DataManager::GetClaimStarReward(0));

  // The map's download noted (type 1) puts up the gold button with its amount; taking it (type 2)
  // pays the offline table and the button goes.
  map->GetShoreholdClaimDownload(0, 1);
  d.Settle();
  EXPECT_TRUE(C_DataManager::GetClaimDownloadMapReward(0));
  EXPECT_EQ(paid.done, (std::vector<int32_t>{0, 0}));
  ASSERT_TRUE(panel->downloadMapRewardBtn->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(panel->downloadMapRewardBtnTxt->GetText().ValueOr(""), "300");
  EXPECT_FALSE(ClaimShown());
  EXPECT_TRUE(PressOnMap(panel->downloadMapRewardBtn));
  d.Settle();
  ASSERT_EQ(paid.rewards.size(), 1u);
  EXPECT_TRUE(paid.rewards[0].second);
  ASSERT_TRUE(paid.rewards[0].first && !paid.rewards[0].first->empty());
  EXPECT_EQ(paid.rewards[0].first->front()->Quantity, 300);
  EXPECT_FALSE(C_DataManager::GetActiveClaimDownloadMapReward(0));
  EXPECT_FALSE(panel->downloadMapRewardBtn->GetGameObject()->ActiveInHierarchy());
  // The boss and all-stars lines are back.
  EXPECT_TRUE(ClaimShown());
}

// An episode opens a moment after its selection: the cell widens over the selection area (easing
// past its width, then settling), which takes the map's stage view, the strip lays the later cells
// out after it and places the selected cell at its start, and the reward buttons stay on the cell
// while the panel goes to the shared list. Closing gives the width back, the buttons to the panel
// and the panel to the cell, and clears the node selection. An open cell selected again does not
// open again, and a cell closed while still opening ends closed.
TEST_F(Claims, AnEpisodeOpensOverTheStageViewAndClosesAgain) {
  Open();
  auto item = [&](size_t e) { return map->CampaignMapItems[e]->GetComponent<LCampaign::MapEpisodeItem>(); };
  auto width = [](const Ref<GameObject>& g) { return RectTransform::Of(g->GetTransform().Get())->Width(); };
  auto local = [](const Ref<GameObject>& g) { return RectTransform::Of(g->GetTransform().Get())->AnchoredPosition(); };
  const Ref<GameObject> stages = map->SelectMapScrollViewArena;
  const Ref<GameObject> strip = map->ToggleGroupLayoutGroup->GetGameObject();
  const float base = width(item(0)->MapButton), open = base + width(stages),
              spacing = map->ToggleGroupLayoutGroup->spacing;
  ASSERT_TRUE(item(0)->isSelectMap);
  EXPECT_EQ(stages->GetTransform()->ParentPtr(), item(0)->SelectMapArena->GetTransform().Get());
  float widest = 0;
  for (int i = 0; i < 12; ++i) {
    widest = std::max(widest, item(0)->Width());
    d.Advance(0.05f);
  }
  EXPECT_GT(widest, open) << "the opening eases past its width";
  EXPECT_FLOAT_EQ(item(0)->Width(), open);
  EXPECT_FLOAT_EQ(width(item(0)->SelectMapArena), open - base);
  const Ref<GameObject> cell1 = map->CampaignMapItems[1]->GetGameObject();
  EXPECT_FLOAT_EQ(cell1->GetTransform()->LocalPosition().x - base / 2, open + spacing)
      << "laid out after the open cell";
  // The stage the map selects on opening slides to the band's middle, the strip's start never
  // pulled into view.
  const RectTransform* band = RectTransform::Of(strip->GetTransform()->ParentPtr());
  ASSERT_TRUE(band);
  auto inBand = [&](const Ref<GameObject>& g) {
    return band->GetTransform()->InverseTransformPoint(g->GetTransform()->Position()).x - band->GetRect().x;
  };
  const auto middle = std::find_if(map->NodeItems.begin(), map->NodeItems.end(), [&](const auto& node) {
    return std::fabs(inBand(node->GetGameObject()) - band->Width() / 2) < 1;
  });
  EXPECT_NE(middle, map->NodeItems.end()) << "the strip is at " << local(strip).x;
  EXPECT_LE(local(strip).x, 40);
  const Ref<GameObject> last = map->CampaignMapItems.back()->GetGameObject();
  // Fitted to the cells a moment into the opening, short of the 15000 it had while they moved.
  EXPECT_LT(width(strip), 15000.0f);
  EXPECT_GT(width(strip), last->GetTransform()->LocalPosition().x + base / 2);
  // The closed cells the band shows stand in it whole: the one its end would cut is faded out and
  // takes no press.
  const std::array<Vector3, 4> view = band->WorldCorners();
  int faded = 0;
  for (size_t e = 1; e < map->CampaignMapItems.size(); ++e) {
    const Ref<LCampaign::CampaignMapItem>& cell = map->CampaignMapItems[e];
    const std::array<Vector3, 4> at = RectTransform::Of(cell->GetTransform().Get())->WorldCorners();
    const CanvasGroup::Effect look = CanvasGroup::Of(*cell->GetGameObject());
    const bool inView = at[2].x > view[0].x && at[0].x < view[2].x;
    if (inView && look.alpha > 0) {
      EXPECT_LE(at[2].x, view[2].x + 0.5f) << "episode " << e << " is drawn cut by the band's end";
    }
    if (inView && look.alpha == 0) {
      ++faded;
      EXPECT_FALSE(look.blocksRaycasts) << "episode " << e;
    }
  }
  EXPECT_LE(faded, 1);
  ASSERT_TRUE(ClaimShown());
  EXPECT_EQ(panel->rewardButton->GetTransform()->ParentPtr(), item(0)->MapButton->GetTransform().Get());
  EXPECT_EQ(panel->GetTransform()->ParentPtr(), map->ListImage->GetTransform().Get());
  EXPECT_TRUE(item(0)->questPanel->ActiveSelf());
  EXPECT_FALSE(item(0)->questName->ActiveSelf());

  // Selected again while open: the colours and backgrounds, no second opening.
  item(0)->OnEpisodeSelected();
  d.Advance(0.15f);
  EXPECT_FLOAT_EQ(item(0)->Width(), open);

  map->NodeItems[0]->MyButtonClicked();
  ASSERT_EQ(map->currentIndex, 0);
  map->CampaignMapItems[1]->myToggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(item(0)->Width(), base);
  EXPECT_FLOAT_EQ(width(item(0)->SelectMapArena), 0);
  EXPECT_EQ(map->currentIndex, -1);
  EXPECT_FALSE(map->rightPanelObj->ActiveSelf());
  EXPECT_EQ(panel->rewardButton->GetTransform()->ParentPtr(), panel->GetTransform().Get());
  EXPECT_EQ(local(panel->rewardButton->GetGameObject()), (Vector2{0, -50})) << "the template's place";
  EXPECT_EQ(panel->GetTransform()->ParentPtr(), item(0)->MapButton->GetTransform().Get());
  EXPECT_FALSE(item(0)->questPanel->ActiveSelf());
  EXPECT_TRUE(item(0)->questName->ActiveSelf());
  EXPECT_TRUE(PressClaim()) << "the closed cell's claim is still pressable";
  d.Advance(0.7f);
  EXPECT_EQ(stages->GetTransform()->ParentPtr(), item(1)->SelectMapArena->GetTransform().Get());
  EXPECT_FLOAT_EQ(item(1)->Width(), open);
  EXPECT_FLOAT_EQ(local(strip).x, 40 - (base + spacing));

  // Closed half-way through its opening: it ends closed.
  map->CampaignMapItems[0]->myToggle->SetIsOn(true);
  d.Advance(0.3f);
  map->CampaignMapItems[1]->myToggle->SetIsOn(true);
  d.Advance(0.05f);
  ASSERT_FALSE(item(0)->isSelectMap);
  d.Advance(0.7f);
  EXPECT_FLOAT_EQ(item(0)->Width(), base);
}

// A download gold of 0 never puts up the button.
TEST_F(Claims, NoDownloadGoldNoButton) {
  downloadGold->QuantityMin = downloadGold->QuantityMax = downloadGold->Quantity = 0;
  progress->ClaimDownload->Set(0, 1);
  Open();
  d.Advance(0.2f);
  EXPECT_FALSE(panel->downloadMapRewardBtn->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(ClaimShown());
}

// The free-gold crate: a press without a loaded video says so and asks for one; a loaded or failed
// video takes the crate's loading sign down; a rewarded video claims the gold once and shows copies
// of the configured list with the server's quantities, unless a screen that pays its own videos is
// open.
TEST_F(Claims, ARewardedCrateVideoPaysTheFreeGold) {
  Ref<AdmobManager> ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  auto service = std::make_shared<ScriptedAdService>();
  ads->service = service;
  Online();
  Open();
  map->AdsAddListener();
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  const std::string path = "/api/reward/AdRewardFreeGold/";
  Answer(path, R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[77]}})");
  List<Ref<CM::RewardItem>> configured = ConfigDataHelper::GetListRewardFreeGold();
  ASSERT_TRUE(configured && !configured->empty() && configured->front());
  const int32_t configuredQuantity = configured->front()->Quantity;

  d.Advance(1.0f);
  map->HandleCrateBtnClicked();
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls().back()[0], VelmorExtensions::ToUpperFirst(PopupContent::NoAds()).ValueOr(""));

  ASSERT_TRUE(map->CrateLoading);
  map->CrateLoading->SetActive(true);
  ads->OnVideoFailedToLoad.Publish();
  d.Settle();
  EXPECT_FALSE(map->CrateLoading->ActiveSelf());

  ads->OnVideoRewarded.Publish();
  d.Settle();
  EXPECT_EQ(Sent(path).size(), 1u);
  ASSERT_EQ(paid.rewards.size(), 1u);
  ASSERT_TRUE(paid.rewards[0].first && !paid.rewards[0].first->empty());
  EXPECT_EQ(paid.rewards[0].first->front()->Quantity, 77);
  EXPECT_NE(paid.rewards[0].first->front(), configured->front());
  EXPECT_EQ(configured->front()->Quantity, configuredQuantity);

  // A screen in front pays its own video reward: the crate claims nothing.
  d.Command("ShowSelectMap");
  d.Settle();
  ads->OnVideoRewarded.Publish();
  d.Settle();
  EXPECT_EQ(Sent(path).size(), 1u);
  EXPECT_EQ(paid.rewards.size(), 1u);
  map->AdsRemoveListener();
}

}  // namespace
}  // namespace ui_test
