#pragma once
// What the path-following movers share: a destination of the spawn house (or a given point) on
// the mesh, a path of up to 100 searches that shift an unreachable end a few metres each time,
// the drive entry in vehicleAction, the engine sound's fades and the death. How a mover drives a
// leg, starts its drive and answers a destination it cannot reach are its own. Main loop only.
#include <optional>

#include "config/gen/Forward.h"
#include "enemies/PathPlanning.h"
#include "enemies/vehicles/VehicleMoveBase.h"
#include "engine/audio/Audio.h"
#include "engine/math/Curve.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

class PathVehicleBase : public VehicleMoveBase {
 public:
  using Vector3D = Korvane::ConfigData::Models::Vector3D;
  static constexpr float kNone = Mathf::Infinity;
  static constexpr int kPathAttempts = PathPlanning::kPathAttempts;
  static constexpr int kForcedKillDamage = PathPlanning::kForcedKillDamage;

  Ref<NavMeshAgent> botAgent;
  Ref<GameObject> EffectFire;
  AnimationCurve SlowDownByDistance;
  AnimationCurve speedUpOnStartMove;
  float moveSpeed = 10;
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
  // A destination whose squared distance is below this is too near to drive to.
  float distanceCheckNearDestination = 25;
  Vector3 movement;
  Vector3 moveforce;
  float bonusMoveSpeed = 1;
  float distanceToDestination = 1000;
  float distanceCheckStruck = 9;

  void InitVehical() override;
  virtual void InitAnimationCurve();
  // Waits until the mover stands free (no parent), then starts driving to FirstDestination.
  virtual void CheckParent();
  // Where the first drive goes; none lets the mover choose among its house's destinations.
  virtual Ref<Vector3D> FirstDestination() { return nullptr; }
  void SetMoveSpeed(float inputSpeed);
  virtual void StopVehical();
  // Chooses and starts a drive; null lets the mover choose among its house's destinations.
  virtual void SetBotMove(const Ref<Vector3D>& inputDestination);
  void SetBotMoveDelay(float delayTime, const Ref<Vector3D>& destinations);
  virtual void CalculatePath();
  virtual void OnCalculatePathSuccess() {}
  // One frame of driving, run from vehicleAction.
  virtual void BotMoveAction() = 0;
  virtual void OffSoundMove();
  virtual void OnSoundMove();
  virtual void MuteSound();
  // The mover's part of a death: tweens, chain and agent stop (isDead: by gun).
  virtual void OnDead(bool isDead);
  float CaculatorRotaSpeedByDistance(float rotaSpeedIn, float currentDistance, float maxRotaAdd) const;
  // A slide for subclasses: from the mover's forward, the slide's direction follows the mover's
  // forward by `driftValue` of the difference each step while the speed falls from |movement| to 0
  // over `driftTime` seconds and the mover yaws `diftAngle` degrees a step; then OnDrifDone.
  void Drift(Vector3 movement, float driftTime, float diftAngle, float driftValue, ActionChain::Action OnDrifDone);

  // Whether a destination is set (a height above 1000, or an x of 100000 or more, is none).
  static bool HasDestination(Vector3 p) { return p.y < 1000 && p.x < 100000; }

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  // The drive's entry as SetBotMove adds it and the drive removes it.
  void RemoveDrive() { vehicleAction.Remove(VelmorFW::EventDriven::Bind<&PathVehicleBase::BotMoveAction>(this)); }
  // The start of a drive the mover shows (a body sway or shake); run on every new destination.
  virtual void OnDriveChosen() {}
  // The drive entry has just been added to a mover that was not driving.
  virtual void OnDriveStarted() {}
  // All searches of one computation failed.
  virtual void OnNoPath() = 0;
  // Starts the periodic path recalculation of a mover that has begun to drive.
  virtual void StartRecalculation() {}
  // A fresh path to endDestination when the mover can drive and stands free; false otherwise.
  bool RecalculateInto(NavMeshPath& fresh);
  Routine SetBotMoveDelayTask(float delayTime, Ref<Vector3D> destinations);
  // The living bots of this bot's enemy kind.
  std::vector<const BotNetwork*> SameKindBots();
  // True when the last computation found no path.
  bool noPathFound_ = false;
  // The retry of SetBotMove that waits, if any.
  Coroutine retry_;
};
