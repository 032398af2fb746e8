// The end screen's tutorials, offline: the turret tutorial that a stage lost often enough opens over
// the end screen when the defeat's reveal ends, the check behind it case by case, the chest
// tutorial when the tutorial chest waits, and the tutorials' own way home, which leaves no result
// behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/result/UIEndGame.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "engine/io/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "ui/BattleHooks.h"
#include "ui/screens/tutorials/TutorialLayers.h"

namespace battle_test {
namespace {

namespace RS = Korvane::API::SharedData::Models::ResponseData;
namespace Core = Korvane::API::SharedData::Models::Core;
using State = Korvane::ConfigData::Enums::TurretState;

// A turret the account holds: its id, level and whether it is manned.
struct Held {
  int32_t id, level;
  bool equipped;
};

class EndTutorialTest : public ModeFixture {
 protected:
  void SetUp() override {
    UsePackagedCatalogue();
    ModeFixture::SetUp();
    // The fixture's stage (battle key 1) asks for turret 2 at level 2 once it has been lost three
    // times; turret 2 costs 300 cash and each of its levels 100. Turret 1 is the account's own.
    auto stages = NewMap<int32_t, Ref<BM::CombatDefenseItem>>();
    auto wanted = New<BM::CombatDefenseItem>();
    wanted->TurretId = 2;
    wanted->TurretLevel = 2;
    stages->Set(1, wanted);
    config->CombatDefenseConfig = New<BM::CombatDefenseConfig>(stages, 3);
    auto better = New<BM::Turret>(*(*config->Turrets)[0]);
    better->Id = 2;
    better->CashPrice = 300;
    better->UpgradeCashPrice = 100;
    config->Turrets->push_back(better);
    config->GunPriceSystem = New<BM::GunPriceSystem>();
    config->GunPriceSystem->LevelUpradeTree = NewMap<int32_t, List<float>>();
    config->GunPriceSystem->LevelUpradeTree->Set(2, NewList<float>({1, 1, 1}));
    config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig->MaxRespawn = 0;
    SceneManager::Register(UIEndGame::kMenuScene, &NoScene);
  }
  void TearDown() override {
    refuseWrites = false;
    DataFiles::SetStepObserver(nullptr);
    ModeFixture::TearDown();
  }
  // The account the data manager holds: its cash and turrets.
  static void HoldTurrets(int64_t cash, const std::vector<Held>& turrets) {
    HoldAccount(3, 0, cash);
    auto infos = NewList<Ref<BM::TurretInfo>>();
    for (const Held& t : turrets)
      infos->push_back(New<BM::TurretInfo>(t.id, t.level, t.equipped ? State::Equipped : State::None, DateTime()));
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::GetAccountResponseData->Data->TurretInfos = infos;
  }
  // A battle lost at once, its end screen up.
  void Lose() {
    if (!ui) {
      StartModeBattle();
    } else {
      ASSERT_TRUE(RunUntil([&] { return UIManager::Instance() && UIManager::Instance() != ui; }, 5));
      ui = UIManager::Instance();
    }
    ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
    InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
    ASSERT_TRUE(RunUntil([&] { return ui->uiEndGame && ui->uiEndGame->GetGameObject()->ActiveInHierarchy(); }, 10));
    screen = ui->uiEndGame;
    ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendSuccess; }, 3));
  }
  static void NoScene(Scene&) {}
  // A touch at the middle of `g`, as a finger gives it: to whatever is drawn on top there.
  static void Touch(const Ref<GameObject>& g) {
    const auto corners = RectTransform::Of(g->GetTransform().Get())->WorldCorners();
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    UiDriver driver;
    driver.PointerDown({middle.x, middle.y});
    driver.PointerUp({middle.x, middle.y});
  }
  bool TurretTutorialUp() const {
    return ui->E_LTutorialTurret && ui->E_LTutorialTurret->GetGameObject()->ActiveInHierarchy();
  }
  Ref<UIEndGame> screen;
};

