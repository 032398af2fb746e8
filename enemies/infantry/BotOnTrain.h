#pragma once
// Soldiers on a train wagon's roof: placed by the wagon's spawner on one of its four places, each
// steps 3 m along the roof, turns to the player and fires in a fixed rhythm until it dies; the
// spawner hides them when the train leaves and kills them when the wagon is destroyed. The rifle
// soldier rolls one hit a cycle, the mercenary fires a homing rocket. Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

class BotOnTrainBase : public Component {
 public:
  static constexpr float kStep = 3;
  static constexpr float kTurnSpeed = 500;

  Ref<BotNetwork> botNet;
  // Front right, front left, back left, back right.
  std::vector<Ref<Transform>> ListPos;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  Ref<Transform> FirePos;
  Ref<Animator> anim;
  ActionChain MoveAction;
  float fireAttackDelay = 2;
  bool IsOnRight = false;
  bool IsFront = false;

  // Takes the wagon's places and the side; the placement follows 0.05 s later.
  void SetBotPos(const std::vector<Ref<Transform>>& listPos, bool isOnRight, bool isFront);
  void HidenBot();
  virtual void InitBot();
  virtual void OnDead(bool obj);
  virtual void StartAttack() {}
  void BotMove();
  void OnMoveDone();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { MoveAction.Invoke(); }
  bool Dead() const { return !botNet || botNet->Dead; }

 private:
  void OnStepDone();
  bool listening_ = false;
};

class BotTalibanOnTrain : public BotOnTrainBase {
 public:
  Ref<GameObject> fireEffect;

  void InitBot() override;
  void OnDead(bool obj) override;
  void StartAttack() override;
  Routine Attack();
};

class BotMerenaryOnTrainTr : public BotOnTrainBase {
 public:
  Ref<GameObject> rocket;

  void StartAttack() override;
  Routine Attack();
};
