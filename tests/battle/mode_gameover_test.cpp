// The main mode's game-over screen on a map whose battle screen carries it, online against a
// loopback server the test starts: the figures it shows at the end of a won battle, the gold
// doubling asked once however often the doubling buttons are pressed until it is answered, the
// video doubling claimed once per video, the rematch and the next match, and the way back to the
// menu once the result is answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DownloadDialogCheck.h"
#include "ModeFixture.h"
#include "battle/map/MapScenes.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/result/UIEndGame.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "services/ApiEnvelopes.h"
#include "services/ApiRows.h"
#include "services/app/AdmobManager.h"
#include "tests/services/LoopbackServer.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/texts/InGameContent.h"

namespace battle_test {
namespace {

using nlohmann::json;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
namespace Core = Korvane::API::SharedData::Models::Core;

void Reply(httplib::Response& res, int code, const json& data) {
  json envelope = {{"ReturnCode", code}, {"Message", nullptr}};
  if (!data.is_null()) envelope["Data"] = data;
  res.status = 200;
  res.set_content(Gzip::Compress(envelope.dump()), "application/octet-stream");
}

template <class R>
json ProtobufData(const Ref<R>& record) {
  return Core::HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(record)).ToJson()["Data"];
}

// The gold doubling's answer: the code the test sets, with the account's new totals.
struct GoldDoubling {
  int* code;
  void operator()(const httplib::Request&, httplib::Response& res) const {
    Reply(res, *code, ProtobufData(New<RS::AdRewardEndGameResponseData>(5000, 3, false, 0)));
  }
};

int menuLoads = 0;

// The scenes loaded while it listens.
struct SceneLog {
  std::vector<std::string> loaded;
  void Loaded(Scene& scene, LoadSceneMode) { loaded.push_back(scene.Name()); }
};

class GameOverTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    menuLoads = 0;
    SceneManager::Register(UIGameOverShoreHold::kMenuScene, [](Scene&) { ++menuLoads; });
    MapSidecar sidecar = FixtureSidecar();
    sidecar.mainModeGameOver = true;
    MapScenes::Register("scene_ShoreHold1", sidecar);
    config->BattleConfig->PVEGoldScaleReward = 3;
    config->BattleConfig->GoldDoubleReward = 10;
    C_ApiManager::ServeOfflineReplay();
    C_ApiManager::SetAccessToken("");
    server_.On("/api/token/get", [](auto&, auto& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server_.On("/" + std::string(api_detail::kBattleResult2.call.path), [](auto&, auto& res) {
      auto answer = New<RS::BattleResultResponseData>();
      answer->NewCash = 1300;
      answer->NewGold = 20;
      Reply(res, 200, ProtobufData(answer));
    });
    server_.On("/" + std::string(api_detail::kGoldDoubleReward.call.path), GoldDoubling{&code_});
    for (const char* path :
         {api_detail::kUpdateLeaderBoardShorehold.call.path, api_detail::kStartBattleAnalytics.call.path,
          api_detail::kLogDeadMission.call.path, api_detail::kLogAd.call.path})
      server_.On("/" + std::string(path), [](auto&, auto& res) { Reply(res, 200, nullptr); });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAddresses(server_.Url("/"), "");
    HoldAccount(1, 0, 1000);
  }
  int PostsTo(const char* path) {
    std::vector<services_test::SeenRequest> seen = server_.Requests();
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const services_test::SeenRequest& r) {
      return r.path == "/" + std::string(path);
    }));
  }
  // A won battle whose result the server has answered, with the game-over screen up.
  void WinBattle() {
    StartModeBattle();
    KillAtPace(2, 200);
    screen = ui->uiGameOverShoreHold;
    ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendSuccess; }, 3));
    engine.Step();
  }
  bool Press(const Ref<Button>& button) { return button && UiDriver().Click(button->GetGameObject()); }
  static std::string Shown(const Ref<Text>& t) { return t->GetText().ValueOr(""); }

  services_test::LoopbackServer server_;
  int code_ = 200;
  Ref<UIGameOverShoreHold> screen;
};

