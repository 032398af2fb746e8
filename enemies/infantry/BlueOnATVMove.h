#pragma once
// The armoured ATV carrier's door gunner: seated by the carrier, he never walks; on the carrier's
// order he blends his aim in and fires a homing bazooka rocket at the player. In phase 2 (the
// carrier below half health) he fires faster and keeps aiming between shots. Dead, he leaves his
// seat so the body stays where it fell. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"

class BlueOnATVIK;

class BlueOnATVMove : public Component {
 public:
  static constexpr float kRocketSpeed = 60;

  Ref<BotNetwork> botNet;
  Ref<Animator> ator;
  Ref<GameObject> rocketSource;
  Ref<Transform> muzzle;
  Ref<BlueOnATVIK> botIKSc;
  Ref<Transform> target;

  void SetPhase2(bool isPhase2);
  // One shot: the fire trigger, the aim blended in, the rocket a lead-in later.
  void SpawmBazoka();
  void FireBazoka();
  void OnDead(bool isDead);
  bool Phase2() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine Init();
  Routine SpawmBazokaCoroutine();

 private:
  bool listening_ = false;
};
