// The grenadier and the bazooka soldier in a battle on the fixture map: from their cover they
// launch pooled projectiles at the player, the trace shows each launch and blast, and only the
// blasts hurt the player (these kinds fire no bullets).
#include <gtest/gtest.h>

#include <set>

#include "BotsFixture.h"
#include "battle/scene/BattleTraceReader.h"

namespace battle_test {
namespace {

class ProjectileSoldiersTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    config->BotStats->push_back(FixtureGrenadier());
    config->BotStats->push_back(FixtureBazooka());
    for (int32_t id : {13, 14}) Stats(id).TimeSpawn = 0;
    (*Level()->FightRounds)[0] = FixtureRound(8, {{1, 1}, {3, 1}}, {FixtureSpawn(13, 1), FixtureSpawn(14, 1)});
  }
};

TEST_F(ProjectileSoldiersTest, TheirRocketsAndGrenadesReachThePlayer) {
  auto sink = std::make_shared<MemoryTraceSink>();
  StartBattle();
  BattleTrace::Start(sink);
  const bool both = RunUntil(
      [&] {
        std::set<int> shooters;
        for (const TraceEvent& e : BattleTraceReader::Only(BattleTraceReader::Parse(sink->lines), "rocket"))
          if (!e.data["byPlayer"].get<bool>()) shooters.insert(e.data["shooter"].get<int>());
        return shooters.size() == 2;
      },
      40);
  ASSERT_TRUE(both) << "each soldier launched";
  RunSeconds(4);
  std::vector<TraceEvent> events = BattleTraceReader::Parse(sink->lines);
  EXPECT_TRUE(BattleTraceReader::Only(events, "shot").empty()) << "no bullets from these kinds";
  EXPECT_FALSE(BattleTraceReader::Only(events, "explosion").empty());
  EXPECT_LT(InfoExtensions::GetHealth(), InfoExtensions::maxHealth) << "a blast reached the player";
}

}  // namespace
}  // namespace battle_test
