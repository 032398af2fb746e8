// The battle client: the level it chooses for the account's progress, the battle it announces on
// a map scene's load (turret position, round list), the battle ids, the star goals with the kill
// goals they build, and the reward scale of the stars.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "BotsFixture.h"
#include "battle/result/PlayerStats.h"
#include "services/data/C_DataManager.h"

namespace battle_test {
namespace {

using ModeType = Korvane::ConfigData::Enums::ModeType;

// The answers of the round manager's kill-goal queries.
struct KillGoals {
  // Both answers start as false, so a kill goal fails until a test turns it on.
  bool gun = false;
  bool explosion = false;
  bool Gun() { return gun; }
  bool Explosion() { return explosion; }
};

class ClientTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    // Four levels of the fixture's stage; level k stands at turret position k % 2.
    Level()->TryWeaonId = 100;
    // Level 0 comes from the base fixture, so the loop adds only 1 to 3, at turret positions 1, 0
    // and 1.
    for (int k = 1; k < 4; ++k) {
      // Each new level starts as a copy of level 0 and then gets its own weapon id, 101 to 103, by
      // which the first test recognises the level chosen.
      auto level = New<BM::FightLevelConfig>(*Level());
      level->TurretIndex = k % 2;
      level->TryWeaonId = 100 + k;
      Mode()->FightConfig->FightLevels->push_back(level);
    }
    client = GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
  }
  void TearDown() override {
    // The flag is static and outlives the fixture; left on, it would let CurrentMapPlayed override
    // the level asked for in a later test.
    Config::IsBattle = false;
    BotsFixture::TearDown();
  }
  Ref<BM::ModeShoreHoldConfig> Mode() const { return (*config->BattleConfig->PVEConfig->ShoreHoldConfigs)[0]; }
  Ref<BM::FightLevelConfig> LevelAt(int k) const { return (*Mode()->FightConfig->FightLevels)[static_cast<size_t>(k)]; }
};