TEST_F(EndTutorialTest, TheThirdDefeatOfAStageOpensTheTurretTutorialOverTheEndScreen) {
  // The account holds 1,000 cash and mans the starting turret.
  HoldTurrets(1000, {{1, 1, true}});
  for (int defeat = 1; defeat <= 3; ++defeat) {
    SCOPED_TRACE(defeat);
    Lose();
    RunSeconds(1.5f);
    EXPECT_FALSE(TurretTutorialUp()) << "not before the reveal ends";
    RunSeconds(1);
    EXPECT_EQ(TurretTutorialUp(), defeat == 3);
    if (defeat < 3) {
      RunSeconds(1);
      ASSERT_TRUE(UiDriver().Click(screen->rematchButton->GetGameObject()));
    }
  }
  EXPECT_EQ(player->TurretTutId, 2);
  EXPECT_EQ(player->TurretTutLevel, 2);
  EXPECT_EQ(*player->TurretTutStep, (std::vector<int32_t>{1, 2})) << "buy it, then upgrade it";
  // Its battle half stands over the end screen and takes the presses there.
  Ref<Canvas> tutorial = ui->E_LTutorialTurret->GetGameObject()->GetComponent<Canvas>();
  EXPECT_GT(tutorial->EffectiveSortingOrder(),
            screen->GetGameObject()->GetComponent<Canvas>()->EffectiveSortingOrder());
  RunSeconds(1);
  Touch(screen->rematchButton->GetGameObject());
  EXPECT_EQ(screen->PendingScene(), "") << "the rematch under the tutorial takes no touch";
  Ref<C_LTutorialTurret> turret = ui->E_LTutorialTurret->C_LTutorialTurret;
  Touch(turret->gameOkBtn->GetGameObject());
  EXPECT_TRUE(turret->gameTuts[1]->ActiveInHierarchy());
  ASSERT_TRUE(UiDriver().Click(turret->gameHomeBtn->GetGameObject()));
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().Name() == UIEndGame::kMenuScene; }, 3));
}

TEST_F(EndTutorialTest, DefeatsTheDeviceAnsweredAddUpAcrossRuns) {
  // Offline the device's database answers the result; the count the turret tutorial waits for must
  // outlive the run, and a run whose menus never asked for the counts must count on from them, or a
  // player who loses a stage once a run never sees the tutorial.
  HoldTurrets(1000, {{1, 1, true}});
  std::vector<int32_t> stages;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    if (run > 1) {
      // The next run starts with nothing cached; its menus do not ask for the counts.
      std::lock_guard lock(C_DataManager::StoreLock());
      C_DataManager::GetDefeatStatisticsResponseData = nullptr;
      C_LocalDatabaseManager::GetDefeatStatisticsResponseData = nullptr;
      RunSeconds(1);
      ASSERT_TRUE(UiDriver().Click(screen->rematchButton->GetGameObject()));
    }
    Lose();
    std::lock_guard lock(C_DataManager::StoreLock());
    ASSERT_TRUE(C_DataManager::GetDefeatStatisticsResponseData);
    const Map<int32_t, int32_t>& counted = C_DataManager::GetDefeatStatisticsResponseData->Data->Data;
    ASSERT_TRUE(counted);
    ASSERT_EQ(counted->Count(), 1);
    stages = counted->Keys();
  }
  // A next start reads the file afresh.
  std::lock_guard lock(C_DataManager::StoreLock());
  C_LocalDatabaseManager::GetDefeatStatisticsResponseData = nullptr;
  Ref<RS::GetDefeatStatisticsResponseData> read = C_LocalDatabaseManager::NeedDefeat();
  ASSERT_TRUE(read && read->Data && read->Data->ContainsKey(stages[0]));
  EXPECT_EQ(read->Data->Get(stages[0]), 2);
}

// A result the device's database could not save is given up on the way home: the account lacks
// it and nothing of it is queued.
TEST_F(EndTutorialTest, TheTutorialsWayHomeGivesUpAResultThatCouldNotBeSaved) {
  DataFiles::SetStepObserver(&RefuseWritesWhileSet);
  refuseWrites = true;
  StartModeBattle();
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
  InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
  ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats->sendError; }, 10));
  Ref<PlayerStats> stats = Config::PlayerStats;
  Netwrok::GameClient::Instance()->ShowTutorialTurret.Publish();
  engine.Step();
  ASSERT_TRUE(TurretTutorialUp());
  EXPECT_EQ(QueuedResults(), 0);
  ASSERT_TRUE(PlayerManager::myPlayer);
  ASSERT_TRUE(UiDriver().Click(ui->E_LTutorialTurret->C_LTutorialTurret->gameHomeBtn->GetGameObject()));
  EXPECT_FALSE(PlayerManager::myPlayer) << "the battle's player is forgotten as the menu's scene is asked for";
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().Name() == UIEndGame::kMenuScene; }, 3));
  refuseWrites = false;
  EXPECT_EQ(QueuedResults(), 0) << "the account lacks it: nothing is owed to the server";
  EXPECT_TRUE(stats->sendGivenUp);
}

struct TurretCase {
  const char* name;
  bool won, done;
  int defeats;
  int64_t cash;
  std::vector<Held> turrets;
  bool shown;
  std::vector<int32_t> steps;
};

