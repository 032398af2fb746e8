#pragma once
// The path-following car: it picks a destination of its spawn house, finds a path to it, drives
// corner to corner with a speed shaped by curves, turns faster near corners and at large angles,
// steers and spins its wheels, sways its body on starting and stopping, fades its engine sound,
// reverses when it makes no progress and kills itself when no path can be found. Subclasses start
// the first drive with CheckParent and override OnBotStoped to attack, unload or drive on.
#include <optional>

#include "config/gen/Forward.h"
#include "enemies/vehicles/VehicleMoveBase.h"
#include "engine/audio/Audio.h"
#include "engine/math/Curve.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Render.h"

class CarMoveBase : public VehicleMoveBase {
 public:
  using Vector3D = Korvane::ConfigData::Models::Vector3D;
  static constexpr float kNone = Mathf::Infinity;
  // Path searches of one computation before the car gives up and kills itself.
  static constexpr int kPathAttempts = 100;
  static constexpr int kForcedKillDamage = 10000;

  Ref<NavMeshAgent> botAgent;
  Ref<GameObject> EffectFire;
  Ref<Renderer> wheelChain;
  Ref<Transform> wheelLeftRotaX;
  Ref<Transform> wheelLeftRotaY;
  Ref<Transform> wheelRightRotaX;
  Ref<Transform> wheelRightRotaY;
  Ref<Transform> wheelBehindX;
  AnimationCurve rotaBodyOnStopX;
  AnimationCurve rotaBodyOnStopY;
  AnimationCurve rotaBodyOnMoveX;
  AnimationCurve SlowDownByDistance;
  AnimationCurve speedUpOnStartMove;
  Ref<Transform> rotaStopBody;
  float moveSpeed = 10;
  float rotaSpeed = 45;
  float TurnAroundSpeed = 20;
  bool reCalcuratorPath = false;
  bool moveDrift = false;
  float driftValue = 2;
  Ref<AudioSource> audioSource1;
  Vector3 endDestination{kNone, kNone, kNone};
  Vector3 destination{kNone, kNone, kNone};
  NavMeshPath m_Path;
  int pathIter = 1;
  float tempMoveSpeed = 0;
  Vector3 moveDir = Vector3::Forward();
  float countTime = 0;
  Coroutine attackCoroutine;
  float countTimeSpeedUp = 0;
  float distanceCheckNearDestination = 25;
  Vector3 movement;
  Vector3 moveforce;
  float bonusMoveSpeed = 1;
  int countFrameCalculateRotaSpeed = 1000;
  int numberFrameReCalculatelRotaSpeed = 15;
  float RotaSpeed = 30;
  float distanceToDestination = 1000;
  bool moveBack = false;
  float totalFlameCount = 3;
  float distanceCheckStruck = 9;
  float checkStuckCountTime = 0;

  void InitVehical() override;
  virtual void InitAnimationCurve();
  void SetMoveSpeed(float inputSpeed);
  // Waits until the car stands free (no parent), then starts driving.
  virtual void CheckParent();
  virtual void OnBotStoped();
  virtual void StopVehical();
  virtual void RestartVehical();
  virtual void RoraOnStop();
  virtual void RoraOnMove();
  virtual void StartRotaOnStop();
  virtual void StartRotaOnMove();
  // Chooses and starts a drive; null lets the car choose among its house's destinations.
  virtual void SetBotMove(const Ref<Vector3D>& inputDestination);
  void SetBotMoveDelay(float delayTime, const Ref<Vector3D>& destinations);
  virtual void CalculatePath();
  virtual void OnCalculatePathSuccess() {}
  virtual void BotMoveAction();
  virtual void CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed,
                                  float distanceToDes, float campAngle);
  virtual void RotaWheelY(Quaternion newRot);
  virtual void CheckStuck();
  virtual void OffSoundMove();
  virtual void OnSoundMove();
  virtual void MuteSound();
  // The mover's part of a death: tweens, chain and agent stop (isDead: by gun).
  virtual void OnDead(bool isDead);
  virtual void SetWheelRota();
  virtual void SetWheelRota(float endSpeed);
  float CaculatorRotaSpeedByDistance(float rotaSpeedIn, float currentDistance, float maxRotaAdd) const;
  void InitCheckStuckValue();

  // Whether a destination is set (a height above 1000, or an x of 100000 or more, is none).
  static bool HasDestination(Vector3 p) { return p.y < 1000 && p.x < 100000; }

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine SetBotMoveDelayTask(float delayTime, Ref<Vector3D> destinations);
  Routine ReCalculatorPath();
  // The living bots of this bot's enemy kind.
  std::vector<Ref<BotNetwork>> SameKindBots();
};