TEST_F(ClientTest, TheLevelComesFromTheArgumentOrThePlayedMapAndPastTheEndIsTheLast) {
  struct Row {
    const char* name;
    int defaultLevel;
    bool inBattle;
    int mapPlayed;
    int level;
    bool clamped;
  } rows[] = {
      {"the given level", 1, false, -1, 1, false},
      {"past the end: the last, clamped", 6, false, -1, 3, true},
      {"in a battle, the map played wins", 0, true, 2, 2, false},
      {"in a battle with no map played", 1, true, -1, 1, false},
      {"the map played outside a battle is ignored", 0, false, 2, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Config::IsBattle = row.inBattle;
    player->CurrentMapPlayed = row.mapPlayed;
    // The result tells whether the level was clamped, not whether the call worked: asking for 6
    // with four levels gives level 3 and true, while every level within range gives false.
    EXPECT_EQ(client->SetMyFightConfig(Mode(), row.defaultLevel, ModeType::DeathMatchPVE), row.clamped);
    EXPECT_EQ(client->myLevel, row.level);
    EXPECT_EQ(player->CurrentShoreHoldProgress, row.level);
    EXPECT_EQ(client->myFightConfig.Get(), LevelAt(row.level).Get());
    EXPECT_EQ(client->myMapConfig.Get(), Mode()->FightConfig.Get());
    EXPECT_EQ(player->TryWeaponId, 100 + row.level);
    EXPECT_EQ(client->missionName, "fixture");
  }
  // Without levels nothing changes.
  auto empty = New<BM::ModeShoreHoldConfig>();
  // An episode without levels also returns false, so the result alone doesn't show that nothing
  // was chosen. Level 0 is still in place from the last row.
  EXPECT_FALSE(client->SetMyFightConfig(empty, 0, ModeType::DeathMatchPVE));
  EXPECT_EQ(client->myLevel, 0);
  EXPECT_EQ(client->myFightConfig.Get(), LevelAt(0).Get());
}

TEST_F(ClientTest, AMapSceneStartsTheBattleOfTheChosenLevelAtItsTurretPosition) {
  struct Joined {
    int count = 0;
    void On(bool) { ++count; }
  } joined;
  client->OnJoinedBattle.AddListener(VelmorFW::EventDriven::Bind<&Joined::On>(&joined));
  // The level has to be chosen before the scene loads: the battle takes its turret position from
  // it, here 1 % 2 = 1.
  client->SetMyFightConfig(Mode(), 1, ModeType::DeathMatchPVE);
  // A leftover value that differs from the stage's own, so the check for 0 shows that starting the
  // battle overwrites it.
  player->CurrentShoreHoldScore = 7;  // the level's stage says 0
  StartBattle();
  EXPECT_EQ(joined.count, 1);
  EXPECT_EQ(player->CurrentShoreHoldScore, 0);
  EXPECT_EQ(ConfigDataHelper::TurretIndex, 1);
  EXPECT_EQ(client->GetBotLimit(0), 8);
  EXPECT_EQ(client->GetBotLimit(3), 0);
  // For round 3 the client answers with a limit of 0 and a null config, so callers have to expect
  // both.
  EXPECT_FALSE(client->GetBotStatConfig(3));
  // Round 0's riflemen come out of the houses of turret position 1 (x from 48 to 74).
  ASSERT_TRUE(RunUntil([&] { return LiveBots().size() == 3; }, 10));
  for (const Ref<BotNetwork>& bot : LiveBots()) {
    ASSERT_TRUE(bot->House);
    // The houses of this position begin at x = 48; the bound of 40 leaves room for a bot that has
    // moved a little.
    EXPECT_GT(bot->GetTransform()->Position().x, 40) << bot->Id();
  }
}

TEST_F(ClientTest, BattleIdsByMode) {
  // Score, rank score and level differ within each row, so an id built from the wrong one shows.
  // In the solo rank mode the plain id is the rank score, 17, and only there do the two ids
  // differ.
  struct Row {
    ModeType mode;
    int score, rankScore, level, id, idWithMode;
  } rows[] = {
      {ModeType::ShoreHold, 3, 0, 4, 35, 35},
      {ModeType::RankShoreHoldSolo, 2, 17, 0, 17, 300000},
      {ModeType::BossShoreHold, 2, 17, 1, 3000, 3000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    player->ModeType = row.mode;
    player->CurrentShoreHoldScore = row.score;
    player->CurrentRankShoreHoldScore = row.rankScore;
    // Set directly, because SetMyFightConfig would clamp the first row's level 4 to the fixture's
    // last, 3.
    client->myLevel = row.level;
    EXPECT_EQ(client->GetShoreHoldId(), row.id);
    EXPECT_EQ(client->GetShoreHoldIdWithMode(), row.idWithMode);
  }
}

// Every packaged campaign stage's goals can be missed: a clean win in good time earns three stars,
// a win after a revival fewer, and so does a win that takes the stage's whole round time.
TEST_F(ClientTest, EveryPackagedCampaignStagesStarsCanBeMissed) {
  const Ref<Korvane::ConfigData::GameConfig> packaged = PackagedBattleConfig();
  ASSERT_TRUE(packaged && packaged->BattleConfig && packaged->BattleConfig->PVEConfig);
  client->SetMyFightConfig(Mode(), 0, ModeType::DeathMatchPVE);
  PlayerStats::Begin();
  player->PvEWin = true;
  int stages = 0;
  for (const auto& episode : *packaged->BattleConfig->PVEConfig->ShoreHoldConfigs)
    for (const auto& level : *episode->FightConfig->FightLevels) {
      SCOPED_TRACE(episode->FightConfig->Name.ValueOr("") + " " + std::to_string(++stages));
      // The packaged stage's goals are put on the fixture's chosen level, where GetStar reads
      // them, so no packaged map has to be loaded.
      Level()->StarConfig = level->StarConfig;
      int32_t roundTime = 0;
      // A stage's whole time is the sum of its rounds' end times: rounds of 200, 200 and 260 s
      // would give 660, with 220 as the good time.
      for (const auto& round : *level->FightRounds) roundTime += round->TimeEnd;
      // Together the rows demand that one revival costs a star, and that the time goal lies at or
      // above a third of the whole time but below all of it.
      const struct {
        const char* won;
        int32_t revivals, seconds, stars;
      } cases[] = {{"cleanly in good time", 0, roundTime / 3, 3},
                   {"after a revival", 1, roundTime / 3, 2},
                   {"on the last second", 0, roundTime, 2}};
      for (const auto& c : cases) {
        player->AmountReSpawn = c.revivals;
        Config::PlayerStats->localTimeEnd = c.seconds;
        EXPECT_EQ(client->GetStar().first, c.stars) << c.won;
      }
    }
  // Without this count an empty package would pass, as the loops would check nothing.
  EXPECT_EQ(stages, 24);
  player->AmountReSpawn = 0;
}

TEST_F(ClientTest, StarsCountThePassedGoalsInTheLevelsOrder) {
  KillGoals goals;
  client->SocketI_GetMissionBotKilled1.Register(VelmorFW::EventDriven::Bind<&KillGoals::Gun>(&goals));
  client->SocketI_GetMissionBotKilled2.Register(VelmorFW::EventDriven::Bind<&KillGoals::Explosion>(&goals));
  client->SetMyFightConfig(Mode(), 0, ModeType::DeathMatchPVE);
  // A reference to the level's own field, so replacing the map and each later Set reach the goals
  // the client reads.
  auto& stars = Level()->StarConfig;
  stars = NewMap<int32_t, int32_t>();
  stars->Set(1, 1);
  stars->Set(5, 600);
  stars->Set(13, 3);
  stars->Set(25, 2);
  PlayerStats::Begin();
  Config::PlayerStats->localTimeEnd = 300;

  // The time goal is already met at 300 of 600 s, yet without a win no star is given.
  EXPECT_EQ(client->GetStar().first, 0);  // not won
  player->PvEWin = true;
  goals.gun = true;
  std::pair<int32_t, List<int32_t>> won = client->GetStar();
  EXPECT_EQ(won.first, 3);
  // The list opens with 0 and then gives the places, from 1, of the goals passed: win, time and
  // gun kills. The explosion goal, fourth, is absent. Four entries still make only three stars.
  EXPECT_EQ(*won.second, (std::vector<int32_t>{0, 1, 2, 3}));
  goals.gun = false;
  Config::PlayerStats->localTimeEnd = 601;
  won = client->GetStar();
  EXPECT_EQ(won.first, 2);
  // At 601 s the limit of 600 is missed and the gun goal is off, so only the win in place 1 joins
  // the leading 0: two entries, two stars.
  EXPECT_EQ(*won.second, (std::vector<int32_t>{0, 1}));
  player->ModeType = ModeType::BossShoreHold;  // the other modes give three stars for a win
  EXPECT_EQ(client->GetStar().first, 3);

  // The kill goals: the first key of each table present, its stat ids each needing its value.
  stars->Set(6, 4);
  stars->Set(7, 9);
  // Keys 6, 7 and 13 now ask for 4, 9 and 3. Both stat ids need 4, so the first key present sets
  // the amount and the others are ignored.
  EXPECT_EQ(client->GetBotKilled1()->Count(), 2);
  EXPECT_EQ(*client->GetBotKilled1()->Find(58), 4);
  EXPECT_EQ(*client->GetBotKilled1()->Find(64), 4);
  EXPECT_TRUE(client->IsBotKilled1(64));
  EXPECT_FALSE(client->IsBotKilled1(170));
  // The second table has its own key, 25, whose amount of 2 becomes the value needed here.
  EXPECT_EQ(*client->GetBotKilled2()->Find(16), 2);
  EXPECT_FALSE(client->IsBotKilled2(1));
}

TEST_F(ClientTest, EachStarConditionFamilyPassesOnItsOwnCounter) {
  // The two answers differ, so the rows for ids 13 and 30 would fail if the client asked the wrong
  // handler.
  KillGoals goals{true, false};
  client->SocketI_GetMissionBotKilled1.Register(VelmorFW::EventDriven::Bind<&KillGoals::Gun>(&goals));
  client->SocketI_GetMissionBotKilled2.Register(VelmorFW::EventDriven::Bind<&KillGoals::Explosion>(&goals));
  client->SetMyFightConfig(Mode(), 0, ModeType::DeathMatchPVE);
  Level()->StarConfig = NewMap<int32_t, int32_t>();
  Level()->StarConfig->Set(49, 1);  // the level's medal condition: one Great or better
  player->PvEWin = true;
  // One revival fails id 2, passes id 3 with an amount of 1 and fails it with 0.
  player->AmountReSpawn = 1;
  Ref<PlayerStats> stats = PlayerStats::Begin();
  // Exactly 300 s passes a limit of 300 and fails 299, so the limit itself still counts.
  stats->localTimeEnd = 300;
  stats->NumberOfPickupRocket = 2;
  stats->FireRocketNormal = 3;
  stats->FireRocketFollow = 1;
  stats->AddSupporter(1);  // two repair kits
  stats->AddSupporter(1);
  stats->AddAchievement(94);  // a Great and a Goodjob
  stats->AddAchievement(96);
  // The amount is a least count for pickups, rockets and supporters, but a most for revivals and
  // seconds. A supporter amount of 0 fails although two kits were used, and id 47 ignores its 9
  // and goes by the level's own entry, 49.
  struct Row {
    const char* name;
    int id, amount;
    bool passes;
  } rows[] = {
      {"win", 1, 0, true},
      {"never die, after a revival", 2, 0, false},
      {"at most one revival", 3, 1, true},
      {"no revival at all", 3, 0, false},
      {"always", 4, 0, true},
      {"in 300 s", 5, 300, true},
      {"in 299 s", 53, 299, false},
      {"kill goal of table 1", 13, 3, true},
      {"explosion kill goal of table 2", 30, 3, false},
      {"two rockets picked up", 39, 2, true},
      {"three normal rockets", 40, 3, true},
      {"two homing rockets", 41, 2, false},
      {"two repair kits", 43, 2, true},
      {"a napalm strike", 42, 1, false},
      {"a supporter amount of 0", 43, 0, false},
      {"the level's medal condition, whatever the amount asked", 47, 9, true},
      {"every end grade", 52, 0, false},
      {"an unknown id", 99, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(client->GetPassStar(row.id, row.amount), row.passes);
  }
  Level()->StarConfig = NewMap<int32_t, int32_t>();
  Level()->StarConfig->Set(51, 1);  // a Perfect: neither medal earned counts
  EXPECT_FALSE(client->GetPassStar(51, 1));
  // With 94 and 96 already earned, these complete 92 to 96, and id 52, refused in the rows above,
  // now passes.
  for (int32_t t : {92, 93, 95}) stats->AddAchievement(t);
  EXPECT_TRUE(client->GetPassStar(52, 0));
}

TEST_F(ClientTest, ThreeStarsPayMostAndAReplayPaysForTheStarsItAdds) {
  auto& scale = *config->BattleConfig->StarConfig;
  // The numbers run against the stars: Star1 is paid for three stars and Star2 for two, as the
  // rows for 1 and 0.8 show.
  scale.Star1 = 1;
  scale.Star2 = 0.8f;
  scale.Star3 = 0.6f;
  scale.Star0 = 0;
  scale.Win = 1;
  scale.Lose = 0.2f;
  scale.StarIncrease = 0.1f;
  client->SetMyFightConfig(Mode(), 0, ModeType::DeathMatchPVE);
  Level()->StarConfig = NewMap<int32_t, int32_t>();
  // With these two goals a win without a respawn earns three stars and a win after one earns two,
  // so the respawns column picks the stars.
  Level()->StarConfig->Set(1, 1);
  Level()->StarConfig->Set(2, 1);  // no respawn
  PlayerStats::Begin();
  // A first loss pays Star0, a lost replay Lose. A replay that goes from one star to three pays 2
  // * 0.1 = 0.2, one that equals the best pays Win, and one that falls below it pays nothing.
  struct Row {
    const char* name;
    bool won, rePlay;
    int respawns, best;
    float scale;
  } rows[] = {
      {"lost", false, false, 0, 0, 0},
      {"three stars", true, false, 0, 0, 1},
      {"two stars", true, false, 1, 0, 0.8f},
      {"a replay lost", false, true, 0, 1, 0.2f},
      {"a replay with three stars after one", true, true, 0, 1, 0.2f},
      {"a replay as good as the best", true, true, 0, 3, 1},
      {"a replay worse than the best", true, true, 1, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    player->PvEWin = row.won;
    player->AmountReSpawn = row.respawns;
    player->CurrentShoreHoldStar = row.best;
    // Set in each row after the level was chosen, since SetMyFightConfig settles the replay flag
    // by itself.
    client->SetRePlay(row.rePlay);
    EXPECT_FLOAT_EQ(client->GetScaleWithStar(), row.scale);
  }
}

// A stage is played again by its own mode's record of wins: the campaign's by the episode's
// progress, the weapon trial's by the trials won, whichever the caller or, naming none, the
// account's mode asks for.
TEST_F(ClientTest, ATrialIsAReplayOnlyOnceWonAndAStageOnceItsEpisodeIsPast) {
  namespace Core = Korvane::API::SharedData::Models::Core;
  using Account = Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData;
  // The fixture's episode has score 0, so a trial counts as won only when the list holds 0: {7, 0}
  // does, {1} does not. The last row holds 0 too, but a campaign stage must not go by it.
  struct Row {
    const char* name;
    ModeType asked, playing;
    std::vector<int32_t> trialsWon;
    int level;
    bool rePlay;
  } rows[] = {
      {"a trial never won, in an episode half played", ModeType::WeaponShoreHold, ModeType::ShoreHold, {}, 0, false},
      {"a trial won", ModeType::WeaponShoreHold, ModeType::ShoreHold, {7, 0}, 0, true},
      {"another episode's trial won", ModeType::WeaponShoreHold, ModeType::ShoreHold, {1}, 0, false},
      {"no mode asked, the account in the trial never won",
       ModeType::DeathMatchPVE,
       ModeType::WeaponShoreHold,
       {},
       0,
       false},
      {"no mode asked, the account in the trial won", ModeType::DeathMatchPVE, ModeType::WeaponShoreHold, {0}, 0, true},
      {"a campaign stage won", ModeType::ShoreHold, ModeType::ShoreHold, {}, 1, true},
      {"the campaign's next stage", ModeType::ShoreHold, ModeType::ShoreHold, {0}, 2, false},
  };
  // The account answer is static, so the one held before is kept and put back at the end, or later
  // tests would see this test's account.
  auto held = C_DataManager::GetAccountResponseData;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto account = New<Account>();
    account->AccountInfo = New<BM::AccountInfo>();
    account->AccountInfo->Progress = NewMap<int32_t, int32_t>();
    // Progress 2 puts levels 0 and 1 behind the player: level 1 is a replay and level 2 is not.
    // The first row's level 0 would be one as well if trials went by this record.
    account->AccountInfo->Progress->Set(Mode()->FightConfig->Score, 2);
    account->AccountInfo->WeaponZDScores = NewList<int32_t>();
    for (int32_t won : row.trialsWon) account->AccountInfo->WeaponZDScores->push_back(won);
    auto answer = New<Core::HttpResponse<Ref<Account>>>();
    answer->ReturnCode = Korvane::API::SharedData::Enums::ReturnCode::OK;
    answer->Data = account;
    {
      // The inner block ends the lock before SetMyFightConfig is called, so the client doesn't run
      // while this test holds the store.
      std::lock_guard lock(C_DataManager::StoreLock());
      C_DataManager::GetAccountResponseData = answer;
    }
    // The mode being played decides only when the call asks for DeathMatchPVE; in the first three
    // rows the trial asked for wins over the campaign being played.
    player->ModeType = row.playing;
    player->CurrentShoreHoldScore = Mode()->FightConfig->Score;
    client->SetMyFightConfig(Mode(), row.level, row.asked);
    EXPECT_EQ(client->GetRePlay(), row.rePlay);
  }
  std::lock_guard lock(C_DataManager::StoreLock());
  C_DataManager::GetAccountResponseData = held;
}

}  // namespace
}  // namespace battle_test
