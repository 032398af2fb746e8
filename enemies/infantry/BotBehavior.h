#pragma once
// The simplest soldier: it walks with the shared navigation component and shoots with its own
// rifle. BotBehavior decides when it stops to attack (at the stopping distance, not in its first
// second) and holds the agent after a hit; BotAtorControl maps its state onto the animator and
// plays the fire, hit and death reactions. Main loop only.
#include "battle/ActionChain.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"

class BotEffects;

class BotAtorControl : public Component {
 public:
  Ref<Animator> ator;
  Ref<NavMeshAgent> navMeshAgent;
  Ref<BotNetwork> bot;
  int WalkAngle = 0, IsHit1 = 0, IsHit2 = 0, IsHit3 = 0, IsDead = 0, IsMoving = 0, IsRunning = 0, IsCrouching = 0,
      IsProneing = 0, RandomIdle = 0, Fire = 0;
  bool isMove = false;
  bool isRunning = false;
  bool IsCrouch = false;
  bool IsProne = false;

  void OnAttack() { Trigger(Fire); }
  void OnGetHit1() { Trigger(IsHit1); }
  void OnGetHit2() { Trigger(IsHit2); }
  void OnGetHit3() { Trigger(IsHit3); }
  void OnDead(bool InputIsDead);
  void RandomAnim();
  void SetState();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override { SetState(); }

 private:
  void Trigger(int hash) {
    if (ator) ator->SetTrigger(hash);
  }
  void Subscribe(bool on);
  bool subscribed_ = false;
};

class BotBehavior : public Component {
 public:
  Ref<BotAtorControl> atorControl;
  Ref<BotNetwork> botNet;
  bool attackDelayAfterGetHit = true;
  Ref<EnemyNavMesh> enemyNavMesh;
  // The soldier's hit effects, when his model has them; the behaviour itself does not use them.
  Ref<BotEffects> botEffects;
  ActionChain CheckStastAttack;

  void StartAttack();
  void GetHitAcction();
  void DeadAcction(bool InputIsDead);
  void ShopNavMeshAgent(float stopTime);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  Routine AddAttackCheckLater();
  Routine Hold(float stopTime);
  void SetAttacking(bool on);
  void Subscribe(bool on);
  Coroutine hold_;
  bool subscribed_ = false;
};
