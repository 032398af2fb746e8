#pragma once
// The wheeled fighting vehicles' world: the carriers' world with the wheeled templates registered,
// each model under statistics of the jeep's numbers (1000 health, 8 m/s), the troop-carrying ones
// bringing two heavy soldiers; a player who outlives every shot; and the rockets a bot launches,
// read from the battle's trace.
#include <functional>

#include "CarrierFixture.h"
#include "battle/flow/BattleTrace.h"
#include "battle/scene/BattleTraceReader.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {

class WheeledFixture : public CarrierFixture {
 protected:
  static constexpr int32_t kPatrol = 90, kRocketCar = 91, kCarrier = 92, kMonster = 93, kRws = 94, kWreckRocketeer = 95,
                           kPickup = 96;

  void SetUp() override {
    CarrierFixture::SetUp();
    for (auto [id, model] :
         {std::pair{kPatrol, "enemy_patrol_car"}, std::pair{kRocketCar, "enemy_rocket_troop_car"},
          std::pair{kCarrier, "enemy_armoured_troop_carrier"}, std::pair{kMonster, "enemy_monster_truck"},
          std::pair{kRws, "enemy_rws_car"}, std::pair{kPickup, "enemy_pickup_gun_car"}}) {
      auto s = FixtureJeep();
      s->Id = id;
      s->Model = model;
      config->BotStats->push_back(s);
    }
    for (int32_t id : {kRocketCar, kCarrier})
      Stats(id).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 2)})});
    config->BotStats->push_back(HeavyStats(kWreckRocketeer, "enemy_wreck_rocketeer"));
    for (auto& s : *config->BotStats) s->TimeSpawn = 0;
    // The player lives through every shot of the run.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  Ref<BotNetwork> SpawnCar(int32_t statId, Vector3 at = kStart) { return SpawnJeep(at, statId); }

  // The rockets `bot` launches over `seconds` of frames or until `stop` holds, as seconds from now.
  std::vector<float> Launches(const Ref<BotNetwork>& bot, float seconds, const std::function<bool()>& stop = {}) {
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    BattleTrace::Round(0, "launches");
    for (int f = 0; f < static_cast<int>(seconds / kFrame) && !(stop && stop()); ++f) engine.Step();
    BattleTrace::Stop();
    const std::vector<TraceEvent> events = BattleTraceReader::Parse(sink->lines);
    const double start = BattleTraceReader::Only(events, "round").front().t;
    std::vector<float> times;
    for (const TraceEvent& e : BattleTraceReader::Only(events, "flight"))
      if (e.data["bot"] == bot->Id()) times.push_back(static_cast<float>(e.t - start));
    return times;
  }
  static bool Driving(const Ref<PathVehicleBase>& car) { return car->vehicleAction.Contains("BotMoveAction"); }
};

}  // namespace enemies_test
