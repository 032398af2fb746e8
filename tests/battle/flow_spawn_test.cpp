// Spawning a round's list on the fixture map: timed records under the round's cap on live bots,
// each bot in a free house of its kind with its own id, and the boss role from the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BotsFixture.h"
#include "battle/flow/PlayerManager.h"

namespace battle_test {
namespace {

using SpawnTest = BotsFixture;

std::set<const BM::MapHouse*> HousesOf(const std::vector<Ref<BotNetwork>>& bots) {
  std::set<const BM::MapHouse*> out;
  for (const auto& b : bots) out.insert(b->House.Get());
  return out;
}

TEST_F(SpawnTest, TheCapHoldsATimedRecordBackUntilAKillFreesItsShare) {
  struct CapCase {
    const char* name;
    int botAmount;
    int cap;
  };
  // Each round lists three riflemen due at the first second; the cap lets two stand at once.
  for (CapCase c : {CapCase{"one share each", 1, 2}, CapCase{"two shares each", 2, 4}}) {
    SCOPED_TRACE(c.name);
    Stats(11).BotAmount = c.botAmount;
    (*Level()->FightRounds)[0]->BotLimit = c.cap;
    StartBattle();
    ASSERT_TRUE(geometry && geometry->NavReport().ok);
    ASSERT_TRUE(Manager());
    RunSeconds(4);
    std::vector<Ref<BotNetwork>> live = LiveBots();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(Manager()->totalBot, c.cap);
    // Free houses of the soldiers' list, each bot its own, ids from 2 (1 is the local player's).
    EXPECT_EQ(HousesOf(live).size(), 2u);
    for (const auto& b : live) {
      EXPECT_TRUE(b->House);
      EXPECT_EQ(b->Kind()->Id, 11);
    }
    EXPECT_EQ(live[0]->Profile->CurrentHouseID, 2);
    EXPECT_EQ(live[1]->Profile->CurrentHouseID, 3);
    RunSeconds(3);
    EXPECT_EQ(LiveBots().size(), 2u);  // still held back
    live[0]->BotTakeDamage(true, 1, 10000, false);
    EXPECT_EQ(Manager()->totalBot, c.cap - c.botAmount);
    EXPECT_TRUE(RunUntil([&] { return Manager()->spawnCount == 3; }, 4));
    EXPECT_EQ(LiveBots().size(), 2u);
    RunSeconds(1.1f);
    EXPECT_TRUE(Manager()->SpawnBotOnStartDone);  // every record spawned
  }
}

TEST_F(SpawnTest, RecordsWithoutATimeSpawnAtOnceAndTheListGivesTheBossRole) {
  Stats(11).TimeSpawn = 0;
  Stats(12).TimeSpawn = 0;
  (*Level()->FightRounds)[0]->BotStatConfig =
      NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 2), FixtureSpawn(12, 2, 1)});
  StartBattle();
  engine.Step();
  std::vector<Ref<BotNetwork>> live = LiveBots();
  ASSERT_EQ(live.size(), 4u);
  EXPECT_EQ(Manager()->totalBot, 0);  // nothing counted: no timed spawn ran
  std::vector<bool> bosses;
  for (const auto& b : live) bosses.push_back(b->Kind()->IsBoss);
  EXPECT_EQ(bosses, (std::vector<bool>{false, false, true, false}));
  // The configuration keeps its counters and flags.
  EXPECT_EQ((*(*Level()->FightRounds)[0]->BotStatConfig)[1]->BossCount, 1);
  EXPECT_FALSE(Stats(12).IsBoss);
  // A kill of a bot that was never counted leaves the live count at 0.
  live[0]->BotTakeDamage(true, 1, 10000, false);
  EXPECT_EQ(Manager()->totalBot, 0);
}

// The player is made at the origin, unturned and unparented; seating him on his turret is the main
// mode's business, which this battle leaves out. Turret position 1 stands away from the origin.
TEST_F(SpawnTest, ThePlayerIsMadeAtTheOriginWhateverTurretTheLevelNames) {
  Level()->TurretIndex = 1;
  StartBattle();
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PlayerManager::myPlayer); }, 2));
  Ref<Transform> player = PlayerManager::myPlayer;
  EXPECT_EQ(ConfigDataHelper::TurretIndex, 1);
  EXPECT_FALSE(player->Parent());
  EXPECT_EQ(player->Position(), Vector3::Zero());
  EXPECT_EQ(player->Rotation(), Quaternion::Identity());
}

}  // namespace
}  // namespace battle_test
