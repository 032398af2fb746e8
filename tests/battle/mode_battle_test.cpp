// A main-mode battle from the configuration to the applied result, offline against the on-device
// database: rounds start and clear on the one-second loop, the last clear wins the match, the
// result is sent once with the figures of the reward formulas, and the answer reaches the account.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "base/Errors.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UITime.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerHealth.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "engine/io/Input.h"
#include "engine/io/Storage.h"
#include "engine/text/Localization.h"
#include "framework/TimeManager.h"
#include "services/ApiRows.h"
#include "services/app/AdmobManager.h"

namespace battle_test {
namespace {

using DB = C_LocalDatabaseManager;

std::vector<std::string> QueuedPaths() {
  std::vector<std::string> paths;
  for (const auto& call : DB::CallQueue()) paths.push_back(call->apiName.Value());
  return paths;
}

// The game time of each round line of the trace, by state.
std::vector<std::pair<std::string, double>> RoundLines(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, double>> out;
  for (const std::string& line : lines) {
    if (line.find("\"ev\":\"round\"") == std::string::npos) continue;
    auto t = line.find("\"t\":");
    auto state = line.find("\"state\":\"");
    std::string s = line.substr(state + 9, line.find('"', state + 9) - state - 9);
    out.emplace_back(s, std::stod(line.substr(t + 4)));
  }
  return out;
}

class ModeBattleTest : public ModeFixture {};

TEST_F(ModeBattleTest, AScriptedBattleRunsItsThreeRoundsToTheAppliedResult) {
  auto sink = std::make_shared<MemoryTraceSink>();
  StartModeBattle();
  BattleTrace::Start(sink);
  KillAtPace(2, 200);

  // Rounds 0, 1, 2 were published, each with its caption; each later round came one second after
  // the clear of the one before.
  ASSERT_EQ(recorder->newRounds.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(recorder->newRounds[k].first, k);
  EXPECT_EQ(recorder->captions, (std::vector<std::string>{"2/3", "3/3"}));  // "1/3" came at the join
  std::vector<std::pair<std::string, double>> rounds = RoundLines(sink->lines);
  ASSERT_EQ(rounds.size(), 7u);  // start, clear three times, then the end
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(rounds[2 * k + 1].first, "clear");
    EXPECT_EQ(rounds[2 * k + 2].first, "start");
    EXPECT_NEAR(rounds[2 * k + 2].second - rounds[2 * k + 1].second, 1.0, 1e-3);
  }
  // The last clear wins the match; the match ends a second later, the game-over view two after.
  ASSERT_EQ(recorder->missionResults.size(), 1u);
  ASSERT_EQ(recorder->matchEnds.size(), 1u);
  ASSERT_EQ(recorder->endGames.size(), 1u);
  EXPECT_NEAR(recorder->matchEnds[0] - recorder->missionResults[0], 1.0f, 1e-3f);
  EXPECT_NEAR(recorder->endGames[0] - recorder->matchEnds[0], 2.0f, 1e-3f);
  EXPECT_EQ(rounds.back().first, "end");
  EXPECT_TRUE(player->PvEWin);
  EXPECT_EQ(InfoExtensions::GetShooterId(), -21);
  EXPECT_TRUE(InfoExtensions::IsDead());

  // One request, with the figures worked out by hand: no rank score outside rank mode; three
  // stars pay the map's 300 cash in full (Star1 = 1), halved offline; experience 50 x 1.
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->sendCount, 1);
  EXPECT_TRUE(stats->sendSuccess);
  Ref<PlayerStats::Request> sent = stats->reqData;
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Score, 0);
  EXPECT_EQ(sent->Cash, 150);
  EXPECT_EQ(sent->Exp, 50);
  EXPECT_EQ(sent->FarmCashEarnt, 0);
  EXPECT_TRUE(sent->IsLastManStanding);
  EXPECT_EQ(sent->NumberOfPickup, -21);
  // The game clock runs through the battle, so some time was played, at most the rounds' loop total
  // (it was 0, the end stamped at the start, while no clock was stepped). A server-time answer
  // during the battle re-syncs the clock to the wall clock, which a test outruns, so no exact figure.
  const int32_t played = static_cast<int32_t>((sent->EndTimeUTC - sent->StartTimeUTC).TotalSeconds());
  EXPECT_GT(played, 0);
  EXPECT_LE(played, mode->GetTime());
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  ASSERT_TRUE(medals);
  EXPECT_EQ(medals->GetStar().first, 3);
  EXPECT_EQ(medals->GetBaseBattleScore(), 10);
  // The weapon entry holds the ten kills; the battle-wide counters come once, last.
  ASSERT_EQ(sent->KillInfos->size(), 2u);
  EXPECT_EQ((*sent->KillInfos)[0]->Kill, 10);

