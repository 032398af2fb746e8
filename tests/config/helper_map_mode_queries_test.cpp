// Tutorial steps, mode and feature queries with their fallbacks, and the main mode's maps: lookups,
// names, first-clear rewards, claim tables, package checks and combat defence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "battle_queries_fixture.h"
#include "engine/core/Application.h"

using namespace config_test;
namespace fs = std::filesystem;

namespace {

// ---- tutorial ----

class TutorialTest : public BattleQueryTest {
 protected:
  // The base SetUp runs first because config, player and Battle() are used right after it.
  void SetUp() override {
    BattleQueryTest::SetUp();
    config->FeatureConfig = New<M::FeatureConfig>();
    config->PlayerDefaultConfig = New<M::PlayerDefaultConfig>();
    // The step at which the tutorial counts as complete. The step checks compare the player's
    // TutStep with this 10.
    config->PlayerDefaultConfig->TutStep = 10;
    tut = New<M::TutorialConfig>();
    // With these ids, upgrade-all counts as done from step 3 and the chest as passed from step 4,
    // one below OpenChestStepId.
    tut->UpgradeAllStepId = 3;
    tut->OpenChestStepId = 5;
    Battle()->TutorialConfig = tut;
  }
  // The same object that the battle configuration holds, so a test can change a field here after
  // SetUp and the queries see it.
  Ref<M::TutorialConfig> tut;
};

TEST_F(TutorialTest, StepChecks) {
  struct Case {
    int32_t step;
    bool lastStep;
    bool maxStep, maxUpgradeAll, openChestTut, passOpenChestTut;
  };
  // The chest checks need an id; without one, PassOpenChestTut is true at once and the rows for
  // steps 2 and 3 would not hold.
  tut->OpenChestId = 4;
  // Step 4 is the overlap: the chest tutorial still counts as open while the chest already counts
  // as passed. At step 10 an open last step holds back IsMaxTutorialStep only; the other three
  // answers do not change.
  const Case cases[] = {
      {2, false, false, false, true, false},  // before the upgrade-all step
      {3, false, false, true, true, false},   // s < OpenChestStepId - 1
      {4, false, false, true, true, true},    // from OpenChestStepId - 1 on
      {10, false, true, true, false, true},   // complete
      {10, true, false, true, false, true},   // the last step is still open
  };
  for (const Case& c : cases) {
    player->TutStep = c.step;
    player->LastStep = c.lastStep;
    EXPECT_EQ(ConfigDataHelper::IsMaxTutorialStep(), c.maxStep) << c.step << c.lastStep;
    EXPECT_EQ(ConfigDataHelper::IsMaxUpgradeAllTutorialStep(), c.maxUpgradeAll) << c.step;
    EXPECT_EQ(ConfigDataHelper::IsOpenChestTut(), c.openChestTut) << c.step;
    EXPECT_EQ(ConfigDataHelper::PassOpenChestTut(), c.passOpenChestTut) << c.step;
  }
  EXPECT_TRUE(ConfigDataHelper::IsMaxChestTutorialStep());

  config->FeatureConfig->NotUseTutorial = true;
  // Step 0 would fail both checks by number, so the true results come from the switch alone.
  player->TutStep = 0;
  EXPECT_TRUE(ConfigDataHelper::IsMaxTutorialStep());
  EXPECT_TRUE(ConfigDataHelper::IsMaxUpgradeAllTutorialStep());
  EXPECT_FALSE(ConfigDataHelper::IsOpenChestTut());
}

TEST_F(TutorialTest, ItemChecksAndTheChestSwitch) {
  tut->EquipAccessoryId = 7;
  EXPECT_TRUE(ConfigDataHelper::PassEquipAccessoryId(7));
  EXPECT_FALSE(ConfigDataHelper::PassSelectAccessoryId(7));  // needs a chest id
  // While no chest is configured, id 0 is not accepted as a match for the unset field.
  EXPECT_FALSE(ConfigDataHelper::PassOpenChestId(0));
  EXPECT_TRUE(ConfigDataHelper::PassOpenChestTut());  // no chest configured
  tut->OpenChestId = 2;
  EXPECT_TRUE(ConfigDataHelper::PassOpenChestId(2));
  EXPECT_TRUE(ConfigDataHelper::PassSelectAccessoryId(7));
  // Step 9 is past the chest step, so PassOpenChestTut would be true without the switch set on the
  // next line. That switch turns the accessory check off as well.
  player->TutStep = 9;
  config->FeatureConfig->NotUseTutorialChest = true;
  EXPECT_FALSE(ConfigDataHelper::PassOpenChestId(2));
  EXPECT_FALSE(ConfigDataHelper::PassEquipAccessoryId(7));
  EXPECT_FALSE(ConfigDataHelper::PassOpenChestTut());
  EXPECT_FALSE(ConfigDataHelper::IsOpenChestTut());

  // The chest switch is still on, yet PassOpenChestTut goes from false to true: an absent tutorial
  // record is decided before the switch is looked at.
  Battle()->TutorialConfig = nullptr;
  EXPECT_FALSE(ConfigDataHelper::PassOpenChestId(2));
  EXPECT_TRUE(ConfigDataHelper::PassOpenChestTut());
  EXPECT_EQ(ConfigDataHelper::GetOpenChestStepId(), 0);
  EXPECT_EQ(ConfigDataHelper::GetUpgradeAllStepId(), 0);
}

TEST_F(TutorialTest, StepRewardsAndTurretTutorialLimit) {
  auto rewards = NewList<Ref<M::RewardItem>>({New<M::RewardItem>()});
  auto level = New<M::FightLevelConfig>();
  level->Rewards = rewards;
  auto map = New<M::ModeShoreHoldConfig>();
  map->FightConfig = New<M::FightConfig>();
  // The first level has no rewards of its own, so index 1 must reach the second level to find the
  // list.
  map->FightConfig->FightLevels = NewList<Ref<M::FightLevelConfig>>({New<M::FightLevelConfig>(), level});
  tut->ShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>({map});
  // Compares addresses, so the configured list itself has to be returned and not an equal one.
  EXPECT_EQ(ConfigDataHelper::GetStepTutorialBattleRewards(1).Get(), rewards.Get());
  // The map has two levels, so index 2 is just past the end. Like -1, it gives null and no error.
  EXPECT_TRUE(ConfigDataHelper::GetStepTutorialBattleRewards(2).IsNull());
  EXPECT_TRUE(ConfigDataHelper::GetStepTutorialBattleRewards(-1).IsNull());
  // 1000 stands in while there is no combat defence record; with one, the limit is its MaxDefeat.
  EXPECT_EQ(ConfigDataHelper::GetMaxShowTurretTut(), 1000);
  config->CombatDefenseConfig = New<M::CombatDefenseConfig>();
  config->CombatDefenseConfig->MaxDefeat = 3;
  EXPECT_EQ(ConfigDataHelper::GetMaxShowTurretTut(), 3);
}

// ---- modes and features ----

TEST_F(BattleQueryTest, FallbacksWithoutRecords) {
  // First no configuration at all, then one without a duo record: the queries must answer in both
  // states.
  ConfigDataHelper::data = nullptr;
  EXPECT_EQ(ConfigDataHelper::UseRemoveAdId(), 10);
  EXPECT_EQ(ConfigDataHelper::GetMessageLimit(), 5);
  EXPECT_EQ(ConfigDataHelper::GetHintLevel(), 0);
  EXPECT_FALSE(ConfigDataHelper::GetActiveWorlMap());
  EXPECT_TRUE(ConfigDataHelper::GetDataName(0).IsNull());
  ConfigDataHelper::data = config;
  EXPECT_FLOAT_EQ(ConfigDataHelper::GetTimeRescue(), 6);
  EXPECT_FLOAT_EQ(ConfigDataHelper::GetDistanceRescue(), 2);
  EXPECT_FLOAT_EQ(ConfigDataHelper::GetTimeReduce(), 0.5f);
  EXPECT_EQ(ConfigDataHelper::GetHealthRegen(), 10);
  EXPECT_TRUE(ConfigDataHelper::GetPVEConfig().IsNull());
  Battle()->DuoConfig = New<M::DuoConfig>();
  Battle()->DuoConfig->TimeRescue = 1.5f;
  EXPECT_FLOAT_EQ(ConfigDataHelper::GetTimeRescue(), 1.5f);
  // The record now exists with this field unset, and the result is 0 instead of 10. The fallback
  // replaces an absent record, not a zero in a present one.
  EXPECT_EQ(ConfigDataHelper::GetHealthRegen(), 0);
  EXPECT_TRUE(ConfigDataHelper::GetDataName(-1).IsNull());
}

TEST_F(BattleQueryTest, ModeGroupsAndModeChosenRecords) {
  auto mode = [](E::ModeType t) {
    auto m = New<M::ModeConfig>();
    m->ModeType = t;
    return m;
  };
  auto group = [](std::initializer_list<Ref<M::ModeConfig>> modes) {
    auto g = New<M::ModeGroupConfig>();
    g->ModeConfigs = NewList<Ref<M::ModeConfig>>(modes);
    return g;
  };
  // The null group in the middle is skipped in the search but still counts as a position, which is
  // why the solo mode is found at index 2.
  auto pvp = New<M::PVPConfig>();
  pvp->ModeGroupConfigs = NewList<Ref<M::ModeGroupConfig>>(
      {group({mode(E::ModeType::DeathMatchPVP)}), nullptr, group({mode(E::ModeType::SoloDeathMatchPVP)})});
  auto solo = mode(E::ModeType::SoloDeathMatchPVP);
  // A separate flat list, used by the lookup that returns a record. It shares no objects with the
  // groups, so the address check below shows which list was searched.
  pvp->ModeConfigs = NewList<Ref<M::ModeConfig>>({mode(E::ModeType::DeathMatchPVP), solo});
  Battle()->PVPConfig = pvp;
  EXPECT_EQ(ConfigDataHelper::GetIndexModeConfigWithType(E::ModeType::SoloDeathMatchPVP), 2);
  // An unknown mode gives 0, the same as a match in the first group, so a caller cannot tell the
  // two apart from the index. The record lookup below returns null instead.
  EXPECT_EQ(ConfigDataHelper::GetIndexModeConfigWithType(E::ModeType::Hunting), 0);
  EXPECT_EQ(ConfigDataHelper::GetModeConfigWithType(E::ModeType::SoloDeathMatchPVP).Get(), solo.Get());
  EXPECT_TRUE(ConfigDataHelper::GetModeConfigWithType(E::ModeType::Hunting).IsNull());

  EXPECT_TRUE(ConfigDataHelper::GetPackageSupportConfig().IsNull());  // no balance record
  auto balance = New<M::BalanceConfig>();
  // Three empty but distinct lists are enough, because the checks compare addresses and not
  // contents.
  balance->PvE = NewList<Ref<M::PackageDropConfig>>();
  balance->PvP = NewList<Ref<M::PackageDropConfig>>();
  balance->Supports = NewList<Ref<M::PackageDropConfig>>();
  Battle()->BalanceConfig = balance;
  // The player's current mode selects the table: the main mode gets the PvE drops and no support
  // packages, the PVP mode gets the PvP drops and the support list.
  player->ModeType = E::ModeType::ShoreHold;
  EXPECT_TRUE(ConfigDataHelper::GetPackageSupportConfig().IsNull());
  EXPECT_EQ(ConfigDataHelper::GetPackageDropConfig().Get(), balance->PvE.Get());
  player->ModeType = E::ModeType::DeathMatchPVP;
  EXPECT_EQ(ConfigDataHelper::GetPackageSupportConfig().Get(), balance->Supports.Get());
  EXPECT_EQ(ConfigDataHelper::GetPackageDropConfig().Get(), balance->PvP.Get());

  config->FeatureConfig = New<M::FeatureConfig>();
  config->PlayerDefaultConfig = New<M::PlayerDefaultConfig>();
  config->UseTutorialPlayerDefaultConfig = New<M::PlayerDefaultConfig>();
  // While the tutorial is in use, new players get the tutorial defaults; NotUseTutorial switches
  // to the ordinary record.
  EXPECT_EQ(ConfigDataHelper::GetPlayerDefaultConfigWithBool().Get(), config->UseTutorialPlayerDefaultConfig.Get());
  config->FeatureConfig->NotUseTutorial = true;
  EXPECT_EQ(ConfigDataHelper::GetPlayerDefaultConfigWithBool().Get(), config->PlayerDefaultConfig.Get());
}

TEST_F(BattleQueryTest, MetaFilesMatchNamesExactly) {
  EXPECT_TRUE(ConfigDataHelper::GetMetaFile("shared_data.bytes").IsNull());
  EXPECT_TRUE(ConfigDataHelper::GetMetaFiles().IsNull());
  auto file = New<M::MetaFile>();
  file->Name = "shared_data.bytes";
  auto meta = New<M::MetaFileCollection>();
  // The null entry in front must be passed over without ending the search.
  meta->MetaFiles = NewList<Ref<M::MetaFile>>({nullptr, file});
  ConfigDataHelper::metaData = meta;
  EXPECT_EQ(ConfigDataHelper::GetMetaFile("shared_data.bytes").Get(), file.Get());
  EXPECT_TRUE(ConfigDataHelper::GetMetaFile("Shared_Data.bytes").IsNull());
  EXPECT_EQ(ConfigDataHelper::GetMetaFile("shared_data.bytes", meta).Get(), file.Get());
  // An explicit null collection gives null, even though metaData is still set and holds the file;
  // there is no fall back to the static collection.
  EXPECT_TRUE(ConfigDataHelper::GetMetaFile("shared_data.bytes", nullptr).IsNull());
}

// ---- main-mode maps ----

Ref<M::ModeShoreHoldConfig> MapRecord(int32_t score, Str name, Str scene) {
  auto m = New<M::ModeShoreHoldConfig>();
  m->FightConfig = New<M::FightConfig>();
  // The lookups by number compare with this field, not with the position in the list.
  m->FightConfig->Score = score;
  m->FightConfig->Name = name;
  m->FightConfig->MapName = scene;
  return m;
}

// Sets only the lower quantity bound, which is the amount the reward queries are expected to
// return.
Ref<M::RewardItem> ModeReward(E::RewardType type, int32_t itemId, int32_t quantityMin) {
  auto r = New<M::RewardItem>();
  r->RewardType = type;
  r->ItemId = itemId;
  r->QuantityMin = quantityMin;
  return r;
}

TEST_F(BattleQueryTest, MapLookupsTakeTheFirstMatch) {
  EXPECT_TRUE(ConfigDataHelper::GetShoreHoldConfigByScore(1).IsNull());
  EXPECT_TRUE(ConfigDataHelper::GetShoreHoldConfig().IsNull());
  auto first = MapRecord(1, "map_one", "scene_ShoreHold1");
  auto twin = MapRecord(1, "map_twin", "scene_ShoreHold9");
  // Score 1 appears twice, and the earlier record must win. The mixed-case scene name is there to
  // show that the campaign query returns it in lower case.
  Pve()->ShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>({first, twin, MapRecord(2, "", "Scene_ShoreHold2")});
  Pve()->RankShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>({MapRecord(4, "rank_four", "scene_Rank")});
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldConfigByScore(1).Get(), first.Get());
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameByScore(1), "MAP_ONE");  // key without translation
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameCampaign(1), "map_one");
  // A record with an empty name is treated like no record: the name is built from the fixed word
  // and the score.
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameCampaign(2), "SHOREHOLD 2");  // empty name
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldSceneNameCampaign(2), "scene_shorehold2");
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameByScore(99), "SHOREHOLD 99");
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameByScore(-1), "SHOREHOLD -1");
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldRankNameByScore(4), "RANK_FOUR");
  EXPECT_EQ(ConfigDataHelper::GetRankShoreHoldNameByScore(0), "ZD_shared_name_rank1_new");
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldRankConfigByMap("scene_Rank")->FightConfig->Score, 4);
  // The rank lookup by map compares case exactly, unlike the scene name query above, which lowers
  // its result.
  EXPECT_TRUE(ConfigDataHelper::GetShoreHoldRankConfigByMap("scene_rank").IsNull());
  EXPECT_TRUE(ConfigDataHelper::GetShoreHoldBossConfigByScore(1).IsNull());

  // A record without its stage before the match ends the search.
  Pve()->ShoreHoldConfigs->insert(Pve()->ShoreHoldConfigs->begin(), New<M::ModeShoreHoldConfig>());
  // The wanted map is still in the list, one place further on, but the empty record in front of it
  // is reached first. The lookup then gives null instead of failing, and the name query uses its
  // built name.
  EXPECT_TRUE(ConfigDataHelper::GetShoreHoldConfigByScore(1).IsNull());
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameByScore(1), "SHOREHOLD 1");
}

