#pragma once
// An enemy's damage shown in three stages of scene objects (intact, burning, destroyed), for the
// whole enemy from its health and for each named weak point from that weak point's health. Once
// low, an enemy or weak point bleeds a fixed share every second, so a burning vehicle always burns
// out in its configured time; a broken weak point sets off its own blast; a weak point's material
// can pulse through a colour gradient. Main loop only.
#include <cstdint>
#include <string>
#include <vector>

#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/math/Gradient.h"

class BotNetwork;
class EnemyExplosion;

// What the death effect needs of a vehicle's mover: stopping it when the vehicle is destroyed.
// The vehicle movers provide it.
class IVehicleStopper {
 public:
  virtual ~IVehicleStopper() = default;
  virtual void StopMove() = 0;
};

// The three stage objects and the animations that run while intact or burning.
struct DamageStages {
  static constexpr size_t kBurning = 0, kDestroyed = 1, kIntact = 2;
  std::vector<Ref<Animator>> myAnimator;
  std::vector<Ref<GameObject>> steps;  // at least three: burning, destroyed, intact
  int32_t lowHealth = 0;

  bool IsLowHealth(int32_t health) const { return health <= lowHealth; }
  bool Burning() const;
  // Intact above the threshold, burning from there down to 1, destroyed at 0 and below.
  void HandleHealthChanged(int32_t health);
};

class EnemyDeathEffect : public Component, private DamageStages {
 public:
  using DamageStages::HandleHealthChanged;
  using DamageStages::lowHealth;
  using DamageStages::myAnimator;
  using DamageStages::steps;

  Ref<BotNetwork> bot;
  Ref<Component> moveSc;  // the vehicle's mover, an IVehicleStopper, or empty
  float lowHealthPercent = 0.2f;
  float timeToExplosion = 0;

  // A change of the enemy's health.
  void OnHealthChanged(int health);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Bleed();
  Coroutine bleed_;
  bool listening_ = false;
};

struct WeakPointDeathEffectItem : DamageStages {
  std::string Name;  // the weak point's name in the enemy's statistics
  Coroutine bleed;
};

class EnemyWeakpointDeathEffect : public Component {
 public:
  using WeakPointAttribute = Korvane::ConfigData::Models::WeakPointAttribute;

  Ref<BotNetwork> bot;
  std::vector<WeakPointDeathEffectItem> WeakPointDeathEffectItems;
  std::vector<Ref<EnemyExplosion>> EnemyExplosions;  // entry i belongs to item i; may be shorter
  float lowHealthPercent = 0.2f;
  float timeToExplosion = 0;

  // A change of one weak point's health.
  void OnWeakpointChanged(Ref<WeakPointAttribute> weakPoint);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Bleed(Ref<WeakPointAttribute> weakPoint, size_t item);
  bool listening_ = false;
};

// Pulses a weak point's material colour through a gradient, once a second.
class WeakPointBlink : public Component {
 public:
  Ref<Renderer> matRenderer;
  Gradient WeakPointColor;
  float countTime = 0;

 protected:
  void Update() override;
};