// The screen's own download layer, as the end screen's (DownloadDialogCheck.h).
TEST_F(GameOverTest, TheDownloadLayerRecordsThePackageAndRunsTheActionOrAsksOnFailure) {
  WinBattle();
  CheckDownloadDialog(
      engine, screen, [this](float s) { RunSeconds(s); }, [this](const Ref<Button>& b) { return Press(b); });
}

// The question with only an OK action runs it once on OK; the reward dialog with a line of text
// shows the line above the rolled rewards.
TEST_F(GameOverTest, TheOkQuestionRunsItsActionAndTheRewardDialogShowsItsLine) {
  WinBattle();
  DownloadDone ran;
  screen->ShowPopupOkWithContentAction(
      Str("Download again?"), UIGameOverShoreHold::Action(VelmorFW::EventDriven::Bind<&DownloadDone::Run>(&ran)));
  ASSERT_TRUE(screen->E_LPopupConfirm);
  Ref<C_LPopupConfirm> confirm = screen->E_LPopupConfirm->GetComponent<C_LPopupConfirm>();
  ASSERT_TRUE(confirm && confirm->txt_Content && confirm->btn_Ok);
  EXPECT_EQ(Shown(confirm->txt_Content), "Download again?");
  RunSeconds(1);
  ASSERT_TRUE(Press(confirm->btn_Ok));
  RunSeconds(1);
  EXPECT_EQ(ran.count, 1);
  EXPECT_FALSE(screen->E_LPopupConfirm);

  auto item = New<services_detail::CM::RewardItem>();
  item->QuantityMin = 4;
  screen->ShowPopupRewardWithContent(NewList<Ref<services_detail::CM::RewardItem>>({item}), Str("Level 9!"), true);
  ASSERT_TRUE(screen->E_LPopupReward);
  engine.Step();
  Ref<C_LPopupReward> reward = screen->E_LPopupReward->GetComponent<C_LPopupReward>();
  ASSERT_TRUE(reward && reward->contentText);
  EXPECT_EQ(Shown(reward->contentText), "Level 9!");
  EXPECT_EQ(item->Quantity, 4);
}

// A reward's quantity: from its least up to below its most when it has a most; else the amount
// asked for when that is not 0, else its least. No list leaves nothing to do.
TEST(GameOverRewardQuantityTest, RollsBelowTheMostElseTakesTheAmountOrTheLeast) {
  struct Row {
    int32_t min, max, amount;
    std::set<int32_t> allowed;
  };
  const Row rows[] = {{5, 8, 0, {5, 6, 7}}, {5, 6, 9, {5}}, {5, 0, 0, {5}}, {5, 0, 3, {3}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.min) + ".." + std::to_string(row.max) + " amount " + std::to_string(row.amount));
    std::set<int32_t> got;
    for (int i = 0; i < 60; ++i) {
      auto item = New<services_detail::CM::RewardItem>();
      item->QuantityMin = row.min;
      item->QuantityMax = row.max;
      UIGameOverShoreHold::SetRewardQuantity(NewList<Ref<services_detail::CM::RewardItem>>({item, nullptr}),
                                             row.amount);
      got.insert(item->Quantity);
    }
    EXPECT_EQ(got, row.allowed);
  }
  UIGameOverShoreHold::SetRewardQuantity(nullptr, 3);
}

