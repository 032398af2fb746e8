#pragma once
// Animals are bots like the enemies, walking with the shared navigation component. The animator
// controller follows an animal's movement (the agent's velocity, or how far it was pushed while its
// mover is off) and its run flag, and hides a killed animal once the bullet camera has shown the
// hit (a revived one shows again). EnemyAnimal switches the animal's AI into its flee state.
// Main loop only.
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"

class AnimalAnimatorController : public Component {
 public:
  Ref<Animator> animator;
  Ref<EnemyNavMesh> enemyNavMesh;
  Ref<BotNetwork> bot;
  Vector3 lastPosition;
  Ref<Transform> myTransform;
  int IsHit = 0, IsRun = 0, IsMoving = 0, IsDead = 0;

  void SetIsDead(bool v);
  void SetIsRun(bool isRun);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine DelayUpdateHealth(bool v);
  void Subscribe(bool on);
  bool subscribed_ = false;
};

class EnemyAnimal : public Component {
 public:
  State* currentState = nullptr;
  Ref<StateController> controller;

  void Setup(const Ref<StateController>& s) { controller = s; }
  void Flee();
};
