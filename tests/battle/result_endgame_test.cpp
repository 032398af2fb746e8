// The end-of-battle screen of a main-mode battle offline: the totals it shows, and the ways out,
// which change the scene only once the battle result is settled: answered (the offline answer keeps
// its own entry for replay, once), or given up when nobody took it, with nothing of it queued or
// paid.
#include <gtest/gtest.h>

#include <string>

#include "ModeFixture.h"
#include "base/Errors.h"
#include "battle/flow/BonusBulletEffect.h"
#include "battle/flow/SlowmotionManager.h"
#include "battle/result/UIEndGame.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "engine/io/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDriver.h"
#include "services/ApiRows.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/texts/InGameContent.h"

namespace battle_test {
namespace {

using DB = C_LocalDatabaseManager;

int menuLoads = 0;

class EndScreenTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    menuLoads = 0;
    SceneManager::Register(UIEndGame::kMenuScene, [](Scene&) { ++menuLoads; });
    DataFiles::SetStepObserver(&RefuseWritesWhileSet);
  }
  void TearDown() override {
    refuseWrites = false;
    DataFiles::SetStepObserver(nullptr);
    ModeFixture::TearDown();
  }
  // A battle lost at once: the player falls with no revival, and the failed end comes 5 s later.
  void LoseBattle() {
    config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig->MaxRespawn = 0;
    StartModeBattle();
    ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
    InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
    ASSERT_TRUE(RunUntil([&] { return !recorder->endGames.empty(); }, 10));
    screen = ui->uiEndGame;
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  }
  // A battle won, its end screen's reveal over.
  void WinBattle() {
    StartModeBattle();
    KillAtPace(2, 200);
    screen = ui->uiEndGame;
    ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
    RunSeconds(5);
  }
  bool Press(const Ref<Button>& button) { return button && UiDriver().Click(button->GetGameObject()); }
  bool InMenu() const { return SceneManager::GetActiveScene().Name() == UIEndGame::kMenuScene; }

  Ref<UIEndGame> screen;
};

// A lost battle's end screen once its buttons are up, at the layout's reference shape and at a 4:3
// tablet's: its banner, rewards and ways out each in a place of their own, none covered by the
// battle's HUD behind the screen.
class EndScreenShapeTest : public EndScreenTest, public ::testing::WithParamInterface<Vector2> {
 protected:
  void SetUp() override {
    UsePackagedCatalogue();
    EndScreenTest::SetUp();
  }
  void TearDown() override {
    UiDisplay::SetSize(reference);
    EndScreenTest::TearDown();
  }
  Vector2 reference = UiDisplay::Size();
};