TEST_F(GameOverTest, AWonBattleShowsItsKillsTimeRoundAndCash) {
  WinBattle();
  EXPECT_FALSE(ui->uiEndGame);  // the map carries the main mode's screen in its place
  // Its game-over view stamps no end-screen time, so the end-of-game ad is never refused as late.
  EXPECT_EQ(ui->SocketO_GetTimeShowEndGame.Call(), 0.0f);
  EXPECT_EQ(recorder->endGames.size(), 1u);
  EXPECT_EQ(Shown(screen->textResult), InGameContent::ShoreholdSuccess().ValueOr(""));
  // The fixture's enemies 11 and 12 count in one group (the transport boats' crews); ids 13 to 15
  // in theirs.
  int32_t group = 0;
  for (int32_t id : {11, 12})
    if (const int32_t* n = mode->TotalBotKilled->Find(id)) group += *n;
  ASSERT_GT(group, 0);
  EXPECT_EQ(Shown(screen->thuyenVanTaiTxt), std::to_string(group));
  EXPECT_EQ(Shown(screen->linhThuongTxt), "0");
  const auto [current, rounds] = mode->SocketO_GetRound.Call();
  EXPECT_EQ(Shown(screen->textMaxRound), "/" + std::to_string(rounds));
  EXPECT_EQ(Shown(screen->textCurrentRound), std::to_string(current));
  EXPECT_EQ(Shown(screen->textTime).size(), 5u);  // "mm:ss"
  EXPECT_EQ(Shown(screen->textTotalCash), Shown(screen->textTotalCash2));
  EXPECT_EQ(Shown(screen->textDoubleReward), "10");
  EXPECT_EQ(Shown(screen->textReMatch), ButtonContent::NextMatch().ValueOr(""));
}

// The screen at the layout's reference shape and at a 4:3 tablet's, once its buttons are up: no
// text outside its rect or over another, no button covered by another part or by the battle's HUD
// behind the screen.
class GameOverShapeTest : public GameOverTest, public ::testing::WithParamInterface<Vector2> {
 protected:
  // The screen shows the packaged catalogue's terms.
  void SetUp() override {
    UsePackagedCatalogue();
    GameOverTest::SetUp();
  }
  void TearDown() override {
    UiDisplay::SetSize(reference);
    GameOverTest::TearDown();
  }
  Vector2 reference = UiDisplay::Size();
};

