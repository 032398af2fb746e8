// The battle's rating input: pairs formed from leaderboard rows, the gains each side makes, the
// match codes, the exclusions (enemy-only battles, users the hub still expects) and the record the
// rating change is computed from.
#include <gtest/gtest.h>

#include "battle/flow/GameElo.h"
#include "battle/hud/UILeaderboard.h"
#include "config/helper/Config.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;
using Row = D_PlayerLeaderboard;

Ref<Row> MakeRow(int32_t id, bool human, int32_t score, int32_t elo, const char* user = "") {
  return New<Row>(id, Str("VN"), Str("p" + std::to_string(id)), score, human, elo, Str(user));
}

// The hub client's stand-in: a fixed list of users still expected to join.
class ScriptedHub : public ExpectedUsersSource {
 public:
  List<Str> users = NewList<Str>();
  List<Str> GetExpectedUsers() override { return users; }
};

class EloTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Config::PlayerData;
    Config::PlayerData = New<ExtendedPlayerData>();
    Config::PlayerData->ModeType = E::ModeType::DeathMatchPVP;
  }
  void TearDown() override {
    ExpectedUsersSource::Install(nullptr);
    Config::PlayerData = saved;
  }
  Ref<ExtendedPlayerData> saved;
};

TEST_F(EloTest, PairsFollowTheScoresGainedSinceTheyWereFormed) {
  GameElo elo(1, true, 1200);
  Ref<Row> me = MakeRow(1, true, 10, 1210);
  Ref<Row> bot = MakeRow(5, false, 40, 1100);
  Ref<Row> human = MakeRow(2, true, 0, 1300);
  elo.UpdateScore(NewList<Ref<Row>>({bot, me, human}));
  ASSERT_EQ(elo.EloPairs.size(), 2u);
  // The local row was found first, so both pairs start from its score.
  EXPECT_EQ(elo.EloPairs[0].first.BattleScoreStart, 10);
  EXPECT_EQ(elo.EloPairs[0].second.PlayerId, 5);
  EXPECT_EQ(elo.EloPairs[1].second.PlayerId, 2);
  EXPECT_EQ(elo.MyElo, 1210);

  // The player gains 15; the bot 15 too; the other human nothing, his rating changes but is kept.
  me->WantedValue = 25;
  bot->WantedValue = 55;
  bot->Elo = 1110;
  human->Elo = 1400;
  elo.UpdateScore(NewList<Ref<Row>>({me, bot, human}));
  ASSERT_EQ(elo.EloPairs.size(), 2u);
  EXPECT_EQ(elo.EloPairs[0].first.BattleScoreElo, 15);
  EXPECT_EQ(elo.EloPairs[0].second.BattleScoreElo, 15);
  EXPECT_EQ(elo.EloPairs[0].second.Elo, 1110);
  EXPECT_EQ(elo.EloPairs[1].second.BattleScoreElo, 0);
  EXPECT_EQ(elo.EloPairs[1].second.Elo, 1300);

  GameElo::EloBattleInfo info = elo.GetEloBattleInfo();
  EXPECT_EQ(info.MyElo, 1210);
  ASSERT_EQ(info.Pairs->size(), 2u);
  EXPECT_EQ((*info.Pairs)[0].MatchResult, GameElo::kEven);
  EXPECT_EQ((*info.Pairs)[0].EnemyElo, 1110);
  EXPECT_EQ((*info.Pairs)[1].MatchResult, GameElo::kWon);
  EXPECT_EQ((*info.Pairs)[1].EnemyElo, 1300);
}

TEST_F(EloTest, MatchCodesCompareTheTwoGains) {
  struct Case {
    int32_t mine, theirs;
    uint8_t code;
  };
  for (Case c : {Case{0, 0, GameElo::kBothNothing}, Case{5, 5, GameElo::kEven}, Case{6, 5, GameElo::kWon},
                 Case{0, 3, GameElo::kLost}, Case{3, 0, GameElo::kWon}}) {
    EloData a(1, true, 0, 1000), b(7, false, 0, 900);
    a.BattleScoreElo = c.mine;
    b.BattleScoreElo = c.theirs;
    GameElo::EloPairInfo info = GameElo::FromPairOfEloData({a, b});
    EXPECT_EQ(info.MatchResult, c.code) << c.mine << " vs " << c.theirs;
    EXPECT_EQ(info.EnemyElo, 900);
  }
}

TEST_F(EloTest, NothingIsPairedAgainstEnemiesOnlyNorWithUsersTheHubStillExpects) {
  GameElo elo(1, true, 1000);
  Config::PlayerData->ModeType = E::ModeType::ShoreHold;
  elo.UpdateScore(NewList<Ref<Row>>({MakeRow(1, true, 5, 1000), MakeRow(3, true, 5, 900)}));
  EXPECT_TRUE(elo.EloPairs.empty());

  Config::PlayerData->ModeType = E::ModeType::DeathMatchPVP;
  auto hub = std::make_shared<ScriptedHub>();
  hub->users->push_back(Str("late"));
  ExpectedUsersSource::Install(hub);
  elo.UpdateScore(NewList<Ref<Row>>(
      {MakeRow(1, true, 5, 1000), MakeRow(3, true, 5, 900, "late"), MakeRow(4, true, 5, 900, "here"), Ref<Row>()}));
  ASSERT_EQ(elo.EloPairs.size(), 1u);
  EXPECT_EQ(elo.EloPairs[0].second.PlayerId, 4);
  // A hub that answers nothing excludes no one.
  hub->users = List<Str>();
  elo.UpdateScore(NewList<Ref<Row>>({MakeRow(3, true, 5, 900, "late")}));
  EXPECT_EQ(elo.EloPairs.size(), 2u);
}

TEST_F(EloTest, BeforeTheLocalRowIsSeenNewPairsGetAnEmptyLocalSide) {
  GameElo elo(1, true, 1000);
  // A bot with the local id is not the local player; an empty board changes nothing.
  elo.UpdateScore(NewList<Ref<Row>>());
  elo.UpdateScore(NewList<Ref<Row>>({MakeRow(1, false, 30, 800)}));
  ASSERT_EQ(elo.EloPairs.size(), 1u);
  const EloData& local = elo.EloPairs[0].first;
  EXPECT_EQ(local.PlayerId, 0);
  EXPECT_EQ(local.Elo, 0);
  EXPECT_EQ(local.BattleScoreStart, 0);
  EXPECT_EQ(elo.MyElo, 1000);
  // The same opponent met again is not paired twice.
  elo.UpdateScore(NewList<Ref<Row>>({MakeRow(1, false, 31, 800)}));
  EXPECT_EQ(elo.EloPairs.size(), 1u);
  EXPECT_EQ(elo.EloPairs[0].second.BattleScoreElo, 1);
}

}  // namespace
}  // namespace battle_test
