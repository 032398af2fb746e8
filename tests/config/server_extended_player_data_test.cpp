// The live player record: its defaults, the loadout rebuilt from an account, and the fired rockets
// it reports to the battle's statistics.
#include <gtest/gtest.h>

#include <memory>

#include "base/Errors.h"
#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/BattleStatistics.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/loop/Engine.h"

namespace {

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
using AccountData = Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData;

// The record and the config are reached through process-wide state, so each test installs its own
// pair and TearDown replaces both. player_ and Config::PlayerData are the same object, and a
// change through one is seen through the other.
class LivePlayerRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->BattleConfig = New<M::BattleConfig>();
    auto tutorial = New<M::TutorialConfig>();
    tutorial->Weapon1Id = 41;
    tutorial->Weapon2Id = 42;
    tutorial->TurretId = 3;
    config->BattleConfig->TutorialConfig = tutorial;
    auto turret = New<M::Turret>();
    turret->Id = 2;
    turret->UpgradeInfos = NewList<Ref<M::TurretUpgradeInfo>>();
    // The table has three levels with indexes 0 to 2, and the differing reliabilities reveal which
    // row a test ended up with.
    for (int reliability : {10, 20, 30}) {
      auto level = New<M::TurretUpgradeInfo>();
      level->TurretParam = New<M::TurretParam>();
      level->TurretParam->Reliability = reliability;
      turret->UpgradeInfos->push_back(level);
    }
    config->Turrets = NewList<Ref<M::Turret>>({turret});
    config->Supporters = NewList<Ref<M::Supporter>>();
    // The gap between 2 and 7 is deliberate test data: there are three supporters but none with id
    // 3, which separates counting supporters from looking them up by id.
    for (int id : {1, 2, 7}) {
      auto s = New<M::Supporter>();
      s->Id = id;
      config->Supporters->push_back(s);
    }
    ConfigDataHelper::SetSharedData(config);
    player_ = New<ExtendedPlayerData>();
    Config::PlayerData = player_;
  }
  void TearDown() override {
    Config::PlayerData = New<ExtendedPlayerData>();
    ConfigDataHelper::SetSharedData(nullptr);
  }
  // The turret id 2 matches the one turret in the config, so the level and the state are what
  // decide the outcome of a conversion.
  static Ref<AccountData> AccountWithTurret(int32_t level, E::TurretState state) {
    auto account = New<AccountData>();
    account->AccountInfo = New<M::AccountInfo>();
    auto t = New<M::TurretInfo>();
    t->TurretID = 2;
    t->Level = level;
    t->TurretState = state;
    account->TurretInfos = NewList<Ref<M::TurretInfo>>({t});
    return account;
  }
  Ref<ExtendedPlayerData> player_;
};

TEST_F(LivePlayerRecordTest, AFreshRecordHasItsDefaults) {
  ExtendedPlayerData p;
  EXPECT_EQ(p.ModeType, E::ModeType::ShoreHold);
  EXPECT_EQ(p.MenuMode, E::ModeType::ShoreHold);
  EXPECT_EQ(p.PvPModeType, E::ModeType::RankShoreHoldSolo);
  EXPECT_EQ(p.Energy, 10);
  EXPECT_EQ(p.RegionId, 1);
  EXPECT_TRUE(p.IsRandomMap);
  EXPECT_EQ(p.MapName, "");
  EXPECT_EQ(p.PvpMapName, "");
  // These fields use -1 for "nothing yet", since 0 could be a real id or index.
  for (int32_t v :
       {p.ShowNotiUnlockNewmap, p.ShowFeatureId, p.CurrentMapPlayed, p.CurrentShoreHoldProgress, p.TryWeaponEventId})
    EXPECT_EQ(v, -1);
}

// Taken from the account, the turret would have level 1 and the config's reliability 20. Level 5
// and reliability -1 therefore show that the account was not consulted. The four supporters
// likewise exceed the three in the config.
TEST_F(LivePlayerRecordTest, TheTutorialLoadoutIgnoresTheAccount) {
  player_->ModeType = E::ModeType::Tutorial;
  auto before = player_->shoreholdTicketAttribute;
  player_->Convert(AccountWithTurret(1, E::TurretState::Equipped));
  ASSERT_EQ(player_->WeaponDatas->size(), 2u);
  EXPECT_EQ((*player_->WeaponDatas)[0]->WeaponId, 41);
  // Reading index 7 also requires the accessory list to have at least eight entries.
  EXPECT_EQ((*(*player_->WeaponDatas)[0]->AccessoryLevel)[7], 0);
  EXPECT_EQ((*player_->WeaponDatas)[1]->AmmoAmount->Get(9), 100);
  ASSERT_EQ(player_->TurretDatas->size(), 1u);
  EXPECT_EQ((*player_->TurretDatas)[0]->TurretLevel, 5);
  EXPECT_EQ((*player_->TurretDatas)[0]->Reliability, -1);
  EXPECT_EQ(player_->SupporterDatas->size(), 4u);
  // The tutorial path must leave the ticket attribute as it was before the conversion.
  EXPECT_EQ(player_->shoreholdTicketAttribute, before);
}

