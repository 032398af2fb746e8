#pragma once
// The tanks' world: the vehicles' world with a statistics record per tank model (900 health, 6 m/s,
// salvos of 5 s at one shell per 2 s, smoke at 30 %) and a tank placed in the vehicle house.
#include <functional>

#include "VehiclesFixture.h"
#include "config/gen/battle_maps.h"
#include "enemies/tracked/TankTemplates.h"

namespace enemies_test {

// Counts a flash's restarts: one per shot.
class FlashCounter : public Component {
 public:
  int count = 0;

 protected:
  void OnEnable() override { ++count; }
};

class TankFixture : public VehiclesFixture {
 protected:
  // The statistics id of a tank model: 60 + its place in the tank list.
  static int32_t TankId(const std::string& model) {
    const auto& tanks = TankTemplates::Tanks();
    for (size_t i = 0; i < tanks.size(); ++i)
      if (tanks[i].hull.model == model) return 60 + static_cast<int32_t>(i);
    return -1;
  }
  static Ref<BM::WeakPointAttribute> Weakness(const char* name, int32_t maxHealth) {
    auto w = New<BM::WeakPointAttribute>();
    w->Name = name;
    w->MaxHealth = maxHealth;
    w->CurrentHealth = maxHealth;
    return w;
  }

  void SetUp() override {
    VehiclesFixture::SetUp();
    for (const TankModel& m : TankTemplates::Tanks()) {
      auto s = FixtureJeep();
      s->Id = TankId(m.hull.model);
      s->Model = m.hull.model;
      s->health = 900;
      s->moveSpeed = 6;
      s->attackDuration = 5;
      s->attackRate = 2;
      s->BodyScaleDamage = 0.2f;
      s->Weaknesses =
          NewList<Ref<BM::WeakPointAttribute>>({Weakness("weak_track_left", 100), Weakness("weak_track_right", 50)});
      config->BotStats->push_back(s);
    }
  }

  // The player lives through every shot of a long run.
  static void KeepThePlayerAlive() {
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }
  // Frames until `done` holds, at most `seconds` of game time; whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      if (done()) return true;
      engine.Step();
    }
    return done();
  }

  // A tank of the model standing at `at` in the vehicle house, its drive not started.
  Ref<BotNetwork> SpawnTank(const std::string& model, Vector3 at = kStart) { return SpawnJeep(at, TankId(model)); }
  Ref<BM::EnemyStats> Stats(const std::string& model) {
    for (const auto& s : *config->BotStats)
      if (s && s->Id == TankId(model)) return s;
    return nullptr;
  }
};

}  // namespace enemies_test