class TurretCheckTest : public EndTutorialTest, public ::testing::WithParamInterface<TurretCase> {};

TEST_P(TurretCheckTest, OffersTheTutorialOnlyWhenTheRecommendedTurretIsBetterAndWithinReach) {
  const TurretCase& c = GetParam();
  player->DoneTurretTut = c.done;
  if (c.won) {
    StartModeBattle();
    KillAtPace(2, 200);
    screen = ui->uiEndGame;
    ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
  } else {
    Lose();
  }
  HoldTurrets(c.cash, c.turrets);
  // The battle just played counts as a defeat when lost; the earlier ones are the data manager's.
  for (int d = c.won ? 0 : 1; d < c.defeats; ++d) C_DataManager::UpdateDefeat(0);
  player->TurretTutStep = NewList<int32_t>();
  EXPECT_EQ(screen->IsShowTurretTutorial(), c.shown);
  EXPECT_EQ(*player->TurretTutStep, c.steps);
  // The screen serves the same check below the battle while it is up.
  std::shared_ptr<IEndGameTutorials> served = IEndGameTutorials::Current();
  ASSERT_TRUE(served);
  EXPECT_EQ(served->IsShowTurretTutorial(), c.shown);
}

const TurretCase kTurretCases[] = {
    {"NotOwnedAndAffordable", false, false, 3, 500, {{1, 1, true}}, true, {1, 2}},
    {"NotOwnedAndTooDear", false, false, 3, 499, {{1, 1, true}}, false, {}},
    {"OwnedAndNotManned", false, false, 3, 0, {{1, 1, true}, {2, 2, false}}, true, {0, 2}},
    {"MannedBelowTheLevel", false, false, 3, 100, {{2, 1, true}}, true, {2}},
    {"MannedBelowTheLevelAndTooDear", false, false, 3, 99, {{2, 1, true}}, false, {}},
    {"MannedAtTheLevel", false, false, 3, 1000, {{2, 2, true}}, false, {}},
    {"MannedAboveTheLevel", false, false, 3, 1000, {{2, 3, true}}, false, {}},
    {"ABetterTurretManned", false, false, 3, 1000, {{3, 1, true}}, false, {}},
    {"TooFewDefeats", false, false, 2, 1000, {{1, 1, true}}, false, {}},
    {"TheTutorialDone", false, true, 3, 1000, {{1, 1, true}}, false, {}},
    {"AWonBattle", true, false, 3, 1000, {{1, 1, true}}, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TurretCheckTest, ::testing::ValuesIn(kTurretCases),
                         [](const ::testing::TestParamInfo<TurretCase>& info) { return std::string(info.param.name); });

TEST_F(EndTutorialTest, ADefeatWithTheTutorialChestWaitingLeadsToTheChestAboveTheDimmer) {
  // The tutorial chest (kind 9) in the first slot, the chest tutorial not begun.
  auto tutorial = New<BM::TutorialConfig>();
  tutorial->OpenChestId = 9;
  tutorial->OpenChestStepId = 5;
  tutorial->EquipAccessoryStepId = 7;
  config->BattleConfig->TutorialConfig = tutorial;
  HoldTurrets(0, {{1, 1, true}});
  {
    auto chests = New<RS::GetBattleChestResponseData>();
    chests->Slot1 = New<BM::BattleChestInfo>(9, 0, DateTime::UtcNow(), false);
    chests->Slot1->Amount = 1;
    auto answer = New<Core::HttpResponse<Ref<RS::GetBattleChestResponseData>>>();
    answer->Data = chests;
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::GetBattleChestResponseData = answer;
  }
  Lose();
  const Ref<GameObject> buttons = screen->AllBtn->GetGameObject();
  RunSeconds(2.1f);
  ASSERT_TRUE(ui->E_LTutorialChest);
  EXPECT_FALSE(TurretTutorialUp());
  EXPECT_TRUE(screen->Dimm->ActiveInHierarchy());
  EXPECT_EQ(buttons->GetTransform()->Parent(), screen->RewardParent->GetTransform());
  // The chest's row first, then cash, experience and rank points, all above the dimmer.
  std::vector<std::string> order;
  for (const Ref<Transform>& row : screen->rewardLayout->GetTransform()->Children())
    order.push_back(row->GetGameObject()->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"RewardChest", "RewardCash", "RewardExp", "RewardRankPoint"}));
  EXPECT_GT(screen->RewardParent->GetTransform()->GetSiblingIndex(), screen->Dimm->GetTransform()->GetSiblingIndex());
}

}  // namespace
}  // namespace battle_test
