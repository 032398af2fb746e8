#pragma once
// The component that runs a bot's AI: every frame the current state's actions act, then the same
// state's transitions are asked in order. BotManager steps every enabled controller through one
// list (BotStateUpdater), in the order they were enabled; nothing runs while aiActive is clear.
#include <memory>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/enemy/BotAction.h"
#include "battle/flow/BotLink.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class EnemyNavMesh;
class EnemyShooter;
class EnemyTurret;
class EnemyDriver;
class EnemyFinder;
class EnemyVoice;
class BotNetwork;

class StateController : public Component, public BattleMessageKinds {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  // A hide position of the bot's house.
  struct HidePoint {
    Vector3 Hide;
    std::vector<Vector3> LookPositions;
  };

  // The shared graph this controller runs (kept alive by it).
  std::shared_ptr<StateGraph> graph;
  State* currentState = nullptr;
  State* remainState = nullptr;
  Ref<EnemyStats> enemyStats;
  std::vector<Vector3> wayPointList;
  std::vector<HidePoint> hidePointList;
  Ref<Transform> chaseTarget;
  Ref<BotNetwork> targetBot;
  Ref<BotNetwork> botNet;
  Ref<Transform> playerTarget;
  BotLink<EnemyShooter> Shooter;
  // The gun mount that times the shots, on enemies that have one.
  Ref<EnemyTurret> Turret;
  // The steered axle and driver of a driven vehicle.
  Ref<EnemyDriver> Driver;
  Ref<EnemyFinder> Finder;
  // What the bot shouts, on the kinds that speak.
  Ref<EnemyVoice> voice;
  int nextWayPoint = 0;
  float stateTimeElapsed = 0;
  float stateInvervalElapsed = 0;
  bool isSurprising = false;
  bool isCounter = false;
  bool isThreatened = false;
  bool isAttacking = false;
  bool targetIsPlayer = false;
  Vector3 threatenFrom;
  Ref<Transform> threatenBy;
  bool aiActive = false;
  bool checkStateType33 = true;
  bool hitAnimPlay = false;
  State* firstState = nullptr;
  bool ShowDebug = false;
  Void<> SocketO_StartPatrol;
  Void<> SocketO_StartActtack;
  Void<> SocketO_StopActtack;
  VelmorFW::EventDriven::TED_ReturnMessage<bool> SocketI_SpecialAttack;
  Void<> SocketO_GetHalfDistance;
  Void<> SocketO_NearTurret;
  bool setSuicideDistance = false;

  Ref<EnemyVoice> GetEnemyVoice() const { return voice; }

  // Installs a graph: its first state becomes current and first.
  void UseGraph(std::shared_ptr<StateGraph> g);

  // The navigation mover on the same object, set up with this controller on first use.
  Ref<EnemyNavMesh> NavMeshController();
  void DoAwake();
  void DoUpdate();
  void TransitionToState(State* nextState);
  void ResetState();
  void OnExitState() { stateTimeElapsed = 0; }
  bool CheckIfCountDownElapsed(float duration);
  bool CheckIfIntervalElapsed(float duration);
  bool IsNearStop();
  void LookAtPlayer();
  void RotationToPosition(Vector3 position);
  Vector3 GetSuicidePoint();
  // A suicide attacker that blows up on death and has come within this of its attack point (next
  // to the gun, where the gun may not reach down) ends its run there in its own blast.
  static constexpr float kSuicideReach = 2.0f;
  void EndSuicideRunAtItsPoint();
  bool IsPatrolState() const { return currentState == firstState; }
  void RandomWayPoint();
  bool IsNearHidePoint();
  bool HaveCarryAttributes() const;
  void CheckStateForType33();
  // Steers the driver toward the agent's next corner: the signed heading error, within +-35 degrees,
  // and none below 1 degree.
  void TurnDriver();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<EnemyNavMesh> _navmesh;
  bool registered_ = false;
};
