#pragma once
// Drives the animation controller of a vehicle that moves with the navigation-mesh mover: the
// moving flag and the engine's pitch each frame, the fire trigger, and death. A vehicle killed
// while the bullet camera follows a shot freezes until the bullet lands and only then plays its
// death. Main loop only.
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class VehicleAnimatorController : public Component {
 public:
  float castTime = 2;
  // The agent counts as moving only while more than this remains of its path.
  float remainingDistance = 2;
  Ref<AudioSource> audioSource;
  Ref<Animator> animator;
  Ref<::EnemyNavMesh> EnemyNavMesh;
  Ref<BotNetwork> bot;
  int IsDead = Animator::StringToHash("IsDead");
  int IsFire = Animator::StringToHash("IsFire");
  int IsMoving = Animator::StringToHash("IsMoving");
  bool IsMove = false;
  float currentSpeed = 3.5f;

  void SetFire();
  void SetIsDead(bool v);
  void OnStartMove() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine DeadTask(bool v);
};