  // The offline database answered: the call is queued for replay and the account holds the cash.
  // The two match-end calls run on workers at once, so the queue's order is theirs.
  std::vector<std::string> queued = QueuedPaths();
  std::sort(queued.begin(), queued.end());
  EXPECT_EQ(queued, (std::vector<std::string>{api_detail::kBattleResult2.ReplayPath(),
                                              "api/shorehold/UpdateLeaderBoardShorehold/"}));
  ASSERT_TRUE(stats->battleResultResponseData);
  EXPECT_EQ(stats->battleResultResponseData->NewCash, 1150);
  EXPECT_EQ(DB::NeedAccount()->AccountInfo->Cash, 1150);
  EXPECT_EQ(DB::NeedAccount()->AccountInfo->Exp, 50);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(ModeBattleTest, TheClearCheckEmptiesATableWhoseLastBotCannotBeReached) {
  (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 2}}, {FixtureSpawn(11, 2)});
  StartModeBattle();
  ASSERT_TRUE(RunUntil([&] { return LiveBots().size() == 2u; }, 10));
  std::vector<Ref<BotNetwork>> bots = LiveBots();
  bots[0]->BotTakeDamage(true, 1, 10000, false);
  float killedAt = Time::TimeSinceStart();
  // The other one is gone from the battle without dying: one kill is still owed, out of reach.
  bots[1]->GetGameObject()->SetActive(false);
  ASSERT_TRUE(mode->BotKilled->Find(0));
  ASSERT_EQ(*mode->BotKilled->Find(0), 1);
  ASSERT_TRUE(RunUntil([&] { return mode->BotKilled->Empty(); }, 10));
  EXPECT_NEAR(Time::TimeSinceStart() - killedAt, 5.0f, 2 * kFrame);
  ASSERT_TRUE(RunUntil([&] { return mode->currentRound == 1; }, 1.1f));
  // Round 1: with both riflemen down only the officer is owed, and while he lives the check
  // holds the round open.
  ASSERT_TRUE(RunUntil([&] { return LiveBots().size() == 3u; }, 10));
  for (const Ref<BotNetwork>& bot : LiveBots())
    if (bot->Kind()->Type == 0) bot->BotTakeDamage(true, 1, 10000, false);
  RunSeconds(6);
  ASSERT_TRUE(mode->BotKilled->Find(2));
  EXPECT_EQ(*mode->BotKilled->Find(2), 1);
  EXPECT_EQ(mode->currentRound, 1);
}

struct GameOverLog {
  int shown = 0;
  void On(bool) { ++shown; }
};

TEST_F(ModeBattleTest, TheClocksEndKillsEvenAProtectedPlayerAndItsSkipGoesStraightToTheGameOver) {
  struct Case {
    const char* name;
    bool skip;  // the skip button instead of the end of the wait
  } const cases[] = {{"the end of the wait", false}, {"the skip button", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartModeBattle();
    ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
    Ref<UITime> clock = ui->uiTime;
    ASSERT_TRUE(clock);
    auto log = std::make_shared<GameOverLog>();
    clock->SocketO_ShowUIGameOver.AddListener(VelmorFW::EventDriven::Bind<&GameOverLog::On>(log));
    InfoExtensions::SetProtect(1000);
    if (c.skip)
      clock->Skip5sButtonClick();
    else
      clock->OnLocalDead();
    Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
    ASSERT_TRUE(rig && rig->PlayerHealth);
    EXPECT_TRUE(rig->PlayerHealth->isDead) << "protected or not, the end of time kills";
    EXPECT_EQ(log->shown, 1);
    if (c.skip) {
      ASSERT_TRUE(Config::PlayerStats);
      EXPECT_TRUE(Config::PlayerStats->haveSend) << "the skip sends the result";
    }
    clock->SocketO_ShowUIGameOver.RemoveListener(VelmorFW::EventDriven::Bind<&GameOverLog::On>(log));
    RunSeconds(3);
  }
}

class FailingSendTest : public ModeBattleTest {
 protected:
  void SetUp() override {
    ModeBattleTest::SetUp();
    DataFiles::SetStepObserver(&RefuseWritesWhileSet);
    // The dialogs' texts are the packaged catalogue's.
    UsePackagedCatalogue();
  }
  void TearDown() override {
    Localization::SetCurrentLanguage(Localization::Languages().front());
    DataFiles::SetStepObserver(nullptr);
    refuseWrites = false;
    ModeBattleTest::TearDown();
  }
  void BreakOfflineAnswers() { refuseWrites = true; }
  void MendOfflineAnswers() { refuseWrites = false; }
};

TEST_F(FailingSendTest, EveryFailureShowsOneDialogTwoRetriesThenTheQuit) {
  BreakOfflineAnswers();
  StartModeBattle();
  KillAtPace(2, 200, 0, -1, false);
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats);
  std::vector<std::string> texts;
  for (int i = 0; i < 3 && ui->PopupOkOpen(); ++i) {
    texts.push_back(ui->PopupOkText().ValueOr(""));
    EXPECT_EQ(Time::TimeScale(), 0.0f);  // the dialog holds the battle
    ui->PressPopupOk();
    RunUntil([&] { return ui->PopupOkOpen(); }, 3);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"You are disconnected, reconnect again !",
                                             "You are disconnected, reconnect again !",
                                             "Can not connect, exit game and reload !"}));
  EXPECT_EQ(ui->PopupOkCount(), 3);
  EXPECT_EQ(stats->sendCount, 3);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_TRUE(stats->sendError);
}