TEST_P(EndScreenShapeTest, TheScreenIsLegible) {
  UiDisplay::SetSize(GetParam());
  LoseBattle();
  RunSeconds(6);
  EXPECT_EQ(screen->AllBtn->Alpha(), 1);
  EXPECT_TRUE(screen->mainmenuButton->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(screen->results[3]->GetGameObject()->ActiveInHierarchy());
  std::string findings;
  for (const std::string& f : LayoutCheck::Run(*screen->GetGameObject(), "UIEndGame")) findings += f + "\n";
  EXPECT_EQ(findings, "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EndScreenShapeTest, ::testing::Values(Vector2{1920, 1080}, Vector2{1440, 1080}));

TEST(EndScreenFormat, CountsShowWithGroupSeparatorsAndAtLeastTwoDigits) {
  const std::pair<int32_t, const char*> rows[] = {{0, "00"},       {7, "07"},         {150, "150"},
                                                  {1234, "1,234"}, {12345, "12,345"}, {1234567, "1,234,567"}};
  for (const auto& [value, text] : rows) EXPECT_EQ(UIEndGame::PointFormat(value), text) << value;
}

TEST_F(EndScreenTest, AWonBattleShowsVictoryItsStarsAndTheOfflineTotals) {
  StartModeBattle();
  KillAtPace(2, 200);
  screen = ui->uiEndGame;
  ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
  engine.Step();
  EXPECT_TRUE(screen->results[1]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->results[3]->GetGameObject()->ActiveSelf());
  // The map's 300 cash halved offline, its 50 experience whole, no rank points outside rank mode.
  EXPECT_EQ(screen->rewards[0]->GetText().ValueOr(""), "150");
  EXPECT_EQ(screen->rewards[1]->GetText().ValueOr(""), "50");
  EXPECT_EQ(screen->rewards[2]->GetText().ValueOr(""), "00");
  EXPECT_EQ(screen->AllBtn->Alpha(), 0.0f);
  RunSeconds(5);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(screen->starImgs[i]->GetGameObject()->ActiveSelf()) << i;
  EXPECT_EQ(screen->AllBtn->Alpha(), 1.0f);
  EXPECT_TRUE(screen->rewardBaseImgs[1]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->rewardBaseImgs[2]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(screen->nextmatchButton->GetGameObject()->ActiveSelf());
  // Each way out is captioned with what it does (next match not with the victory banner's word),
  // shown or not: the tutorial's continue button plays on as next match does.
  const struct {
    Ref<Button> button;
    Str caption;
  } ways[] = {{screen->nextmatchButton, ButtonContent::NextMatch()},
              {screen->rematchButton, ButtonContent::ReMatch()},
              {screen->mainmenuButton, ButtonContent::MainMenu()},
              {screen->mainmenuButton2, ButtonContent::Continue()}};
  for (const auto& way : ways) {
    ASSERT_TRUE(way.button);
    const Ref<Text> caption = way.button->GetGameObject()->GetComponentInChildren<Text>(true);
    ASSERT_TRUE(caption) << way.button->GetGameObject()->Name();
    EXPECT_EQ(caption->GetText(), way.caption) << way.button->GetGameObject()->Name();
    EXPECT_FALSE(caption->GetText().IsNullOrEmpty()) << way.button->GetGameObject()->Name();
    EXPECT_NE(caption->GetText(), InGameContent::Win()) << way.button->GetGameObject()->Name();
  }
}

// The battle's bonus planes as the end screen sees them (their manager lives in the enemies layer):
// reports counted, never sent.
class CountedBonusReport : public BonusBulletEffect {
 public:
  CountedBonusReport() { Install(); }
  ~CountedBonusReport() { Uninstall(); }
  Future<bool> UpdateSkyrook() override {
    ++reports;
    return {};
  }
  int reports = 0;
};

TEST_F(EndScreenTest, TheFirstFrameReportsTheBattlesBonusPlanesOnce) {
  CountedBonusReport bonus;
  StartModeBattle();
  KillAtPace(2, 200);
  screen = ui->uiEndGame;
  ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(bonus.reports, 0);
  engine.Step();
  EXPECT_EQ(bonus.reports, 1);
  RunSeconds(5);
  EXPECT_EQ(bonus.reports, 1);
}

TEST_F(EndScreenTest, ALostBattleShowsDefeatAndNoStar) {
  LoseBattle();
  engine.Step();
  EXPECT_FALSE(screen->results[1]->GetGameObject()->ActiveSelf());
  EXPECT_EQ(screen->results[3]->GetText(), InGameContent::Loser());
  EXPECT_TRUE(screen->results[3]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(screen->Vic[1]->ActiveSelf());
  RunSeconds(4);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(screen->starImgs[i]->GetGameObject()->ActiveSelf()) << i;
  EXPECT_FALSE(screen->nextmatchButton->GetGameObject()->ActiveSelf());
}

TEST_F(EndScreenTest, TheMainMenuAfterAnAnsweredSendLoadsTheMenuOnceForADoubleTap) {
  LoseBattle();
  ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendSuccess; }, 3));
  EXPECT_TRUE(Press(screen->mainmenuButton));
  EXPECT_FALSE(Press(screen->mainmenuButton));  // the loading overlay takes the second tap
  ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 2));
  RunSeconds(1);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(QueuedResults(), 1);  // the offline answer's own entry, nothing more
}

// A rematch pressed while a kill's slow motion runs: the slow motion dies with its scene, and the
// new battle starts at full speed.
TEST_F(EndScreenTest, ARematchDuringAKillsSlowMotionStartsTheNewBattleAtFullSpeed) {
  LoseBattle();
  ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendSuccess; }, 3));
  Ref<SlowmotionManager> slow = EngineObject::FindObjectOfType<SlowmotionManager>();
  ASSERT_TRUE(slow);
  slow->OnShowSlomotion();
  ASSERT_EQ(Time::TimeScale(), slow->timeScale);
  const std::string scene(screen->GetGameObject()->GetScene()->Name());
  screen->RematchClick();
  ASSERT_TRUE(RunUntil([&] { return !screen; }, 2));
  engine.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), scene);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// The device's database could not save the result (its folder refused the write), so the account