TEST_P(GameOverShapeTest, TheScreenIsLegible) {
  UiDisplay::SetSize(GetParam());
  WinBattle();
  RunSeconds(2);
  for (const Ref<Button>& b : {screen->admobButton, screen->mainmenuButtom})
    EXPECT_TRUE(b->GetGameObject()->ActiveInHierarchy()) << b->GetGameObject()->Name();
  std::string findings;
  for (const std::string& f : LayoutCheck::Run(*screen->GetGameObject(), "UIGameOverShoreHold")) findings += f + "\n";
  EXPECT_EQ(findings, "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameOverShapeTest, ::testing::Values(Vector2{1920, 1080}, Vector2{1440, 1080}));

TEST_F(GameOverTest, GoldDoublingIsAskedOncePerPressPairAndARefusalLetsItBePressedAgain) {
  code_ = static_cast<int>(Korvane::API::SharedData::Enums::ReturnCode::NotEnoughGold);
  WinBattle();
  const std::string cash = Shown(screen->textTotalCash);
  // Two presses of the gold button and one of the video button before the answer: one request.
  ASSERT_TRUE(Press(screen->rewardButton));
  EXPECT_FALSE(Press(screen->rewardButton));
  EXPECT_FALSE(Press(screen->admobButton));
  ASSERT_TRUE(RunUntil([&] { return !screen->DoublingInFlight(); }, 3));
  EXPECT_EQ(PostsTo(api_detail::kGoldDoubleReward.call.path), 1);
  ASSERT_TRUE(screen->E_LPopupOk);  // not enough gold
  EXPECT_EQ(Shown(screen->textTotalCash), cash);
  EXPECT_TRUE(screen->rewardButton->GetGameObject()->ActiveSelf());
  engine.Step();
  ASSERT_TRUE(Press(screen->E_LPopupOk->GetComponent<C_LPopupOk>()->btn_Ok));
  EXPECT_FALSE(screen->E_LPopupOk);
  // Pressed again once the server has gold to take: paid once, shown tripled.
  code_ = 200;
  const int32_t expBefore = C_DataManager::GetAccountData()->AccountInfo->Exp;
  ASSERT_TRUE(Press(screen->rewardButton));
  Press(screen->rewardButton);
  ASSERT_TRUE(RunUntil([&] { return !screen->DoublingInFlight(); }, 3));
  EXPECT_EQ(PostsTo(api_detail::kGoldDoubleReward.call.path), 2);
  EXPECT_FALSE(screen->rewardButton->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->admobButton->GetGameObject()->ActiveSelf());
  Ref<RS::GetAccountResponseData> account = C_DataManager::GetAccountData();
  EXPECT_EQ(account->AccountInfo->Cash, 5000);
  // The experience sent is credited twice over (factor 3 less the battle's own).
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  const int32_t sentExp = TruncToInt32(medals->GetScale() * static_cast<float>(medals->GetTotalExp()));
  EXPECT_EQ(account->AccountInfo->Exp - expBefore, 2 * sentExp);
  RunSeconds(2.5f);
  const int32_t farm = medals->GetFarmCash(), kill = medals->GetCashKill();
  const float s = medals->GetScale();
  EXPECT_EQ(Shown(screen->textKillCash),
            UIEndGame::PointFormat(static_cast<int32_t>(std::ceil(std::trunc(s * kill) * 3))));
  EXPECT_EQ(Shown(screen->textFarmCash),
            UIEndGame::PointFormat(static_cast<int32_t>(std::ceil(std::trunc(s * farm) * 3))));
  // Once doubled, nothing asks again.
  screen->GoldButtonClicked();
  RunSeconds(1);
  EXPECT_EQ(PostsTo(api_detail::kGoldDoubleReward.call.path), 2);
}

TEST_F(GameOverTest, TheMenuLoadsOnceForADoubleTapAfterTheAnsweredResult) {
  WinBattle();
  ASSERT_TRUE(Press(screen->mainmenuButtom));
  Press(screen->mainmenuButtom);
  ASSERT_TRUE(RunUntil([&] { return menuLoads > 0; }, 2));
  RunSeconds(1);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(Config::PlayerStats->sendCount, 1);
}

TEST_F(GameOverTest, AVideoDoublingIsClaimedOncePerVideoAndShowsTheCashDoubled) {
  config->BattleConfig->PVEAdScaleReward = 2;
  server_.On("/" + std::string(api_detail::kAdsDoubleReward.call.path), [](auto&, auto& res) {
    Reply(res, 200, ProtobufData(New<RS::AdRewardEndGameResponseData>(4321, 77, false, 0)));
  });
  auto service = std::make_shared<ScriptedAdService>();
  Ref<GameObject> ads = GameObject::Create("AdmobManager");
  EngineObject::DontDestroyOnLoad(ads);
  ads->AddComponent<AdmobManager>()->service = service;
  // An ad-free reward left: the press is rewarded at once.
  Config::FreeAdRemain = 3;
  service->SetRewardedAvailable(true);
  WinBattle();
  ASSERT_TRUE(Press(screen->admobButton));
  screen->OnVideoRewarded();  // the ad service reports the same reward again
  ASSERT_TRUE(RunUntil([&] { return PostsTo(api_detail::kAdsDoubleReward.call.path) > 0; }, 3));
  ASSERT_TRUE(RunUntil([&] { return !screen->DoublingInFlight(); }, 3));
  EXPECT_EQ(PostsTo(api_detail::kAdsDoubleReward.call.path), 1);
  EXPECT_FALSE(screen->rewardButton->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->admobButton->GetGameObject()->ActiveSelf());
  EXPECT_EQ(C_DataManager::GetAccountData()->AccountInfo->Cash, 4321);
  RunSeconds(2.5f);
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  EXPECT_EQ(Shown(screen->textKillCash), UIEndGame::PointFormat(static_cast<int32_t>(
                                             std::ceil(std::trunc(medals->GetScale() * medals->GetCashKill()) * 2))));
  // A later notice and press find it doubled.
  screen->OnVideoRewarded();
  screen->AdsButtonClicked();
  RunSeconds(1);
  EXPECT_EQ(PostsTo(api_detail::kAdsDoubleReward.call.path), 1);
  GameObject::Destroy(ads);
  Config::FreeAdRemain = 0;
}

TEST_F(GameOverTest, ARematchReloadsTheBattlesMapOnceForADoublePress) {
  WinBattle();
  const std::string scene(screen->GetGameObject()->GetScene()->Name());
  SceneLog log;
  const int listener = SceneManager::SceneLoaded().Add(VelmorFW::EventDriven::Delegate<void(Scene&, LoadSceneMode)>(
      VelmorFW::EventDriven::Bind<&SceneLog::Loaded>(&log)));
  // The rematch of a lost or ranked battle; the won battle's button leads to the next match.
  Ref<UIGameOverShoreHold> first = screen;
  first->RematchClick();
  if (first) first->RematchClick();
  RunSeconds(1);
  SceneManager::SceneLoaded().Remove(listener);
  EXPECT_EQ(log.loaded, std::vector<std::string>{scene});
  EXPECT_EQ(menuLoads, 0);
}

TEST_F(GameOverTest, TheNextMatchOfTheLastStagesLastLevelGoesToTheMenu) {
  WinBattle();
  // The fixture's one stage is played through: the won battle offers no next match.
  EXPECT_FALSE(ConfigDataHelper::GetShoreHoldConfigByScore(Config::PlayerData->CurrentShoreHoldScore + 1));
  EXPECT_FALSE(screen->rematchButton->GetGameObject()->ActiveSelf());
  screen->NextMatchClick();
  if (screen) screen->NextMatchClick();
  ASSERT_TRUE(RunUntil([&] { return menuLoads > 0; }, 2));
  RunSeconds(1);
  EXPECT_EQ(menuLoads, 1);
}

// The next stage fought on another map checks that map's package: a missing one opens the download
// layer over the screen, and the map loads only once the download is done.
TEST_F(GameOverTest, TheNextStageOnAnotherMapWaitsForItsPackagesDownload) {
  auto hub = std::make_shared<PackagesHub>();
  hub->missing = "scene_nextmap";
  std::shared_ptr<SignalRHub> before = SignalRHub::Current();
  SignalRHub::Install(hub);
  SceneManager::Register("scene_NextMap", [](Scene&) {});
  auto stages = config->BattleConfig->PVEConfig->ShoreHoldConfigs;
  auto nextLevel = New<BM::FightLevelConfig>(*Level());
  nextLevel->MapName = "scene_NextMap";
  auto nextFight = New<BM::FightConfig>(*(*stages)[0]->FightConfig);
  nextFight->Score = 1;
  nextFight->MapName = "scene_NextMap";
  nextFight->FightLevels = NewList<Ref<BM::FightLevelConfig>>({nextLevel});
  auto next = New<BM::ModeShoreHoldConfig>(*(*stages)[0]);
  next->FightConfig = nextFight;
  stages->push_back(next);
  WinBattle();
  ASSERT_TRUE(Press(screen->rematchButton)) << "a won stage with one after it offers the next match";
  EXPECT_EQ(hub->checked, (std::vector<std::string>{"scene_nextmap"}));
  EXPECT_TRUE(screen->E_DownloadAssetBundle) << "the download layer is up";
  EXPECT_EQ(screen->PendingScene(), "") << "no map loads before its package is here";
  ASSERT_TRUE(hub->pending);
  screen->HideDownloadAssetBundle();
  hub->pending();
  EXPECT_EQ(screen->PendingScene(), "scene_NextMap");
  SignalRHub::Install(before);
}

}  // namespace
}  // namespace battle_test
