#pragma once
// Soldiers fighting from a helicopter: a rider outside a small attack helicopter and a door gunner
// in a transport's door. Each aims its gun at the player while its carrier tells it to attack,
// rolls one hit per attack turn once the turn has lasted 1.5 s, and falls to the ground when
// killed. A door gunner whose attack ends slides out of the door and leaves the battle. Main
// loop only.
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

class BotOnHelicopterBase : public Component {
 public:
  // Seconds of an attack turn before its hit roll.
  static constexpr float kRollAfter = 1.5f;

  Ref<BotNetwork> botNet;
  Ref<Transform> weapon;
  Ref<Animator> Ator;
  Ref<GameObject> muzzle;
  int GroundLayer = 1;
  float dropSpeed = 10;
  Ref<Transform> myTrans;
  Ref<Transform> target;
  Quaternion gunSaveRota;
  float CountTimeSetDamage = 0;
  bool attackCurrentTurn = false;

  virtual void SetBotAttack(bool isAttack, float AttackTime);
  void OnDead(bool isDead);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Whether the fall also turns the soldier upright.
  virtual bool FallsUpright() const = 0;
  virtual bool MayFall() const { return true; }

 private:
  Routine StartUp();
  Routine Fall();
  void OnLanded();
  bool listening_ = false;
};

class BotOnBellOH : public BotOnHelicopterBase {
 public:
  void SetAtorController(std::shared_ptr<RuntimeAnimatorController> atorController);

 protected:
  bool FallsUpright() const override { return true; }
};

class BotOnSeaHawk : public BotOnHelicopterBase {
 public:
  void SetBotAttack(bool isAttack, float AttackTime) override;

 protected:
  bool FallsUpright() const override { return false; }
  bool MayFall() const override { return GetGameObject()->ActiveInHierarchy(); }

 private:
  void OnOutOfTheDoor();
};