TEST_F(LivePlayerRecordTest, TheTurretLevelStaysInsideItsTable) {
  // The stored level is used as an index into the upgrade table. Level 3 with three rows is one
  // past the end, so it is brought down to 2, whose reliability is 30. The default turret has id
  // 1, which the config does not contain, and it gets reliability 0.
  struct Case {
    Ref<AccountData> account;
    int32_t turretId, level, reliability;  // -1: no turret at all
  } cases[] = {
      {AccountWithTurret(3, E::TurretState::Equipped), 2, 2, 30},  // stored at the table's length
      {AccountWithTurret(1, E::TurretState::None), 1, 0, 0},       // none equipped: the default turret
      {New<AccountData>(), -1, 0, 0},                              // no turret list: none
  };
  // One record goes through all the cases, so a conversion has to replace the turrets of the one
  // before. In the last case the list must be empty but not null.
  for (const Case& c : cases) {
    player_->Convert(c.account);
    if (c.turretId < 0) {
      EXPECT_TRUE(player_->TurretDatas->empty());
      continue;
    }
    ASSERT_EQ(player_->TurretDatas->size(), 1u);
    EXPECT_EQ((*player_->TurretDatas)[0]->TurretId, c.turretId);
    EXPECT_EQ((*player_->TurretDatas)[0]->TurretLevel, c.level);
    EXPECT_EQ((*player_->TurretDatas)[0]->Reliability, c.reliability);
  }
}

// The result has one entry per configured supporter, numbered 1, 2, 3 by position. The third
// therefore has id 3, although the config calls it 7. The owned supporter with id 2 lands at index
// 1 and brings its level 1, and those not owned get level 0.
TEST_F(LivePlayerRecordTest, SupportersAreCountedNotLookedUpById) {
  auto owned = New<M::SupporterInfo>();
  owned->Id = 2;
  owned->Level = 1;
  owned->UpgradeTime = DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  player_->UpdateSuppoters(NewList<Ref<M::SupporterInfo>>({owned}));
  ASSERT_EQ(player_->SupporterDatas->size(), 3u);
  EXPECT_EQ((*player_->SupporterDatas)[2]->Id, 3);
  EXPECT_EQ((*player_->SupporterDatas)[1]->Level, 1);
  EXPECT_EQ((*player_->SupporterDatas)[0]->Level, 0);
}

// Avatar and border are each kept when -1 is passed, while name and region are replaced in the
// same call.
TEST_F(LivePlayerRecordTest, ANegativeAvatarKeepsTheOldOne) {
  player_->UpdateNameAndReion("Ann", "VN", 4, 9);
  player_->UpdateNameAndReion("Bo", "US", -1, -1);
  EXPECT_EQ(player_->AvatarId, 4);
  EXPECT_EQ(player_->BorderId, 9);
  EXPECT_EQ(player_->AccountName, "Bo");
  EXPECT_EQ(player_->Region, "US");
}

// The battle's statistics as far as the record sees them: the fired rockets, and a count that fails
// when told to.
struct FiredRockets final : BattleStatistics {
  int fired = 0;
  bool fail = false;
  // The counter goes up before the throw, so a test can still see that a failing report was
  // attempted.
  void UpdateFireRocket() override {
    ++fired;
    if (fail) throw InvalidOperationError("The statistics are gone.");
  }
};

TEST_F(LivePlayerRecordTest, EverySpentRoundCountsAFiredRocketWhateverTheStatisticsDo) {
  Engine engine;  // an unreported round goes to a worker
  auto launcher = New<M::WeaponData>();
  launcher->WeaponId = 4;
  launcher->AmmoAmount = NewMap<int32_t, int32_t>();
  launcher->AmmoAmount->Add(9, 3);
  player_->WeaponDatas = NewList<Ref<M::WeaponData>>({launcher});
  auto stats = std::make_shared<FiredRockets>();
  // The test keeps its own shared pointer, which lets it read the counter even after the
  // statistics have been uninstalled.
  BattleStatistics::Install(stats);

  EXPECT_TRUE(player_->UseAmmo(4, 9));
  EXPECT_EQ(stats->fired, 1);
  // Nothing spent, nothing counted; the tutorial's rounds are free.
  EXPECT_FALSE(player_->UseAmmo(4, 10));
  // An ammunition type the weapon lacks and a weapon the player does not carry are both refused
  // with false.
  EXPECT_FALSE(player_->UseAmmo(8, 9));
  player_->ModeType = E::ModeType::Tutorial;
  EXPECT_TRUE(player_->UseAmmo(4, 9));
  player_->ModeType = E::ModeType::ShoreHold;
  EXPECT_EQ(stats->fired, 1);
  // Of the three rounds one is gone. The tutorial shot returned true but took nothing, so 2 are
  // left.
  EXPECT_EQ(launcher->AmmoAmount->Get(9), 2);
  // A count that fails does not undo the shot.
  stats->fail = true;
  // The exception from the statistics must not reach the caller, because the round has already
  // been fired. The stock goes from 2 to 1 here, and the shot without statistics takes it to 0.
  EXPECT_TRUE(player_->UseAmmo(4, 9));
  EXPECT_EQ(stats->fired, 2);
  // Without statistics the round is spent all the same.
  BattleStatistics::Install(nullptr);
  EXPECT_TRUE(player_->UseAmmo(4, 9));
  EXPECT_EQ(launcher->AmmoAmount->Get(9), 0);
  EXPECT_EQ(stats->fired, 2);
}

}  // namespace
