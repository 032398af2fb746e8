// The end screen's double reward online, against a loopback server the test starts: the server is
// asked once however often the button is pressed or the ad service reports a reward, the shown
// cash counts up to the doubled total and the account gets the server's figures; and the ways out
// that the end screen adds: a waiting level-up reward claimed before the rematch, and the energy
// check that keeps the player in the battle scene, with the energy dialog its OK opens; the
// rating question after a doubling; the piggy bank's count; and the free-ad claim of a revival
// by video.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "DownloadDialogCheck.h"
#include "DrawOrder.h"
#include "ModeFixture.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/hud/UIManager.h"
#include "battle/result/UIDeath.h"
#include "battle/result/UIEndGame.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/net/Gzip.h"
#include "engine/ui/UiDriver.h"
#include "services/ApiEnvelopes.h"
#include "services/ApiRows.h"
#include "services/SignalRHub.h"
#include "services/app/AdmobManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "tests/services/LoopbackServer.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/popups/BattlePopups.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

namespace battle_test {
namespace {

using nlohmann::json;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
namespace Core = Korvane::API::SharedData::Models::Core;

void Reply(httplib::Response& res, const json& data) {
  json envelope = {{"ReturnCode", 200}, {"Message", nullptr}};
  if (!data.is_null()) envelope["Data"] = data;
  res.status = 200;
  res.set_content(Gzip::Compress(envelope.dump()), "application/octet-stream");
}

template <class R>
json ProtobufData(const Ref<R>& record) {
  return Core::HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(record)).ToJson()["Data"];
}

struct CodeOnly {
  void operator()(const httplib::Request&, httplib::Response& res) const { Reply(res, nullptr); }
};

struct Doubling {
  void operator()(const httplib::Request&, httplib::Response& res) const {
    Reply(res, ProtobufData(New<RS::AdRewardEndGameResponseData>(4321, 77, false, 0)));
  }
};

class EndRewardTest : public ModeFixture {
 protected:
  void SetUp() override {
    // The screens read the game's own texts; the piggy-bank test sets the fixture up again.
    if (!fs::exists(Packaged() / Localization::kCatalogueFile)) UsePackagedCatalogue();
    ModeFixture::SetUp();
    config->BattleConfig->PVEAdScaleReward = 2;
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
      Reply(res, ProtobufData(answer));
    });
    server_.On("/" + std::string(api_detail::kAdsDoubleReward.call.path), doubling_);
    for (const char* path :
         {api_detail::kUpdateLeaderBoardShorehold.call.path, api_detail::kStartBattleAnalytics.call.path,
          api_detail::kLogDeadMission.call.path, api_detail::kLogAd.call.path})
      server_.On("/" + std::string(path), CodeOnly{});
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAddresses(server_.Url("/"), "");
    HoldAccount(1, 0, 1000);
    service_ = std::make_shared<ScriptedAdService>();
    ads_ = GameObject::Create("AdmobManager");
    EngineObject::DontDestroyOnLoad(ads_);
    Ref<AdmobManager> manager = ads_->AddComponent<AdmobManager>();
    manager->service = service_;
    engine.Step();
  }
  void TearDown() override {
    if (ads_) GameObject::Destroy(ads_);
    Config::FreeAdRemain = 0;
    ModeFixture::TearDown();
  }
  int PostsTo(const char* path) {
    std::vector<services_test::SeenRequest> seen = server_.Requests();
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const services_test::SeenRequest& r) {
      return r.path == "/" + std::string(path);
    }));
  }
  // A won battle whose result the server has answered, with its end screen up.
  void WinBattle() {
    StartModeBattle();
    KillAtPace(2, 200);
    screen = ui->uiEndGame;
    ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendSuccess; }, 3));
    RunSeconds(4);  // the reveal is over: the buttons take presses
  }
  bool Press(const Ref<Button>& button) { return button && UiDriver().Click(button->GetGameObject()); }
  std::string Cash() { return screen->rewards[0]->GetText().ValueOr(""); }

  services_test::LoopbackServer server_;
  Doubling doubling_;
  std::shared_ptr<ScriptedAdService> service_;
  Ref<GameObject> ads_;
  Ref<UIEndGame> screen;
};