// The retry dialogs speak the player's language: their texts are the catalogue's terms.
TEST_F(FailingSendTest, TheRetryDialogsReadTheCataloguesTerms) {
  ASSERT_TRUE(Localization::SetCurrentLanguage(Str("French {France}")));
  const std::string reconnect = Localization::GetTranslation(Str("ui_reconnect")).ValueOr("");
  const std::string cannot = Localization::GetTranslation(Str("ui_cant_reconnect")).ValueOr("");
  ASSERT_NE(reconnect, "You are disconnected, reconnect again !");
  ASSERT_NE(cannot, "Can not connect, exit game and reload !");
  BreakOfflineAnswers();
  StartModeBattle();
  KillAtPace(2, 200, 0, -1, false);
  std::vector<std::string> texts;
  for (int i = 0; i < 3 && ui->PopupOkOpen(); ++i) {
    texts.push_back(ui->PopupOkText().ValueOr(""));
    ui->PressPopupOk();
    RunUntil([&] { return ui->PopupOkOpen(); }, 3);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{reconnect, reconnect, cannot}));
}

TEST_F(FailingSendTest, AResendCarriesTheBattleWideCountersOnce) {
  BreakOfflineAnswers();
  StartModeBattle();
  KillAtPace(2, 200, 0, -1, false);
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats && ui->PopupOkOpen());
  Ref<PlayerStats::Request> first = stats->reqData;
  ASSERT_TRUE(first);
  stats->AddAchievement(11);
  MendOfflineAnswers();
  ui->PressPopupOk();
  ASSERT_TRUE(RunUntil([&] { return stats->sendSuccess; }, 3));
  Ref<PlayerStats::Request> second = stats->reqData;
  ASSERT_NE(first.Get(), second.Get());
  // The live record never holds the battle-wide entry; each request has it once, as its last.
  EXPECT_EQ(stats->KillInfos->size(), 1u);
  ASSERT_EQ(second->KillInfos->size(), 2u);
  EXPECT_EQ(first->KillInfos->size(), 2u);
  EXPECT_EQ(second->KillInfos->back()->AchievementType->Get(11), 1);
  // The first request was a copy: what was counted after it was built is not in it (the battle's
  // own medals, the boss's among them, are).
  const Map<int32_t, int32_t>& before = first->KillInfos->back()->AchievementType;
  EXPECT_FALSE(before && before->Find(11));
  EXPECT_EQ(stats->sendCount, 2);
  EXPECT_FALSE(ui->PopupOkOpen());
}

TEST_F(ModeBattleTest, TwoBattlesOneAfterAnotherEachSendTheirOwnResult) {
  for (int battle = 0; battle < 2; ++battle) {
    SCOPED_TRACE(battle);
    recorder = std::make_shared<ModeRecorder>();
    player->PvEWin = false;
    StartModeBattle();
    KillAtPace(2, 200);
    ASSERT_EQ(recorder->endGames.size(), 1u);
    EXPECT_EQ(recorder->newRounds.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendSuccess; }, 2));
    EXPECT_EQ(Config::PlayerStats->sendCount, 1);
    EXPECT_EQ(Config::PlayerStats->reqData->Cash, 150);
  }
  EXPECT_EQ(DB::NeedAccount()->AccountInfo->Cash, 1300);
}