TEST_F(BattleQueryTest, FirstClearRewardsNeedAWin) {
  auto map = MapRecord(3, "m", "s");
  map->Rewards =
      NewList<Ref<M::RewardItem>>({ModeReward(E::RewardType::Exp, 0, 50), ModeReward(E::RewardType::Currency, 2, 70),
                                   ModeReward(E::RewardType::Currency, 1, 90)});
  Pve()->ShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>({map});
  // The map and its rewards are in place, so the 0 is due to the win that has not been recorded
  // yet.
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldCashRewardByScore(3), 0);
  player->PvEWin = true;
  // Cash is the currency entry with item id 2, hence 70. The experience entry and the currency
  // entry with id 1 and amount 90 are passed over.
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldCashRewardByScore(3), 70);
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldExpRewardByScore(3), 50);
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldCashRewardByScore(4), 0);
}

TEST_F(BattleQueryTest, ClaimTablesOnlineAndOffline) {
  EXPECT_TRUE(ConfigDataHelper::GetShoreholdClaimStarById(5, true).IsNull());
  // With no reward record these two queries give fixed ids, 17 and 14, while the list query above
  // gives null.
  EXPECT_EQ(ConfigDataHelper::GetItemIdClaimStarReward(5), 17);
  EXPECT_EQ(ConfigDataHelper::GetChestIdClaimReward369(5), 14);
  auto rewards = New<M::ShoreholdRewardConfig>();
  auto one = [](int32_t item, int32_t gold) {
    return NewList<Ref<M::RewardItem>>({ModeReward(E::RewardType::Currency, item, gold)});
  };
  // The online and offline tables hold different items under the same id, so the result shows
  // which table was read.
  rewards->ClaimStar = MapOf<int32_t, List<Ref<M::RewardItem>>>({{5, one(31, 1)}});
  rewards->OfflineClaimStar = MapOf<int32_t, List<Ref<M::RewardItem>>>({{5, one(32, 2)}});
  rewards->ClaimDownload =
      MapOf<int32_t, List<Ref<M::RewardItem>>>({{5, one(0, 300)}, {6, NewList<Ref<M::RewardItem>>()}});
  rewards->OfflineClaimDownload = MapOf<int32_t, List<Ref<M::RewardItem>>>({{5, one(0, 400)}});
  rewards->ClaimZDId = MapOf<int32_t, List<Ref<M::RewardItem>>>({{5, one(21, 1)}});
  Pve()->ShoreholdRewardConfig = rewards;
  EXPECT_EQ((*ConfigDataHelper::GetShoreholdClaimStarById(5, true))[0]->ItemId, 32);
  EXPECT_EQ((*ConfigDataHelper::GetShoreholdClaimStarById(5, false))[0]->ItemId, 31);
  EXPECT_EQ(ConfigDataHelper::GetItemIdClaimStarReward(5), 31);  // always the online table
  EXPECT_EQ(ConfigDataHelper::GetChestIdClaimReward369(5), 21);
  // Id 6 has no entry in ClaimZDId, so the fixed 14 is used even though the table exists.
  EXPECT_EQ(ConfigDataHelper::GetChestIdClaimReward369(6), 14);
  EXPECT_EQ(ConfigDataHelper::GetGoldShoreholdClaimDownloadById(5, false), 300);
  EXPECT_EQ(ConfigDataHelper::GetGoldShoreholdClaimDownloadById(5, true), 400);
  EXPECT_EQ(ConfigDataHelper::GetGoldShoreholdClaimDownloadById(6, false), 0);  // empty list
  EXPECT_TRUE(ConfigDataHelper::GetShoreholdClaimBossById(5, false).IsNull());  // no table
  // Only the online table has id 5. The offline query does not fall back to it and gives null.
  EXPECT_TRUE(ConfigDataHelper::GetShoreholdClaimZDIdById(5, true).IsNull());
}