TEST_F(EndRewardTest, PressesAndRewardsWhileTheDoublingIsAnsweredAskTheServerOnce) {
  // Ad-free rewards left: every press is rewarded at once, without a video that would hide the
  // button, so only the screen's own guard stands between a press and a second credit.
  Config::FreeAdRemain = 3;
  service_->SetRewardedAvailable(true);
  WinBattle();
  ASSERT_EQ(Cash(), "300");
  ASSERT_TRUE(RunUntil([&] { return screen->rewardBaseImgs[0]->GetGameObject()->ActiveInHierarchy(); }, 2));
  // The press is rewarded at once, and the ad service reports the reward a second time in the
  // same frame: the first claim is in flight when the second comes, and the second is dropped.
  ASSERT_TRUE(Press(screen->admobButton));
  screen->OnVideoRewarded();
  ASSERT_TRUE(RunUntil([&] { return PostsTo(api_detail::kAdsDoubleReward.call.path) > 0; }, 3));
  ASSERT_TRUE(RunUntil([&] { return !screen->DoublingInFlight(); }, 3));
  EXPECT_EQ(PostsTo(api_detail::kAdsDoubleReward.call.path), 1);
  EXPECT_FALSE(screen->loadingObj2->ActiveSelf());
  EXPECT_FALSE(screen->admobButton->GetGameObject()->ActiveSelf());
  // The cash counts up from 300 to 600 (factor 2) in 50 ticks, each at least a frame.
  RunSeconds(0.3f);
  const int32_t midway = std::stoi(Cash());
  EXPECT_GT(midway, 300);
  EXPECT_LT(midway, 600);
  // The cash row's effect shows with its sound while the count runs; the sound stops with it.
  ASSERT_FALSE(screen->Efx_x2.empty());
  EXPECT_TRUE(screen->Efx_x2[0]->ActiveInHierarchy());
  EXPECT_TRUE(screen->Efx_x2[0]->GetComponent<AudioSource>()->IsPlaying());
  RunSeconds(0.7f);
  EXPECT_EQ(Cash(), "600");
  EXPECT_FALSE(screen->Efx_x2[0]->GetComponent<AudioSource>()->IsPlaying());
  // The account holds the server's totals.
  Ref<RS::GetAccountResponseData> account = C_DataManager::GetAccountData();
  ASSERT_TRUE(account && account->AccountInfo);
  EXPECT_EQ(account->AccountInfo->Cash, 4321);
  // Once doubled, no press and no notice asks again.
  screen->AdsButtonClicked();
  screen->OnVideoRewarded();
  RunSeconds(1);
  EXPECT_EQ(PostsTo(api_detail::kAdsDoubleReward.call.path), 1);
}

TEST_F(EndRewardTest, WithoutALoadedVideoThePressAsksForOneAndTheCaptionComesBack) {
  WinBattle();
  ASSERT_TRUE(Press(screen->admobButton));
  RunSeconds(0.1f);
  EXPECT_EQ(PostsTo(api_detail::kAdsDoubleReward.call.path), 0);
  ASSERT_TRUE(screen->E_LPopupOk);  // no video to show
  EXPECT_EQ(service_->TimesOf("show rewarded").size(), 0u);
  // The request is reported as loading, and after 3 s the button is offered again.
  EXPECT_TRUE(screen->loadingObj2->ActiveSelf());
  EXPECT_EQ(screen->textAdmobDoubleReward->GetText(), ButtonContent::Loading());
  RunSeconds(3.1f);
  EXPECT_FALSE(screen->loadingObj2->ActiveSelf());
  // The argument is built in place: copying it out of a braced list trips a false "maybe
  // uninitialized" of g++ 12 at -O3 inside the argument's variant.
  std::vector<FormatArg> doubled;
  doubled.emplace_back(2.0f);
  EXPECT_EQ(screen->textAdmobDoubleReward->GetText(), CompositeFormat::Format(ButtonContent::ScaleReward(), doubled));
}

