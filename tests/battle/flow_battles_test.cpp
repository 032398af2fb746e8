// Battles one after another in one process: each starts from its own state, an additive scene
// joins the battle in play instead of starting another, and one seed gives one trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BotsFixture.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/result/PlayerStats.h"
#include "battle/scene/BattleTraceReader.h"

namespace battle_test {
namespace {

class BattlesTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    Stats(11).TimeSpawn = 0;
    (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 2)});
  }
};

TEST_F(BattlesTest, TheSecondBattleKnowsNothingOfTheFirst) {
  StartBattle();
  engine.Step();
  Ref<BotManager> first = Manager();
  ASSERT_TRUE(first);
  ASSERT_EQ(LiveBots().size(), 2u);
  Ref<GameObject> firstPlayer = PlayerManager::myPlayer->GetGameObject();
  Ref<PlayerStats> firstStats = Config::PlayerStats;
  // The player is hurt, a bot dies, a level of turret 1 is chosen: none of it may reach the next.
  InfoExtensions::TakeDamage(5, 40, Korvane::ConfigData::Enums::DamageSlot::Head, {});
  LiveBots()[0]->BotTakeDamage(true, 1, 10000, false);
  RunSeconds(1);

  SceneManager::LoadScene("scene_ShoreHold1");
  engine.Step();
  engine.Step();
  Ref<BotManager> second = Manager();
  ASSERT_TRUE(second);
  EXPECT_FALSE(first);  // the first battle's objects are gone
  EXPECT_FALSE(firstPlayer);
  EXPECT_NE(Config::PlayerStats.Get(), firstStats.Get());
  EXPECT_EQ(InfoExtensions::GetHealth(), InfoExtensions::maxHealth);
  EXPECT_EQ(InfoExtensions::GetShooterId(), 0);
  std::vector<Ref<BotNetwork>> live = LiveBots();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0]->Profile->CurrentHouseID, 2);
  EXPECT_EQ(second->BotHides.size(), 0u);
  ASSERT_TRUE(PlayerManager::myPlayer);
  // One player: the first battle's player manager no longer hears the battle client.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(BattlesTest, AnAdditiveSceneJoinsTheBattleInPlay) {
  SceneManager::Register("scene_Extra", [](Scene&) { GameObject::Create("Extra"); });
  StartBattle();
  engine.Step();
  Ref<PlayerStats> stats = Config::PlayerStats;
  Ref<BotManager> manager = Manager();
  SceneManager::LoadScene("scene_Extra", LoadSceneMode::Additive);
  engine.Step();
  engine.Step();
  EXPECT_EQ(Config::PlayerStats.Get(), stats.Get());
  EXPECT_EQ(Manager().Get(), manager.Get());
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(manager->spawnCount, 2);
}

// A traced minute of the fixture battle: round 0's three riflemen and an officer come out, walk to
// cover and fire at the player; the player's hits kill the first live bot at 10, 20, 40 and 50 s,
// and two riflemen are spawned again at 30 s, out of the hidden ones.
class TracedBattleTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0]->BotStatConfig =
        NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 3), FixtureSpawn(12, 1)});
    SceneManager::Register("menu", [](Scene&) {});
  }
  std::vector<std::string> Minute(uint64_t seed) {
    BattleRandom::Seed(seed);
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    StartBattle();
    for (int second = 1; second <= 60; ++second) {
      RunSeconds(1);
      if (second == 30) {
        Manager()->HideAll(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 2)}), 0);
      } else if (second % 10 == 0 && second < 60) {
        std::vector<Ref<BotNetwork>> live = LiveBots();
        if (!live.empty()) live[0]->BotTakeDamage(true, 0, 10000, false);
      }
    }
    BattleTrace::Stop();
    SceneManager::LoadScene("menu");
    engine.Step();
    return sink->lines;
  }
};

TEST_F(TracedBattleTest, TwoBattleMinutesWithOneSeedGiveOneTrace) {
  const std::vector<std::string> first = Minute(11);
  const std::vector<std::string> second = Minute(11);
  EXPECT_EQ(second, first);
  // The minute held the whole life of a bot: spawns, paths, shots, damage to the player, kills,
  // hides and reuses.
  const std::vector<TraceEvent> events = BattleTraceReader::Parse(first);
  EXPECT_EQ(BattleTraceReader::Only(events, "spawn").size(), 4u);
  EXPECT_EQ(BattleTraceReader::Only(events, "kill").size(), 4u);
  EXPECT_EQ(BattleTraceReader::Only(events, "hide").size(), 4u);
  EXPECT_EQ(BattleTraceReader::Only(events, "reuse").size(), 2u);
  for (const char* event : {"path", "shot", "damage", "hit", "pos"}) {
    SCOPED_TRACE(event);
    EXPECT_FALSE(BattleTraceReader::Only(events, event).empty());
  }
  EXPECT_NE(Minute(12), first);
}

}  // namespace
}  // namespace battle_test
