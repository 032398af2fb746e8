#pragma once
// The base of every foot soldier that walks toward the player, of the soldiers that first ride a
// vehicle, hang on a rope or float down under a parachute, and of the walking mechs. It walks its
// bot along a mesh path to one of its house's destinations (turning at rotaSpeed and stepping
// where it faces, so it curves into each leg), hands the arrival to the kind's OnStopMove, plays
// landing, hit and death parameters, and brings a body that dies on board to the ground. It never
// attacks. The boarding and jump-out modes of the carriers are operations of the same class.
// Main loop only.
//
// "DeadType" decides what a death does with the body:
//   0-2 walking (detach, then the blast check)   3 seated (detach, no blast check)
//   4 helicopter skid (drop 0.5 s later)          5 hanging (the air carrier handles it)
//   6 jeep (detach 0.3 s later)                   7 blast (detach 0.3 s later)
//   8 rope (drop at once)                         9 exploding boat (settle ahead, detach 0.3 s)
#include <string>

#include "battle/ActionChain.h"
#include "battle/enemy/EnemyMove.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

class HumanMoveBase : public Component, public ICarrierLeaver {
 public:
  using Vector3D = Korvane::ConfigData::Models::Vector3D;
  static constexpr float kNone = Mathf::Infinity;
  // The stranded start: a bot off the mesh when it starts to walk is brought to 10 and dealt 100.
  static constexpr int kOffMeshHealth = 10;
  static constexpr int kOffMeshDamage = 100;

  Ref<BotNetwork> botNet;
  Ref<NavMeshAgent> botAgent;
  Ref<Animator> ator;
  Ref<Transform> rotaBody;
  int groundLayer = 1 << 0;
  float moveSpeed = 10;
  float rotaSpeed = 30;
  bool reCalcuratorPath = false;
  Ref<Transform> target;
  ActionChain botAction;
  Ref<Transform> myTrans;
  bool allowGetHit = true;
  Vector3 endDestination{kNone, kNone, kNone};
  Vector3 destination{kNone, kNone, kNone};
  int pathIter = 1;
  NavMeshPath m_Path;
  BotNetwork::DeadCallBack DeadAction;
  int DeadTypeHash = 0, JumpOutBoatHash = 0, LandedHash = 0, LandedTypeHash = 0, GetHitHash = 0, DeadHash = 0,
      ExplosionDeadHash = 0, CarTypeHash = 0;
  bool Landed = false;
  float tempMoveSpeed = 0;
  float DropSpeed = 10;
  Vector3 LandPos;
  NavMeshHit navHit;

  // ---- start-up and release
  virtual void Init() {}
  virtual void GetHashAtor();
  virtual void CheckInput();
  // Waits (every 0.1 s) until the bot has no parent, then starts the walk.
  virtual void CheckParent();
  virtual void OnOutParentDone() {}

  // ---- boarding and jump-out modes of the carriers
  virtual void SetStartOnBoad();
  virtual void StartJumpOutBoad();
  virtual Routine JumpOutBoad(float jumpOutDelay);
  virtual void SetStartOnCar(const Ref<BotNetwork>& carBotNet, int cartype);
  virtual void SetStartOnParachute();
  virtual void OnParachuteLand();
  virtual void SetStartOnHangglide();
  virtual void OnHanggliderLand();
  virtual Routine JumpOutHangglider();
  virtual void SetStartOnMH6();
  virtual void StartJumpOutMH6();
  virtual Routine JumpOutMH6(float jumpOutDelay);
  virtual void SetStartOnBellUH();
  virtual void StartJumpOutBell();
  virtual Routine JumpOutBell(float jumpOutDelay);
  virtual void SetStartJeep(const Ref<Transform>& parent);
  virtual void SetStartKibblebus(const Ref<Transform>& parent, int cartype, const std::string& animName,
                                 float timeWaitToJumpOut);
  virtual void JumpOutVehicle();
  virtual void StartJumpOutJeep();
  virtual Routine JumpOutJeep();
  virtual void SetDeadOnJeepExPlosion();
  void SetMoveOutEnemyCarry() override;
  virtual void SetMoveOutEnemyCarryAsync();

  // ---- walking
  // Starts or restarts a walk; null takes the next destination of the bot's house.
  virtual void SetBotMove(const Ref<Vector3D>& inputDestination);
  virtual void CalculatePath();
  virtual void OnCalculatePathSuccess() {}
  // One walking step; SetBotMove knows it in botAction by its name.
  virtual void BotMoveAction();
  virtual void OnBotStopMove();
  virtual void SetBotOnBoad() {}
  virtual void SetBotParachute() {}
  virtual void SetBotJumpOnCar() {}
  // What the kind does on arrival.
  virtual void OnStopMove() = 0;
  virtual void OnDead(bool isDead);

  // Pauses the walk for `stopTime` s (the speed the walk uses drops to 0 and comes back).
  void StopMove(float stopTime);
  void SetAnimDead(int DeadType, int ExplosionType);
  void SetbotDeadAroundCar();
  void SetBotDropDie();
  void SetLandType(float Landtype);
  void JumpOutBellDone();
  void JumpOutCarDone();
  Routine WaitInit();
  Routine ReCalculatorPath();
  void CheckAndSetParam(int& hashNumber, const std::string& paramName, const std::string& ErrorText);
  // The message handlers.
  virtual void OnGetHit();
  void OnCarExplosion(bool isDead);

  bool IsBotDead() const { return !botNet || botNet->Dead; }
  static bool HasDestination(Vector3 p) { return p.x < 99999; }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The enable steps every kind shares: the hub's messages, the action list, the speeds (halved
  // by `speedScale`), the body's rotation and the agent.
  void EnableCommon(float speedScale);
  // True once the bot stands free and alive (its agent then on); otherwise polls again 0.1 s later
  // while it is alive.
  bool Released();
  void Subscribe(bool on);
  std::vector<const BotNetwork*> SameKind();
  // The walk's turn toward the current corner and its step toward it, or the end of the path;
  // true while a corner is left.
  bool StepAlongPath();
  // What a kind does on each walking step, after the turn toward `corner` (`distance` away) and
  // before the step.
  virtual void WhileWalking(Vector3 /*corner*/, float /*distance*/) {}
  // Seats the bot under its current parent: "DeadType", the state, the agent off, local zero.
  void Seat(int deadType, const char* state);
  // Releases the bot to walk: a standing death variant, the agent on, no parent.
  void Release();
  float AnimFloat(int hash) const { return ator ? ator->GetFloat(hash) : 0; }
  void SetAnimFloat(int hash, float v) {
    if (ator) ator->SetFloat(hash, v);
  }
  void SetAnimTrigger(int hash) {
    if (ator) ator->SetTrigger(hash);
  }
  float CurrentStateLength() const;
  // Lowers the bot upright onto the ground found below `above` within 50 m, over 0.5 s.
  void SettleOnGround(Vector3 above);
  void SetNullParent();
  // The walk's start toward a point on the mesh: the end, the path and the walking step.
  void WalkTo(Vector3 onMesh);
  Routine ClearParentLater(float delay);
  Routine CheckDeadByExPlosion();
  Routine SetBotMoveDelay(float delay);
  Routine StopMoveTask(float stopTime);
  Routine StartOnCarIE(int cartype);
  void DropCarListener();

  // The walking speed StopMove restores.
  float stoppedSpeed_ = 0;
  bool stopping_ = false;
  Ref<BotNetwork> carBotNet_;
  bool subscribed_ = false;
};