TEST_F(EndRewardTest, ARematchWithALevelUpWaitingClaimsItFirstAndGoesOnWhenTheRewardCloses) {
  server_.On("/" + std::string(api_detail::kStaticLevelUpReward.call.path), [](auto&, auto& res) {
    auto reward = New<BM::RewardItem>(Korvane::ConfigData::Enums::RewardType::Currency, 2, 40, 0);
    auto answer = New<RS::LevelUpRewardResponseData>(2, 5, NewList<Ref<BM::RewardItem>>({reward}));
    Reply(res, Core::HttpRequest<Ref<RS::LevelUpRewardResponseData>>(answer).ToJson()["Data"]);
  });
  WinBattle();
  const std::string scene(screen->GetGameObject()->GetScene()->Name());
  player->LevelNtf = true;
  ASSERT_TRUE(Press(screen->rematchButton));
  ASSERT_TRUE(RunUntil([&] { return !screen || screen->E_LPopupLevelUp; }, 3));
  ASSERT_TRUE(screen);
  EXPECT_FALSE(player->LevelNtf);
  EXPECT_EQ(screen->PendingScene(), "");  // no scene change while the reward is open
  EXPECT_EQ(PostsTo(api_detail::kStaticLevelUpReward.call.path), 1);
  // The dialog stands over the end screen in the picture, its new level shown.
  engine.Step();
  const DrawnOver drawn = Drawing(*screen->GetGameObject(), *screen->E_LPopupLevelUp, "2");
  EXPECT_TRUE(drawn.after);
  EXPECT_TRUE(drawn.textDrawn);
  // The content fades out under the dialog and the music dips to 0.3, holds, and comes back.
  EXPECT_EQ(screen->LvupContent->Alpha(), 1.0f);
  RunSeconds(0.25f);
  EXPECT_EQ(screen->LvupContent->Alpha(), 0.0f);
  RunSeconds(0.75f);
  EXPECT_LE(screen->winLoseAudioSource->Volume(), 0.3f);
  EXPECT_GT(screen->winLoseAudioSource->Volume(), 0.25f);
  RunSeconds(1.5f);
  EXPECT_LE(screen->winLoseAudioSource->Volume(), 0.3f);
  RunSeconds(1.2f);
  EXPECT_EQ(screen->winLoseAudioSource->Volume(), 1.0f);
  // The level-up dialog's OK hands its rewards to a reward dialog over the screen; closing that
  // runs the rematch.
  Ref<C_LPopupLevelUp> levelUp = screen->E_LPopupLevelUp->GetComponent<C_LPopupLevelUp>();
  ASSERT_TRUE(levelUp && levelUp->btn_Ok);
  ASSERT_TRUE(Press(levelUp->btn_Ok));
  engine.Step();
  EXPECT_FALSE(screen->E_LPopupLevelUp);
  ASSERT_TRUE(screen->E_LPopupReward);
  EXPECT_TRUE(Drawing(*screen->GetGameObject(), *screen->E_LPopupReward, "").after);
  EXPECT_EQ(screen->PendingScene(), "");
  screen->E_LPopupReward->GetComponent<C_LPopupReward>()->SocketO->HideThis->Publish();
  EXPECT_FALSE(screen->E_LPopupReward);
  EXPECT_EQ(screen->PendingScene(), scene);
  EXPECT_EQ(PostsTo(api_detail::kStaticLevelUpReward.call.path), 1);
}

