#pragma once
// A scripted player at the gun position, for headless battles and tests: each frame it takes the
// nearest live hostile bot the view can turn to (a crate landed at the turret's foot, under the
// gun's lowest pitch, waits until it is the only one left, and then the gunner holds fire), sets the view's yaw and
// pitch toward the bot's aim point (or its head for head-shot runs) and holds "Fire" while the view is within half a
// degree of it, in head-shot runs only while its aim line passes through the head. With a miss rate above 0 it aims off
// on purpose for a share of its aims, drawn from its own seeded source. A bot it has aimed at for kGiveUpSeconds
// without once bringing the view onto it (out of the view's reach, or an aim point that moves off its body) is passed
// over for the rest of its life, so the gunner fights on.
#include <cstdint>
#include <set>

#include "base/Random.h"
#include "engine/loop/Engine.h"

class BotNetwork;
class LocalPlayer;

class ScriptedGunner : public Component {
 public:
  static constexpr float kFireError = 0.5f;  // degrees
  static constexpr float kGiveUpSeconds = 4;

  bool headShots = false;
  float missRate = 0;
  float missDegrees = 3;

  void Configure(uint64_t seed, float miss, bool heads);
  // The bot aimed at in the last frame, or null.
  const Ref<BotNetwork>& Target() const { return target_; }
  // The angle between the view and the aim point in the last frame, degrees.
  float AimError() const { return error_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Before the view and the weapon: they take this frame's aim and trigger.
  int ExecutionOrder() const override { return -10; }
  void Update() override;

 private:
  // Every frame: the rig is kept, not searched for among the object's components.
  const Ref<LocalPlayer>& Rig();
  Ref<BotNetwork> Nearest(const LocalPlayer& rig, Vector3 from) const;
  Vector3 AimPoint(const BotNetwork& bot) const;
  // Degrees off the aim point at which it fires at a bot `distance` away: half a degree, or in a
  // head-shot run what the head subtends when that is less. At battle distances a head is
  // narrower than half a degree, and the recoil keeps a steady fire near that limit, so at a
  // target standing still nearly every round would pass the head.
  float FireTolerance(const Ref<BotNetwork>& bot, float distance) const;
  Random random_;
  Ref<LocalPlayer> rig_;
  Ref<BotNetwork> target_;
  float error_ = 180;
  float offYaw_ = 0, offPitch_ = 0;
  // When the gunner took its target, and whether it has fired at it since.
  float aimedSince_ = 0;
  bool firedAtTarget_ = false;
  // The ids of the bots passed over (a pooled bot placed again has a new id).
  std::set<int> passedOver_;
};
