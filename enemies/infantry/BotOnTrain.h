#pragma once
// Soldiers on a train wagon's roof: placed by the wagon's spawner on one of its four places, each
// steps 3 m along the roof, turns to the player and fires in a fixed rhythm until it dies; the
// spawner hides them when the train leaves and kills them when the wagon is destroyed. The rifle
// soldier rolls one hit a cycle, the mercenary fires a homing rocket; the older rifle soldier
// faces sideways after his step and fires at once, without the aiming turn. Main loop only.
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
  // After the 3-unit step, the soldier alive: "Idle" and the aiming turn.
  virtual void AfterStep();
  // Whether the set-up takes the hub from the own object and the animator from the children.
  virtual bool FindsOwnParts() const { return true; }
  // The animator flag of the death pose.
  virtual const char* DeathFlag() const { return "Death"; }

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

 protected:
  // Whether each cycle points the flash at the player along with the weapon point.
  bool aimsFlash_ = true;
};

// The older rifle soldier no spawner addresses: only the parts set on its template, a quick
// sideways turn after the step instead of the aiming turn, and the "IsDead" flag on death.
class BotOnTrainTr : public BotTalibanOnTrain {
 public:
  static constexpr float kSideTurnTime = 0.2f;

  BotOnTrainTr() { aimsFlash_ = false; }

 protected:
  void AfterStep() override;
  bool FindsOwnParts() const override { return false; }
  const char* DeathFlag() const override { return "IsDead"; }
};

class BotMerenaryOnTrainTr : public BotOnTrainBase {
 public:
  Ref<GameObject> rocket;

  void StartAttack() override;
  Routine Attack();
};