TEST_F(EndRewardTest, NextMatchWithoutEnergyAsksAndStaysInTheBattle) {
  config->FeatureConfig->E_LPopupEnergy = true;
  WinBattle();
  ASSERT_TRUE(Config::PlayerData);
  // The next battle needs 5 energy and the player has none left.
  auto stage = ConfigDataHelper::GetShoreHoldConfigByScore(Config::PlayerData->CurrentShoreHoldScore);
  ASSERT_TRUE(stage);
  stage->Energy = 5;
  Config::PlayerData->Energy = 0;
  int32_t need = 0;
  ASSERT_FALSE(Config::PlayerData->CheckEnergy(need));
  ASSERT_EQ(need, 5);
  ASSERT_TRUE(Press(screen->nextmatchButton));
  ASSERT_TRUE(screen->E_LPopupConfirm);
  Ref<C_LPopupConfirm> confirm = screen->E_LPopupConfirm->GetComponent<C_LPopupConfirm>();
  ASSERT_TRUE(confirm && confirm->txt_Content);
  EXPECT_NE(confirm->txt_Content->GetText().ValueOr("").find(std::to_string(need)), std::string::npos);
  RunSeconds(1);
  EXPECT_EQ(screen->PendingScene(), "");
  EXPECT_FALSE(screen->loadingLayer);
  // Its OK opens the in-battle energy dialog, without the VIP offer; the dialog's energy query
  // reaches the game server through the data manager, and its questions open over the screen.
  ASSERT_TRUE(Press(confirm->btn_Ok));
  engine.Step();
  ASSERT_TRUE(screen->E_LPopupEnergy);
  Ref<C_LPopupEnergy> energy = screen->E_LPopupEnergy->GetComponent<C_LPopupEnergy>();
  ASSERT_TRUE(energy);
  EXPECT_FALSE(energy->obj_GoVip->ActiveSelf());
  // The dialog asks for the energy once itself when it opens.
  EXPECT_EQ(PostsTo(api_detail::kGetStaticEnergy.call.path), 1);
  EXPECT_TRUE(energy->SocketI->GetEnergy->Call(true));
  EXPECT_EQ(PostsTo(api_detail::kGetStaticEnergy.call.path), 2);
  energy->SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
  ASSERT_TRUE(screen->E_LPopupConfirm);
  // Every kind opens a dialog of its own over the last; the mail question asks its own words, and
  // a kind with no question of its own leaves the dialog without content.
  const std::pair<PopupConfirmEnum, std::string> kinds[] = {
      {PopupConfirmEnum::None, ""},
      {PopupConfirmEnum::ChangeQuest, ""},
      {PopupConfirmEnum::GoToMail, PopupContent::BuySuccess().ValueOr("")},
  };
  for (const auto& [kind, content] : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Ref<GameObject> before = screen->E_LPopupConfirm;
    energy->SocketO->ShowPopupConfirm->Publish(kind);
    ASSERT_TRUE(screen->E_LPopupConfirm);
    EXPECT_NE(screen->E_LPopupConfirm, before);
    Ref<C_LPopupConfirm> asked = screen->E_LPopupConfirm->GetComponent<C_LPopupConfirm>();
    ASSERT_TRUE(asked && asked->txt_Content);
    EXPECT_EQ(asked->txt_Content->GetText().ValueOr(""), content);
  }
  energy->SocketO->ShowLoading->Publish();
  EXPECT_TRUE(screen->loadingLayer);
  energy->SocketO->HideLoading->Publish();
  EXPECT_FALSE(screen->loadingLayer);
  ASSERT_TRUE(Press(energy->closeButton));
  EXPECT_FALSE(screen->E_LPopupEnergy);
  EXPECT_EQ(screen->PendingScene(), "");
}

TEST_F(EndRewardTest, ADoublingAsksForARatingOnceAndTheAnswerIsKept) {
  Config::FreeAdRemain = 3;
  service_->SetRewardedAvailable(true);
  WinBattle();
  ASSERT_TRUE(screen->E_UserInfo && screen->E_UserInfo->C_UserInfo);
  EXPECT_FALSE(screen->CheckRatedApp());
  EXPECT_FALSE(EngineObject::FindObjectOfType<C_LPopupRating>());
  ASSERT_TRUE(Press(screen->admobButton));
  ASSERT_TRUE(RunUntil([&] { return !screen->admobButton->GetGameObject()->ActiveSelf(); }, 3));
  Ref<C_LPopupRating> rating = EngineObject::FindObjectOfType<C_LPopupRating>();
  ASSERT_TRUE(rating);
  engine.Step();
  ASSERT_TRUE(Press(rating->btn_Later));
  EXPECT_TRUE(screen->CheckRatedApp());
  // Kept in the user-info file: a fresh reader finds the answer.
  Ref<GameObject> reader = GameObject::Create("Reader");
  Ref<C_UserInfo> info = reader->AddComponent<C_UserInfo>();
  info->OnComponentAwake();
  EXPECT_TRUE(info->GetRate());
}

struct PiggyRow {
  int32_t amountBefore;  // the bank before the won battle's answer adds one
  const char* shown;     // what the panel shows at first
  const char* up;        // the "+" line once it counts ("" when it does not)
  const char* after;     // what it shows once the count is over
  bool countdown;        // the full bank's time left is shown
};

// The end screen's own download dialog (DownloadDialogCheck.h).
TEST_F(EndRewardTest, TheDownloadDialogRecordsThePackageAndRunsTheActionOrAsksOnFailure) {
  WinBattle();
  CheckDownloadDialog(
      engine, screen, [this](float s) { RunSeconds(s); }, [this](const Ref<Button>& b) { return Press(b); });
}

