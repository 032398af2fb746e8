// One seed, one battle: soldiers placed and sent by seeded draws and shuffles on the real map and
// its navigation mesh give the same trace in a second battle of the same process.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "MapFixtures.h"
#include "battle/flow/BattleTrace.h"
#include "battle/scene/BattleTraceReader.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/RandomExtensions.h"

namespace battle_test {
namespace {

class DeterminismTest : public BattleFixture {
 protected:
  // Eight walkers on the houses of turret position 0: each starts on a spawn point drawn from the
  // battle's source and walks its house's points in a shuffled order; 20 s of it, traced.
  std::vector<std::string> Battle(uint64_t seed) {
    Ref<MapGeometry> map = LoadMap("scene_ShoreHold1", FixtureMapRecords(), FixtureSidecar());
    EXPECT_TRUE(map && map->NavReport().ok);
    BattleRandom::Seed(seed);
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    struct Walker {
      Ref<NavMeshAgent> agent;
      ListVec<Vector3> route;
      size_t next = 0;
    };
    std::vector<Walker> walkers;
    const auto& houses = *map->records[0]->PVEMapHouses;
    for (int id = 1; id <= 8; ++id) {
      const auto& house = houses[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(houses.size())))];
      const auto& spawn = (*house->SpawnPoints)[static_cast<size_t>(RandomExtensions::Random(0, 2))];
      std::vector<Vector3> points;
      for (const auto& d : *house->BotDestinations) points.push_back({d->x, d->y, d->z});
      const auto& hide = (*house->HouseHidePositions)[0]->Hide;
      points.push_back({hide->x, hide->y, hide->z});
      auto bot = GameObject::Create("bot" + std::to_string(id));
      bot->GetTransform()->SetPosition({spawn->x, spawn->y, spawn->z});
      auto agent = bot->AddComponent<NavMeshAgent>();
      agent->speed = BattleRandom::Source().Range(3.0f, 4.0f);
      BattleTrace::Spawn(id, 0, 11, "enemy_rifleman", bot->GetTransform()->Position(), 180, house->HouseIndex);
      BattleTrace::Track(id, bot->GetTransform());
      walkers.push_back({agent, *RandomExtensions::Shuffle(points)});
    }
    for (int frame = 0; frame < 20 * 60; ++frame) {
      for (size_t i = 0; i < walkers.size(); ++i) {
        Walker& w = walkers[i];
        if (w.next >= w.route.size() || w.agent->PathPending()) continue;
        if (w.agent->HasPath() && w.agent->RemainingDistance() > 0.3f) continue;
        w.agent->SetDestination(w.route[w.next++]);
      }
      engine.Step();
      for (size_t i = 0; i < walkers.size(); ++i) {
        Walker& w = walkers[i];
        if (w.next > 0 && !w.agent->PathPending() && w.agent->HasPath() &&
            w.agent->Destination() == w.route[w.next - 1] && frame % 60 == 0)
          BattleTrace::Path(static_cast<int>(i + 1), w.agent->Destination(), "complete", w.agent->Path().Corners());
      }
    }
    BattleTrace::Stop();
    return sink->lines;
  }
};

TEST_F(DeterminismTest, TwoBattlesWithOneSeedGiveOneTrace) {
  const std::vector<std::string> first = Battle(7);
  SceneManager::Register("menu", [](Scene&) {});
  SceneManager::LoadScene("menu");
  engine.Step();
  const std::vector<std::string> second = Battle(7);
  // The walkers moved: the trace holds spawns, paths and 80 position samples.
  const std::vector<TraceEvent> events = BattleTraceReader::Parse(first);
  EXPECT_EQ(BattleTraceReader::Only(events, "spawn").size(), 8u);
  const std::vector<TraceEvent> samples = BattleTraceReader::Only(events, "pos");
  ASSERT_EQ(samples.size(), 80u);
  EXPECT_FALSE(BattleTraceReader::Only(events, "path").empty());
  const nlohmann::json& last = samples.back().data["bots"][0];
  EXPECT_EQ(last[0], 1);
  EXPECT_GT(std::abs(last[3].get<double>() - events.front().data["p"][2].get<double>()), 5);
  EXPECT_EQ(second, first);
  // Another seed, another battle.
  SceneManager::LoadScene("menu");
  engine.Step();
  EXPECT_NE(Battle(8), first);
}

}  // namespace
}  // namespace battle_test