// A battle uses up one ad-free ending of each kind, on the player and on the account the client
// holds; one with none left keeps none, as the server does, rather than going into debt.
TEST_F(ModeBattleTest, ABattleUsesOneAdFreeEndingOfEachKindAndNoneLeftStaysNone) {
  HoldAccount(1, 0, 1000);
  C_DataManager::GetAccountData()->AccountInfo->FreeEndGameAdRemain = 0;
  player->FreeEndGameAdRemain = 1;
  player->FreeEndRoundAdRemain = 0;
  StartModeBattle();
  KillAtPace(2, 200);
  ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendSuccess; }, 2));
  EXPECT_EQ(player->FreeEndGameAdRemain, 0);
  EXPECT_EQ(player->FreeEndRoundAdRemain, 0);
  EXPECT_EQ(C_DataManager::GetAccountData()->AccountInfo->FreeEndGameAdRemain, 0);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// The game's ad manager over `service`, kept across the battle scene's load, with the main-thread
// queue that the start-up keeps running beside it (ad callbacks come through it).
Ref<GameObject> AddAdManager(const std::shared_ptr<AdService>& service) {
  Ref<GameObject> adsObject = GameObject::Create("AdmobManager");
  EngineObject::DontDestroyOnLoad(adsObject);
  adsObject->AddComponent<TimeManager>();
  adsObject->AddComponent<AdmobManager>()->service = service;
  return adsObject;
}

// An ad service whose interstitial is always ready and whose shows never call back: the service
// on a device that lost its connection mid-show.
class SilentAdService final : public AdService {
 public:
  int shows = 0;
  void SetClientSideCallbacks(bool) override {}
  void SetUserId(const std::string&) override {}
  void Init(const std::string&) override {}
  void SetNotices(AdServiceNotices*) override {}
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowRewardedVideo() override {}
  void LoadInterstitial() override {}
  bool IsInterstitialReady() override { return true; }
  void ShowInterstitial() override { ++shows; }
  void OnApplicationPause(bool) override {}
  bool InitAdQuality(const std::string&, const std::string&) override { return false; }
  void StartAttribution(const std::string&) override {}
  void TrackAdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                      const std::string&) override {}
};

// A battle whose end-of-round interstitial is due on an ad service that never reports back.
class EndOfRoundAdTest : public ModeBattleTest {
 protected:
  void TearDown() override {
    if (adsObject) GameObject::Destroy(adsObject);
    ModeBattleTest::TearDown();
  }
  // Starts the battle and clears round 0: the end-of-round interstitial shows.
  void StartUntilTheAdShows() {
    config->AdMobConfig->UseAdEndRound = true;
    config->FeatureConfig->TimeShowAdEndRound = 0;
    adsObject = AddAdManager(service);
    engine.Step();
    StartModeBattle();
    ASSERT_TRUE(RunUntil(
        [&] {
          for (const Ref<BotNetwork>& bot : LiveBots()) bot->BotTakeDamage(true, 1, 10000, false);
          return service->shows == 1;
        },
        60));
  }
  std::shared_ptr<SilentAdService> service = std::make_shared<SilentAdService>();
  Ref<GameObject> adsObject;
};