// A next match onto another map checks the map's package and then the enemies'; a missing one
// opens the download dialog over the end screen, and the battle loads once the download is done.
TEST_F(EndRewardTest, ANextMatchOntoAnotherMapWaitsForItsPackagesDownload) {
  auto hub = std::make_shared<PackagesHub>();
  hub->missing = "scene_nextmap";
  std::shared_ptr<SignalRHub> before = SignalRHub::Current();
  SignalRHub::Install(hub);
  SceneManager::Register("scene_NextMap", [](Scene&) {});
  WinBattle();
  // The stage's next level is fought on another map.
  auto stage = ConfigDataHelper::GetShoreHoldConfigByScore(Config::PlayerData->CurrentShoreHoldScore);
  ASSERT_TRUE(stage && stage->FightConfig && stage->FightConfig->FightLevels);
  auto next = New<BM::FightLevelConfig>(*Level());
  next->MapName = "scene_NextMap";
  stage->FightConfig->FightLevels->push_back(next);
  ASSERT_TRUE(Press(screen->nextmatchButton));
  EXPECT_EQ(hub->checked, (std::vector<std::string>{"scene_nextmap"}));
  EXPECT_TRUE(screen->E_DownloadAssetBundle) << "the download dialog is up";
  EXPECT_EQ(screen->PendingScene(), "");
  ASSERT_TRUE(hub->pending);
  screen->HideDownloadAssetBundle();
  hub->pending();
  EXPECT_EQ(hub->checked, (std::vector<std::string>{"scene_nextmap", AssetBundleName::Bot2}));
  EXPECT_EQ(screen->PendingScene(), "scene_NextMap");
  SignalRHub::Install(before);
}

TEST_F(EndRewardTest, ThePiggyBankShowsItsWorthAndCountsUpTheWonBattle) {
  // Base 100, 50 a battle, at most 500; a full bank stays on offer for 24 hours.
  const PiggyRow rows[] = {
      {2, "200", "+50", "250", false},  // three battles: 200 counts up to 250
      {9, "500", "", "500", true},      // full since an hour ago, not filled by this battle
  };
  for (const PiggyRow& row : rows) {
    SCOPED_TRACE(row.amountBefore);
    if (!config->EventConfig) config->EventConfig = New<BM::EventConfig>();
    auto bank = New<BM::PiggyBankEventData>(1, 100, 50, 500, 0, 0);
    bank->Time = 24;
    config->EventConfig->PiggyBankEvent = NewList<Ref<BM::PiggyBankEventData>>({bank});
    C_DataManager::PiggyBankEvent =
        New<RS::PiggyBankEventDetail>(1, row.amountBefore, DateTime::UtcNow().AddHours(-1), false);
    Config::IsMaxPiggyBank = false;
    WinBattle();
    ASSERT_EQ(C_DataManager::PiggyBankEvent->Amount, row.amountBefore == 9 ? 9 : row.amountBefore + 1);
    EXPECT_TRUE(screen->PiggyBankGO->ActiveSelf());
    EXPECT_EQ(screen->PiggyBankCountDownGO->ActiveSelf(), row.countdown);
    RunSeconds(5);  // the count is over
    EXPECT_EQ(screen->PiggyBankUpTxt->GetText().ValueOr(""), std::string(row.up));
    EXPECT_EQ(screen->PiggyBankRewardTxt->GetText().ValueOr(""), std::string(row.after));
    EXPECT_EQ(screen->PiggyBankIconImgs[2]->ActiveSelf(), row.countdown);
    // The shown one of name and fullness says what the figure is, the gold icon before it what it
    // counts; the shown icon has its art; the button says what it does, as large as the ways out.
    const Ref<Text>& caption = row.countdown ? screen->PiggyBankFullTxt : screen->PiggyBankNameTxt;
    EXPECT_TRUE(caption->GetGameObject()->ActiveSelf());
    EXPECT_EQ(caption->GetText().ValueOr(""), row.countdown ? "Max" : "Piggy Bank");
    for (const Ref<GameObject>& icon : screen->PiggyBankIconImgs) {
      if (!icon->ActiveSelf()) continue;
      Ref<Image> art = icon->GetComponent<Image>();
      ASSERT_TRUE(art && art->sprite) << icon->Name();
    }
    Ref<Text> buy = screen->BuyPiggyBank->GetComponentInChildren<Text>();
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->GetText().ValueOr(""), "BUY");
    EXPECT_EQ(buy->fontSize, 30);
    Ref<Transform> gold = screen->PiggyBankGO->GetTransform()->Find("GoldIcon");
    ASSERT_TRUE(gold);
    EXPECT_TRUE(gold->GetGameObject()->ActiveInHierarchy());
    std::string findings;
    for (const std::string& f : LayoutCheck::Run(*screen->PiggyBankGO, "PiggyBank")) findings += f + "\n";
    EXPECT_EQ(findings, "");
    TearDown();
    SetUp();
  }
}

