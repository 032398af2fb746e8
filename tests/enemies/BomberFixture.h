#pragma once
// The bombers' world: the aircraft's world with a statistics record for each of the two bombers
// (kind 9, 500 health, the template's speed, the rifleman's 4 to 6 gun damage), for the parachute
// carrier (50 health, its speed left at 0) and for the bomb it carries (10 health, no damage range
// or blast rings of its own). The player stands a million points of damage. The dive
// bomber carries one carrier, the circling bomber three; each carrier carries one bomb.
#include "AirFixture.h"
#include "battle/flow/InfoExtensions.h"
#include "enemies/planes/BomberTemplates.h"

namespace enemies_test {

class BomberFixture : public AirFixture {
 protected:
  static constexpr int32_t kJu87 = 120, kHe111 = 121, kCarrier = 122, kBomb = 123;

  static Ref<BM::CarryAttribute> Load(int32_t statId, int32_t count) {
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(statId, count)});
    return load;
  }

  // Puts the bomber into `from` with its destination where it is, so the next decision step finds
  // it reached.
  template <class Mover, class State>
  static void Enter(const Ref<Mover>& mover, State from) {
    mover->currentState = from;
    mover->des.destination = mover->GetTransform()->Position();
  }

  void SetUp() override {
    AirFixture::SetUp();
    auto record = [&](int32_t id, const char* model, int32_t type, int health) {
      auto s = FixtureRifleman();
      s->Id = id;
      s->BotName = model;
      s->Model = model;
      s->Type = type;
      s->health = health;
      s->moveSpeed = 0;
      s->armorBody = 0;
      s->TimeSpawn = 0;
      s->NotRespawn = true;
      config->BotStats->push_back(s);
      return s;
    };
    for (auto [id, model] : {std::pair{kJu87, BomberTemplates::kJu87}, std::pair{kHe111, BomberTemplates::kHe111}}) {
      auto s = record(id, model, 9, 500);
      s->lowHealthPercent = 0.2f;
      s->timeToExplosion = 10;
      s->FireStyle = NewArray<float>({1.0f, 1.0f});
    }
    Stats(kJu87).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Load(kCarrier, 1)});
    Stats(kHe111).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Load(kCarrier, 3)});
    record(kCarrier, BomberTemplates::kParachuteCarrier, 36, 50)->CarryAttributes =
        NewList<Ref<BM::CarryAttribute>>({Load(kBomb, 1)});
    auto bomb = record(kBomb, BomberTemplates::kParachuteBomb, 36, 10);
    bomb->damageMinPercent = 0;
    bomb->damageMaxPercent = 0;
    // The fixture's riflemen keep shooting at the player: a bomber's loops last long enough for
    // them to end the battle, which would stop the clock of everything under test.
    InfoExtensions::SetDefaultStats(1000000, true);
    shots = std::make_shared<ShotLog>();
  }

  // The enemy hits a bomber lands on the player (each one fires the bomber's Fire event).
  struct ShotLog {
    int shots = 0;
    void OnFire() { ++shots; }
  };
  std::shared_ptr<ShotLog> shots;
  void CountShots(const Ref<BotNetwork>& bomber) {
    bomber->Fire.AddListener(VelmorFW::EventDriven::Bind<&ShotLog::OnFire>(shots));
  }

  // A bomber of the statistics id flying at `at` with heading `yaw`, its set-up done.
  Ref<BotNetwork> SpawnBomber(int32_t id, Vector3 at = {0, 60, 300}, float yaw = 180) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, at);
    if (!bot) return bot;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    engine.RunFrames(8);  // the mover's set-up runs 0.1 s after enabling
    return bot;
  }

  // The live bots of a statistics id.
  std::vector<Ref<BotNetwork>> LiveOf(int32_t id) const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == id) out.push_back(b);
    return out;
  }
  // Every bot of a statistics id the manager has made, alive or not, shown or not.
  int MadeOf(int32_t id) const {
    int n = 0;
    if (Ref<BotManager> m = Manager())
      for (const Ref<BotNetwork>& b : m->Bots)
        if (b && b->Kind() && b->Kind()->Id == id) ++n;
    return n;
  }
};

}  // namespace enemies_test