TEST_F(EndOfRoundAdTest, AnInterstitialThatNeverReportsBackHoldsTheRoundsOnlyForTheLimit) {
  StartUntilTheAdShows();
  // Round 0 cleared, the end-of-round interstitial shows, and the battle waits, paused.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  float pausedAt = Time::UnscaledTime();
  ASSERT_TRUE(RunUntil([&] { return recorder->newRounds.size() == 2u; }, 60));
  // No callback came: the limit ends the wait and round 1 starts.
  EXPECT_NEAR(Time::UnscaledTime() - pausedAt, ShoreHold::ModeShoreHoldManager::kAdWaitLimit, 0.1f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(recorder->newRounds[1].first, 1);
}

// The finger that held the fire button when the end-of-round ad opened never comes up through it:
// the battle lets the button go and says so before it resumes.
TEST_F(EndOfRoundAdTest, TheFireButtonHeldWhenTheAdOpensIsLetGoWhenTheBattleResumes) {
  struct Releases {
    int count = 0;
    bool fireHeld = true;
    float scale = -1;
    void On() {
      ++count;
      fireHeld = Input::GetButton("Fire");
      scale = Time::TimeScale();
    }
  } releases;
  Config::ReleaseFireAndMove.AddListener(VelmorFW::EventDriven::Bind<&Releases::On>(&releases));
  StartUntilTheAdShows();
  Input::SetVirtualButton("Fire", true);
  engine.Step();
  ASSERT_TRUE(Input::GetButton("Fire"));
  EXPECT_EQ(releases.count, 0);
  ASSERT_TRUE(RunUntil([&] { return recorder->newRounds.size() == 2u; }, 60));
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_EQ(releases.count, 1);
  EXPECT_FALSE(releases.fireHeld) << "the button is up by the time the release is announced";
  EXPECT_EQ(releases.scale, 0.0f) << "announced before the battle resumes";
  Config::ReleaseFireAndMove.RemoveListener(VelmorFW::EventDriven::Bind<&Releases::On>(&releases));
}

// The interstitials of a battle on the scripted ad service: the end-of-round one is preloaded at
// the spawn (a request a second until one is ready), announced for 2.5 s with the kill marks
// faded out, then shown; the end-of-game one is preloaded when the third round starts and its
// showing is booked on the account.
TEST_F(ModeBattleTest, TheInterstitialsArePreloadedAnnouncedAndShown) {
  config->AdMobConfig->UseAdEndRound = true;
  config->AdMobConfig->UseAdEndGame = true;
  config->FeatureConfig->TimeShowAdEndRound = 0;
  config->FeatureConfig->TimeShowAdEndGame = 0;
  auto service = std::make_shared<ScriptedAdService>();
  Ref<GameObject> adsObject = AddAdManager(service);
  engine.Step();
  StartModeBattle();
  Ref<GameObject> overlay = GameObject::Create("AdWillPlay");
  overlay->SetActive(false);
  mode->Ui_Ad_Will_PlayObj = overlay;
  mode->ui_KillMark = GameObject::Create("KillMarks")->AddComponent<CanvasGroup>();
  auto loads = [&] { return service->TimesOf("load interstitial").size(); };
  auto shows = [&] { return service->TimesOf("show interstitial").size(); };

  // Three requests a second apart; the third load succeeds and the requests stop.
  ASSERT_TRUE(RunUntil([&] { return loads() == 3u; }, 5));
  service->FinishInterstitialLoad(true);
  float announced = -1, faded = -1;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const Ref<BotNetwork>& bot : LiveBots()) bot->BotTakeDamage(true, 1, 10000, false);
        if (announced < 0 && overlay->ActiveSelf()) {
          announced = Time::TimeSinceStart();
          faded = mode->ui_KillMark->Alpha();
        }
        return shows() == 1u;
      },
      60));
  EXPECT_EQ(loads(), 3u);
  EXPECT_EQ(faded, 0.0f);
  EXPECT_NEAR(service->TimesOf("show interstitial")[0] - announced, ShoreHold::ModeShoreHoldManager::kAdOverlaySeconds,
              0.05f);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(mode->ui_KillMark->Alpha(), 1.0f);
  EXPECT_FALSE(player->AdEndGameShowed) << "an end-of-round ad is not the end-of-game one";
  ASSERT_TRUE(RunUntil([&] { return Time::TimeScale() == 1.0f; }, 0.1f)) << "the shown ad's callback ends the pause";

  // The third round preloads the end-of-game ad; it shows after the match and is booked.
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const Ref<BotNetwork>& bot : LiveBots()) bot->BotTakeDamage(true, 1, 10000, false);
        return recorder->newRounds.size() == 3u && loads() == 4u;
      },
      120));
  service->FinishInterstitialLoad(true);
  KillAtPace(2, 200);
  ASSERT_TRUE(RunUntil([&] { return shows() == 2u && mode->InterstitialShowed; }, 10));
  EXPECT_TRUE(player->AdEndGameShowed);
  GameObject::Destroy(adsObject);
}

TEST_F(ModeBattleTest, APlayerWhoPaidIsNeverShownNorPreloadedAnInterstitial) {
  config->AdMobConfig->UseAdEndRound = true;
  config->AdMobConfig->UseAdEndGame = true;
  auto service = std::make_shared<ScriptedAdService>();
  service->interstitialReady = true;
  Ref<GameObject> adsObject = AddAdManager(service);
  player->HavePurchase = true;
  engine.Step();
  StartModeBattle();
  KillAtPace(2, 200);
  EXPECT_EQ(recorder->newRounds.size(), 3u);
  EXPECT_TRUE(service->TimesOf("show interstitial").empty());
  EXPECT_TRUE(service->TimesOf("load interstitial").empty());
  GameObject::Destroy(adsObject);
}

}  // namespace
}  // namespace battle_test
