#pragma once
// The second base of foot soldiers: riders of vehicles, boats, helicopters, parachutes and hang
// gliders that may hurt the player from on board (once, or at intervals), then jump out and walk.
// The walk is carried by the walking clip's root motion: the step only turns the body toward the
// next path corner and advances along the corners; the navigation agent plans and is stopped and
// started, but never moves the bot. Carriers swap the animator's controller by a numbered choice
// and learn of a finished jump-out through OnJumpOutDone. `currentState` tells whether the bot
// walks, rides or floats; kinds add their stances. Main loop only.
#include <memory>
#include <string>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

enum class HumanState { None = 0, Idling = 1, Proning = 2, Crouching = 3, Moving = 4, OnParachute = 5 };

class HumanMoveBase_Plus : public Component {
 public:
  using Vector3D = Korvane::ConfigData::Models::Vector3D;
  using Controller = std::shared_ptr<RuntimeAnimatorController>;
  static constexpr float kNone = Mathf::Infinity;
  // The choices of ChangeAnimOverride.
  static constexpr int kOverrideDefault = 0, kOverrideGiven = 1, kOverrideParachute = 2, kOverrideHangglider = 3;
  // SetBotAttackOnVehicle's damage kinds: one hit 0.3 s after the attack starts, or hits at intervals.
  static constexpr int kDamageOnce = 1, kDamageOverTime = 2;

  Ref<BotNetwork> botNet;
  Ref<Animator> ator;
  Ref<NavMeshAgent> botAgent;
  Controller defaultAtor;
  Controller parachuteAtorOverride;
  Controller hanggliderAtorOverride;
  Ref<GameObject> EffectFire;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  ActionChain botAction;
  float moveSpeed = 10;
  float TurnAroundSpeed = 45;
  bool reCalcuratorPath = true;
  float reCalcuratorRate = 1.5f;
  HumanState currentState = HumanState::None;
  Vector3 endDestination{kNone, kNone, kNone};
  Vector3 destination{kNone, kNone, kNone};
  NavMeshPath m_Path;
  int pathIter = 1;
  float tempMoveSpeed = 0;
  Vector3 moveDir{0, 0, 1};
  // Squared: a destination nearer than 4 m is refused.
  float distanceCheckNearDestination = 16;
  float timeIntervalMakeDame = 0;
  float countTimeMakeDame = 0;
  float bonusMoveSpeed = 1;
  int JumpOutHash = 0, DeadTypeHash = 0, IdleOnVehicleHash = 0, LandedHash = 0, DroppingHash = 0, IsDeadHash = 0;
  BattleMessageKinds::Void<> OnJumpOutDone;
  float distanceToDes = 1000;
  bool isLastPath = false;

  virtual void InitBot();
  virtual void OnHit1() {}
  virtual void OnHit2() {}
  // Starts the walk once the bot stands free, alive and idle; polls every 0.1 s until then.
  virtual void CheckParent();
  // What the kind does at the end of a walk.
  virtual void OnBotStoped() {}
  // Starts or restarts a walk; null takes the next destination of the bot's house.
  virtual void SetBotMove(const Ref<Vector3D>& inputDestination);
  virtual void CalculatePath();
  virtual void ReCalculatorPath();
  // One walking step; SetBotMove knows it in botAction by its name.
  virtual void BotMoveAction();
  virtual void SelectAction() {}
  // One attack of the bot on the local player.
  virtual void MakeDamage();
  virtual void MakeDamageOverTime();
  virtual void SetUpDmgOverTime(float timeInterVal, float timeTotal);
  virtual void SetStopDmgOverTime();
  virtual void SetBotStartOnCar(const std::string& animName, int deadTypeOnCar, const Ref<BotNetwork>& vehicleBotnet,
                                float delayJumpOutTime);
  virtual void SetBotJumpOut(float delayTime, const Ref<GameObject>& objToDestroy);
  virtual void ChangeAnimOverride(int overrideType, const Controller& newAtor);
  virtual void OnDead(bool isDead);

  // Ends a ride: the bot's own controller, the agent on, no parent, OnJumpOutDone, free.
  void JumpOutDone();
  void SetBotAttackOnVehicle(const std::string& animAttack, int makeDmgType, float timeIntervalDame,
                             float totalTimeMakeDmg);
  void SetBotDropOnAir(float timeToDropIdle);
  void SetDieOnLand() { SetAnimTrigger(LandedHash); }
  void SetUpRootMotion(bool isTrue) {
    if (ator) ator->SetApplyRootMotion(isTrue);
  }
  void SetParam(int& hashNumber, const std::string& paramName) { hashNumber = Animator::StringToHash(paramName); }

  bool IsBotDead() const { return !botNet || botNet->Dead; }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetAnimFloat(int hash, float v) {
    if (ator) ator->SetFloat(hash, v);
  }
  void SetAnimBool(int hash, bool v) {
    if (ator) ator->SetBool(hash, v);
  }
  void SetAnimTrigger(int hash) {
    if (ator) ator->SetTrigger(hash);
  }
  void Install(const Controller& controller);
  void StopAgent();
  void Subscribe(bool on);
  std::vector<const BotNetwork*> SameKind();
  // Aims the next corner of a fresh path: `destination` and whether it is the last.
  void TakeFirstCorner();

 private:
  Routine SetBotMoveDelay(float delay);
  Routine SetBotJumpOutDelay(float delayTime, Ref<GameObject> objToDestroy);
  Routine OnJump(Ref<GameObject> objToDestroy);
  Routine DropOnAir(float timeToDropIdle);
  void OnVehicleExplosion(bool isDead);
  void DropVehicleListener();

  Ref<BotNetwork> vehicle_;
  bool subscribed_ = false;
};