// lacks it: leaving gives the send up and queues nothing of it either. (The request record is
// not a call the server takes: its result goes as the bytes the database queues with an answer.)
TEST_F(EndScreenTest, AFailedSendIsGivenUpBeforeTheMenuLoadsWithNothingQueued) {
  refuseWrites = true;
  LoseBattle();
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(RunUntil([&] { return stats->sendError; }, 3));
  ASSERT_TRUE(ui->PopupOkOpen());  // the statistics' retry dialog
  EXPECT_EQ(QueuedResults(), 0);
  EXPECT_TRUE(Press(screen->mainmenuButton));
  ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 2));
  refuseWrites = false;
  EXPECT_EQ(QueuedResults(), 0);
  EXPECT_TRUE(stats->sendGivenUp);
  EXPECT_FALSE(stats->sendSuccess) << "not reported as accepted";
  EXPECT_EQ(stats->sendCount, 1);
  EXPECT_TRUE(stats->reqData);
}

TEST_F(EndScreenTest, ASendThatFailsWhileTheScreenWaitsKeepsItWaitingForTheRetry) {
  refuseWrites = true;
  LoseBattle();
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats->haveSend && !stats->sendSuccess && !stats->sendError);
  ASSERT_TRUE(Press(screen->mainmenuButton));
  ASSERT_TRUE(RunUntil([&] { return stats->sendError; }, 3));
  RunSeconds(1);
  EXPECT_FALSE(InMenu()) << "a failed send keeps the screen waiting";
  EXPECT_EQ(QueuedResults(), 0);
  // The statistics' retry dialog sends again; its acceptance lets the screen leave.
  ASSERT_TRUE(ui->PopupOkOpen());
  refuseWrites = false;
  ui->PressPopupOk();
  ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 3));
  EXPECT_TRUE(stats->sendSuccess);
  EXPECT_EQ(stats->sendCount, 2);
  EXPECT_EQ(menuLoads, 1);
}

TEST_F(EndScreenTest, AForcedContinueIsMarkedAndLeavesAsItsButtonDoes) {
  WinBattle();
  EXPECT_FALSE(screen->allowForceContinue);
  screen->ContinueRematch();
  EXPECT_TRUE(screen->allowForceContinue);
  EXPECT_EQ(screen->PendingScene(), std::string(screen->GetGameObject()->GetScene()->Name()));
}

TEST_F(EndScreenTest, TheThreeWaysOutShareOneClickClock) {
  WinBattle();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  screen->MainMenuClick();
  const int32_t played = player->CurrentMapPlayed;
  ASSERT_NE(played, -1);
  // A next match at once after the main menu is a double click: nothing of it runs.
  screen->NextMatchClick();
  EXPECT_EQ(player->CurrentMapPlayed, played);
  EXPECT_EQ(screen->PendingScene(), UIEndGame::kMenuScene);
}

TEST_F(EndScreenTest, LeavingWhileTheSendIsOnItsWayWaitsForItsAnswer) {
  config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig->MaxRespawn = 0;
  StartModeBattle();
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
  InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
  // The failed end sends the result and opens the screen in one frame; the answer comes after.
  ASSERT_TRUE(RunUntil([&] { return !recorder->endGames.empty(); }, 10));
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats->haveSend && !stats->sendSuccess && !stats->sendError);
  screen = ui->uiEndGame;
  ASSERT_TRUE(Press(screen->mainmenuButton));
  ASSERT_EQ(screen->PendingScene(), UIEndGame::kMenuScene);
  engine.Step();
  ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 2));
  EXPECT_TRUE(stats->sendSuccess);
  EXPECT_EQ(stats->sendCount, 1);
  EXPECT_EQ(QueuedResults(), 1);  // the offline answer's own entry: applied once, kept once
  EXPECT_EQ(DB::NeedAccount()->AccountInfo->Exp, stats->reqData->Exp);
}

}  // namespace
}  // namespace battle_test
