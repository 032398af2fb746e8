#pragma once
// The hovering turret drone: it flies to a free slot of its house, turns its turret body and then
// its gun to the player, fires one burst and flies on to the next slot for as long as it lives. A
// drone above the player whose gun cannot bear sinks 2 m and tries again, and once below the
// player flies elsewhere. Its effect bobs it while alive, lets an electric rocket kill it outright
// and ends it without a damaging blast. The animator companion tells a drone moved by the flying
// navigation whether it is moving. Main loop only.
#include "enemies/air/HoverDroneEffectBase.h"
#include "enemies/air/HoverDroneMoveBase.h"
#include "engine/anim/Animator.h"

class DroneEffect;
class EnemyFly;

class DroneMove : public HoverDroneMoveBase {
 public:
  Ref<DroneEffect> effectSc;
  // Seconds of a burst: half before the hit, half after.
  float attackTime = 1.5f;

  void OnDead(bool byGun);
  // The aiming step at a slot: the body turn, the gun aim, a sink or a new slot.
  void SetTurretAndAttack();
  // For a group controller: start aiming, or fire a burst at once.
  void StartAttackGroup();
  void AttackOnType2();

 protected:
  void OnArrived() override { SetTurretAndAttack(); }
  Routine StartAtack() override;
};

class DroneEffect : public HoverDroneEffectBase {
 public:
  Ref<DroneMove> moveScript;

  void botDieByGun() override;
  void botDieByRocket() override;

 protected:
  bool IconForEveryEffect() const override { return false; }
};

class DroneAnimatorController : public Component {
 public:
  Ref<Animator> animator;
  Ref<EnemyFly> EnemyNavMesh;
  int IsMoving = 0;

 protected:
  void Awake() override;
  void Update() override;
};
