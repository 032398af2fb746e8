#pragma once
// The vehicles' world: the bots' battle on the fixture map with the vehicle templates registered,
// a jeep of kind 4 (1000 health, 8 m/s, smoke at 30 %, burning down over 10 s), a car bomb of
// the same numbers (statistics 22), a rocket with 50 health (statistics 23), a humvee on the
// speed-state mover with the jeep's numbers (statistics 24) and a vehicle house
// in the open lane right of the soldier houses: three destinations at least 12 m apart.
#include <algorithm>

#include "../battle/BotsFixture.h"
#include "SeatedPlayer.h"
#include "battle/map/MapLayout.h"
#include "enemies/ground/VehicleTemplates.h"
#include "enemies/registry/EnemyModels.h"
#include "enemies/vehicles/BackpackRocket.h"
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "enemies/vehicles/CarMoveBaseTest.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/VehicleMovementBase.h"
#include "engine/nav/NavMesh.h"

namespace enemies_test {

using namespace battle_test;

inline Ref<BM::EnemyStats> FixtureJeep() {
  auto s = FixtureRifleman();
  s->Id = 21;
  s->BotName = "Jeep";
  s->Model = "enemy_jeep";
  s->Type = 4;
  s->health = 1000;
  s->moveSpeed = 8;
  s->lowHealthPercent = 0.3f;
  s->timeToExplosion = 10;
  return s;
}

class VehiclesFixture : public BotsFixture {
 protected:
  static constexpr Vector3 kStart{35, 0, 28};
  static constexpr int32_t kJeep = 21, kHumvee = 24;

  void SetUp() override {
    BotsFixture::SetUp();
    config->BotStats->push_back(FixtureJeep());
    auto bomb = FixtureJeep();
    bomb->Id = 22;
    bomb->Model = "enemy_suicide_car";
    config->BotStats->push_back(bomb);
    auto rocket = FixtureRifleman();
    rocket->Id = 23;
    rocket->Model = "enemy_backpack_rocket";
    rocket->Type = 4;
    rocket->health = 50;
    config->BotStats->push_back(rocket);
    auto humvee = FixtureJeep();
    humvee->Id = kHumvee;
    humvee->Model = "enemy_humvee";
    config->BotStats->push_back(humvee);
    RegisterEnemyTemplates();
    StartBattle();
    SeatPlayerOnTurret();
  }

  Ref<MapM::MapHouse> VehicleHouse(std::initializer_list<Vector3> destinations) {
    auto house = New<MapM::MapHouse>();
    house->BotDestinations = Vs(destinations);
    house->HouseIndex = 40;
    return house;
  }

  // A jeep of the fixture's kind standing at `at` with the vehicle house, its drive not started.
  Ref<BotNetwork> SpawnJeep(Vector3 at = kStart, int32_t statId = 21) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), statId, at);
    if (!bot) return bot;
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    engine.RunFrames(8);  // the mover's set-up runs 0.1 s after enabling
    return bot;
  }
  static Ref<CarMoveBase> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<CarMoveBase>(); }
  static Ref<VehicleMovementBase> Movement(const Ref<BotNetwork>& bot) {
    return bot->GetComponent<VehicleMovementBase>();
  }
  static Ref<CarEffectBase> Effect(const Ref<BotNetwork>& bot) { return bot->GetComponent<CarEffectBase>(); }
  // The living bots carrying a component of type R, oldest first.
  template <class R>
  std::vector<Ref<R>> Live() {
    std::vector<Ref<BotNetwork>> bots = LiveBots();
    std::sort(bots.begin(), bots.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    std::vector<Ref<R>> out;
    for (const Ref<BotNetwork>& b : bots)
      if (Ref<R> r = b->GetComponent<R>()) out.push_back(r);
    return out;
  }
  // The distance of two points seen from above.
  static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

  // The map's mesh built again with one more walkable source.
  void RebuildWith(NavMeshBuildSource extra) {
    std::vector<NavMeshBuildSource> sources = geometry->layout->NavSources();
    sources.push_back(std::move(extra));
    ASSERT_TRUE(NavMeshBuilder::Build(MapLayout::NavSettings(), sources).ok);
  }
  // A block 10 m high at (40, 0, 60) whose top no ramp joins to the ground.
  void AddIsland() {
    NavMeshBuildSource island;
    island.mesh = Mesh::Box({10, 10, 10}, {40, 5, 60});
    island.solid = true;
    RebuildWith(std::move(island));
  }
  // A 10 % ramp over x 20 to 30, rising from 0 at z 0 to 2 at z 20.
  void AddRamp() {
    NavMeshBuildSource ramp;
    ramp.mesh = Mesh::Plane({10, 20}, 1, 4);
    for (Vector3& v : ramp.mesh.vertices) v = {v.x + 25, 0.1f * (v.z + 10), v.z + 10};
    RebuildWith(std::move(ramp));
  }
};

}  // namespace enemies_test