TEST_F(BattleQueryTest, CombatDefenceByMap) {
  EXPECT_TRUE(ConfigDataHelper::GetCombatDefenseItemByShoreholdId(2).IsNull());
  auto item = New<M::CombatDefenseItem>();
  item->TurretId = 8;
  item->TurretLevel = 3;
  config->CombatDefenseConfig = New<M::CombatDefenseConfig>();
  config->CombatDefenseConfig->CombatDefenseItems = MapOf<int32_t, Ref<M::CombatDefenseItem>>({{2, item}});
  EXPECT_EQ(ConfigDataHelper::GetTurretIdByShoreholdId(2), 8);
  EXPECT_EQ(ConfigDataHelper::GetTurretLevelByShoreholdId(2), 3);
  // A map without a defence entry gives turret 0 and level 0 instead of an error.
  EXPECT_EQ(ConfigDataHelper::GetTurretIdByShoreholdId(1), 0);
  EXPECT_EQ(ConfigDataHelper::GetTurretLevelByShoreholdId(1), 0);
}

TEST_F(BattleQueryTest, PackageChecksLookInTheDataFolder) {
  const fs::path root = fs::temp_directory_path() / ("shorehold_mapqueries_" + std::to_string(::getpid()));
  fs::create_directories(root);
  // The package checks look in this folder, which is still empty, so the first true below cannot
  // come from a file.
  Application::SetPersistentDataPath(root.string());
  EXPECT_TRUE(ConfigDataHelper::PassMAPZD1_RES("SCENE_shorehold1"));  // packaged with the app
  EXPECT_FALSE(ConfigDataHelper::PassMAPZD1_RES("scene_ShoreHold2"));
  EXPECT_FALSE(ConfigDataHelper::PassBot2());
  EXPECT_FALSE(ConfigDataHelper::PassMAPZD7_RES("../scene_shorehold2"));
  // The file name is in lower case while the queries use mixed case, so the scene name has to be
  // lowered before the lookup. One byte of content is enough to pass.
  std::ofstream(root / "scene_shorehold2") << "x";
  std::ofstream(root / "bot2") << "x";
  EXPECT_TRUE(ConfigDataHelper::PassMAPZD1_RES("scene_ShoreHold2"));
  EXPECT_TRUE(ConfigDataHelper::PassMAPZD7_RES("Scene_ShoreHold2"));
  EXPECT_TRUE(ConfigDataHelper::PassBot2());
  // The path is global to the program; resetting it keeps later tests from pointing at the folder
  // removed next.
  Application::SetPersistentDataPath("");
  fs::remove_all(root);
}

TEST_F(BattleQueryTest, UnloadedScaleFactorAndRoleConfigFail) {
  ConfigDataHelper::data = nullptr;
  // These two queries throw when nothing is loaded, while the rank list below gives null. A caller
  // has to make sure the configuration is present before using them.
  EXPECT_THROW(ConfigDataHelper::GetShoreHoldScaleFactor(), NullReferenceError);
  EXPECT_THROW(ConfigDataHelper::GetShoreHoldRoleConfig(), NullReferenceError);
  EXPECT_TRUE(ConfigDataHelper::GetRankShoreHoldConfig().IsNull());
  // Fixed text keys that do not depend on the configuration, so they work with nothing loaded.
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameCampaignNumber(), "Campaign_reeftempest_new");
  EXPECT_EQ(ConfigDataHelper::GetShoreHoldNameCampaignLock(), "COMPLETE_CAMPAIGN");
}

}  // namespace
