// The health bar over an ordinary enemy: shown by a hit that leaves the bot below full health,
// hidden three seconds after the last change unless the health is low, never on a boss.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/flow/EnemyHealthBar.h"

namespace battle_test {
namespace {

class HealthBarTest : public BotsFixture {
 protected:
  Ref<EnemyHealthBar> BarOf(const Ref<BotNetwork>& bot) {
    return bot->GetTransform()->Find("HealthBar")->GetGameObject()->GetComponent<EnemyHealthBar>();
  }
  Ref<BotManager> manager;
};

TEST_F(HealthBarTest, AHitShowsTheBarForThreeSecondsUnlessTheHealthIsLow) {
  Stats(11).health = 250;
  Stats(11).armorBody = 0;
  Stats(11).lowHealthPercent = 0.3f;  // 75
  manager = MakeManager();
  Ref<BotNetwork> bot = SpawnOne(manager, 11);
  Ref<EnemyHealthBar> bar = BarOf(bot);
  RunSeconds(0.1f);  // the bar listens from the second frame's end
  EXPECT_EQ(bar->maxHealth, 250);
  EXPECT_EQ(bar->lowHealth, 75);
  EXPECT_FALSE(bar->IsShown());
  bot->BotTakeDamage(true, 1, 174, false);  // 76 left
  EXPECT_TRUE(bar->IsShown());
  EXPECT_FLOAT_EQ(bar->newHealthPercentage, 76.0f / 250.0f);
  RunSeconds(2.9f);
  EXPECT_TRUE(bar->IsShown());
  RunSeconds(0.2f);
  EXPECT_FALSE(bar->IsShown());
  bot->BotTakeDamage(true, 1, 1, false);  // 75: low, the bar stays
  RunSeconds(4);
  EXPECT_TRUE(bar->IsShown());
  bar->OnHealthChanged(0);  // a health of 0 hides it at once
  EXPECT_FALSE(bar->IsShown());
}

TEST_F(HealthBarTest, ABossNeverShowsIt) {
  manager = MakeManager();
  auto list = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1, 1)});
  std::vector<Ref<BM::EnemyStats>> all = manager->GetAllStat(list);
  all[0]->TimeSpawn = 0;
  Ref<BotNetwork> boss =
      manager->SpawnBotCore(all, list, NewList<Vector3>({Vector3::Zero()}), BotManager::SpawnType::None, {}, true, 2)
          .front();
  ASSERT_TRUE(boss->Kind()->IsBoss);
  RunSeconds(0.1f);
  boss->BotTakeDamage(true, 1, 50, false);
  EXPECT_FALSE(BarOf(boss)->IsShown());
}

}  // namespace
}  // namespace battle_test
