#pragma once
// The attack helicopters' world: the piston fighters' world (its shot and death logs, a player
// who outlives long circuits) with a statistics record per attack helicopter model (ids 1900 on,
// kind 9, 500 health, the template's speed, smoking at 20 %, gun and rockets weighted alike).
#include <string>

#include "PistonFighterFixture.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/rotor/RotorTemplates.h"

namespace enemies_test {

class AttackHelicopterFixture : public PistonFighterFixture {
 protected:
  static int32_t HeliId(const std::string& model) {
    const auto& all = AttackHelicopterTemplates::Models();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].frame.model == model) return 1900 + static_cast<int32_t>(i);
    return -1;
  }

  void SetUp() override {
    PistonFighterFixture::SetUp();
    for (const AttackHelicopterModel& m : AttackHelicopterTemplates::Models()) {
      auto s = AircraftStats(HeliId(m.frame.model), m.frame.model);
      s->lowHealthPercent = 0.2f;
      s->timeToExplosion = 10;
      s->FireStyle = NewArray<float>({1.0f, 1.0f});
      config->BotStats->push_back(s);
    }
  }

  // A helicopter of the model at `at` heading `yaw`, its set-up done.
  Ref<BotNetwork> SpawnHeli(const std::string& model, Vector3 at = {0, 40, 200}, float yaw = 180) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), HeliId(model), at);
    if (!bot) return bot;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    engine.RunFrames(8);  // the mover's set-up runs 0.1 s after enabling
    return bot;
  }
  // Whether a point lies on the player's right, by the player's root.
  static bool RightOfPlayer(Vector3 point) { return TUtilities::IsRight(*TUtilities::TargetTrans()->Root(), point); }
  // Steps frames with the destination held on the mover, so that it counts as reached, until the
  // state leaves `from`.
  template <class Mover, class State>
  bool ArriveFrom(const Ref<Mover>& mover, State from) {
    for (int i = 0; i < 12; ++i) {
      mover->des.destination = mover->GetTransform()->Position();
      engine.Step();
      if (mover->currentState != from) return true;
    }
    return false;
  }
  static size_t ActiveRockets() {
    size_t n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
      if (r->GetGameObject()->ActiveInHierarchy()) ++n;
    return n;
  }
};

}  // namespace enemies_test
