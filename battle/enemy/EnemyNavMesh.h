#pragma once
// The movement component of enemies that walk or drive on the navigation mesh: destinations and
// path tests, re-placing an agent that fell off the mesh, the choice of a hide point, the turning
// circle of vehicles, and the player's slow-down. EnemyFly gives flying enemies the same
// operations over a steering vehicle; EnemyAcceleration ramps the agent's speed.
#include <optional>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/flow/StateController.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Steering.h"
#include "framework/TED_VoidMessage.h"

namespace Korvane::ConfigData::Models {
struct SkillSlow;
}

class EnemyNavMesh : public Component, public BattleMessageKinds {
 public:
  using HidePoint = StateController::HidePoint;

  Ref<StateController> controller;
  Ref<NavMeshAgent> navMeshAgent;
  const std::optional<HidePoint>& CurrentHidePoint() const { return currentHidePoint_; }
  void SetCurrentHidePoint(std::optional<HidePoint> p) { currentHidePoint_ = std::move(p); }
  Void<> SocketO_StartMove;
  Void<bool> IsRun;
  Void<> SocketO_TurnDone;
  float currentSpeed = 3;
  Coroutine coroutineSlowDown;
  Vector3 movePoint;
  bool IsSetAgentActive = true;
  bool IsMove = true;
  bool IsTakeSlow = false;
  float turnRadius = 7;
  int pointAmount = 10;
  float minAngle = 35;
  float turnStoppingDistance = 0;
  float onMeshThreshold = 4.5f;
  std::vector<Vector3> movePoints;
  Coroutine checkAngle;
  bool coroutineRunning = false;
  bool pathToTrace = false;

  virtual void Setup(const Ref<StateController>& c);
  virtual void StopAgent();
  virtual void ResetPath();
  virtual void ResumeAgent(bool forceResume);
  virtual void SetDestination(Vector3 point, bool forceMove);
  virtual void SetTurnDestination(bool forceMove) { TurnAround(movePoint, forceMove); }
  virtual void SetMoveDestination() { SetMoveDestination(movePoint, true, true); }
  virtual void SetMoveDestination(Vector3 p, bool setAgentActive, bool forceMove);
  virtual void MovingTo(Vector3 p, bool forceMove);
  virtual bool PathDone();
  virtual bool CanStopByDistance();
  virtual bool IsOnNavMesh();
  virtual bool PathComplete();
  virtual bool IsStop();
  virtual void SetAgentActive(bool v);
  virtual bool IsAgentOnNavMesh();
  virtual void FindABush(bool forceFind);
  virtual void SetPath(Vector3 p);
  virtual void SetMoveSpeed(float speed, bool isRun);
  virtual bool IsFly() { return false; }
  virtual void MoveToHidePoint();

  void TurnAround(Vector3 p, bool forceMove);
  // Starts the turning circle toward target (driving on to it when moveToTarget); SocketO_TurnDone
  // follows when the turn ends facing it.
  void CreatePoints(Vector3 target, bool moveToTarget);
  float GetRemainingDistance();
  Vector3 GetClosesPoint(Vector3 p);
  void EnableNavMeshAgent(bool v);
  bool IsnavMeshAgentEnabled() const { return navMeshAgent && navMeshAgent->Enabled(); }
  // Writes the path to the battle trace once the agent answered the last new destination.
  void TracePathWhenAnswered();
  void TakeSlow(const Ref<Korvane::ConfigData::Models::SkillSlow>& skillSlow);
  void ResetState();
  void SetMovePoint(Vector3 p) { movePoint = p; }
  Vector3 GetMovePoint() const { return movePoint; }
  float GetCurrentSpeed() const { return currentSpeed; }
  bool IsCoroutineRunning() const { return coroutineRunning; }

 protected:
  bool TurnCanStopByDistance();
  Routine SetDestinationAsync(std::vector<Vector3> points, Vector3 target, bool moveToTarget);
  Routine CheckAngle(Vector3 target);
  Routine CoolingDown(float time);

 private:
  float AngleTo(Vector3 target) const;
  std::optional<HidePoint> currentHidePoint_;
};

class EnemyFly : public EnemyNavMesh {
 public:
  Ref<SteeringVehicle> autonomousVehicle;
  Ref<SteerForPoint> steerForPoint;

  void Setup(const Ref<StateController>& c) override;
  void StopAgent() override;
  void ResetPath() override {}
  void ResumeAgent(bool forceResume) override;
  void SetDestination(Vector3 point, bool forceMove) override;
  void SetMoveDestination(Vector3 p, bool setAgentActive, bool forceMove) override;
  void MovingTo(Vector3 p, bool forceMove) override;
  bool PathDone() override { return true; }
  bool CanStopByDistance() override;
  bool PathComplete() override { return false; }
  bool IsStop() override;
  void SetAgentActive(bool v) override;
  void FindABush(bool forceFind) override;
  void SetPath(Vector3 p) override;
  void SetMoveSpeed(float speed, bool isRun) override;
  bool IsFly() override { return true; }
};

class EnemyAcceleration : public Component {
 public:
  Ref<BotNetwork> bot;
  float castTime = 2;
  float remainingDistance = 10;
  Ref<EnemyNavMesh> enemyNavMesh;
  float currentSpeed = 3.5f;
  bool isSpeedUp = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnStartMove();
  Routine SpeedUp();
  Routine SlowDown();
};