// Counts the piggy-bank offers the end screen asks for.
struct Offers {
  int n = 0;
  void Opened() { ++n; }
};

TEST_F(EndRewardTest, AnEmptyPiggyBankOpensItsOfferThreeSecondsIn) {
  if (!config->EventConfig) config->EventConfig = New<BM::EventConfig>();
  config->EventConfig->PiggyBankEvent =
      NewList<Ref<BM::PiggyBankEventData>>({New<BM::PiggyBankEventData>(1, 100, 50, 500, 0, 0)});
  C_DataManager::PiggyBankEvent = New<RS::PiggyBankEventDetail>(1, -1, DateTime::UtcNow(), false);
  Offers offers;
  StartModeBattle();
  Netwrok::GameClient::Instance()->ShowPopupPiggyBank.AddListener(
      VelmorFW::EventDriven::Bind<&Offers::Opened>(&offers));
  KillAtPace(2, 200);
  screen = ui->uiEndGame;
  ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
  const float shownAt = Time::TimeSinceStart();
  ASSERT_TRUE(RunUntil([&] { return screen->PiggyBankGO->ActiveSelf(); }, 5));
  EXPECT_NEAR(Time::TimeSinceStart() - shownAt, 3, 3 * kFrame);
  EXPECT_EQ(C_DataManager::PiggyBankEvent->Amount, 0);
  EXPECT_EQ(offers.n, 1);
  RunSeconds(5);
  EXPECT_EQ(offers.n, 1);
  Netwrok::GameClient::Instance()->ShowPopupPiggyBank.RemoveListener(
      VelmorFW::EventDriven::Bind<&Offers::Opened>(&offers));
}

TEST_F(EndRewardTest, OnlyTheTutorialsEndScreenFetchesTheDailyQuests) {
  for (const bool inTutorial : {false, true}) {
    SCOPED_TRACE(inTutorial);
    server_.On("/" + std::string(api_detail::kStaticGetDailyQuest.call.path), CodeOnly{});
    auto tutorial = New<BM::TutorialConfig>();
    tutorial->FightLevelConfig = Level();
    tutorial->BattleRewards = Level()->Rewards;
    config->BattleConfig->TutorialConfig = tutorial;
    StartModeBattle();
    // The tutorial's end screen without its lessons, which only a pupil answers.
    if (inTutorial) player->ModeType = Korvane::ConfigData::Enums::ModeType::Tutorial;
    KillAtPace(2, 200);
    ASSERT_TRUE(ui->uiEndGame && ui->uiEndGame->GetGameObject()->ActiveInHierarchy());
    RunSeconds(3);
    EXPECT_EQ(PostsTo(api_detail::kStaticGetDailyQuest.call.path), inTutorial ? 1 : 0);
    TearDown();
    SetUp();
  }
}

TEST_F(EndRewardTest, ARevivalByVideoClaimsOneFreeAdForADoublePress) {
  server_.On("/" + std::string(api_detail::kStaticAdRewardFree.call.path), CodeOnly{});
  config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig->MaxRespawn = 1;
  config->BattleConfig->PVEConfig->TimeEnd = 10;
  Config::FreeAdRemain = 1;  // the reward comes at once, without a video
  service_->SetRewardedAvailable(true);
  StartModeBattle();
  Ref<UIDeath> death = UIManager::Instance()->uiDeath;
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
  InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
  ASSERT_TRUE(RunUntil([&] { return death->respawnWithAdPVEBtn->GetGameObject()->ActiveInHierarchy(); }, 3));
  engine.Step();
  ASSERT_TRUE(Press(death->respawnWithAdPVEBtn)) << static_cast<int>(UiDriver().LastRefusal());
  Press(death->respawnWithAdPVEBtn);
  ASSERT_TRUE(RunUntil([&] { return PostsTo(api_detail::kStaticAdRewardFree.call.path) > 0; }, 3));
  RunSeconds(1);
  EXPECT_FALSE(death->isShowing);
  EXPECT_EQ(player->AmountReSpawn, 1);
  EXPECT_EQ(PostsTo(api_detail::kStaticAdRewardFree.call.path), 1);
  EXPECT_EQ(PostsTo(api_detail::kLogAd.call.path), 2);  // the press and its reward
}

}  // namespace
}  // namespace battle_test
