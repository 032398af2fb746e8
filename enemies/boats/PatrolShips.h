#pragma once
// The patrol ships: warships that sail on the water's navigation mesh to their house's attack
// point, stop there, train a turret on the player and fire timed salvos of pooled projectiles
// that deal the ship's own configured damage. Every 5 s a ship pushed 14.14 m or more off its
// point is sent back. PatrolShipMove holds what both kinds share (the sailing, the route check,
// the salvo trigger); PR1124_MoveScript fires straight shells from one muzzle and leaves an
// explosion when sunk, PR1183_Move_Script fires curved rockets from several launchers in turn.
// Main loop only.
#include <vector>

#include "enemies/vehicles/VehicleMoveBase.h"
#include "engine/nav/NavMeshAgent.h"

class PatrolShipMove : public VehicleMoveBase {
 public:
  Ref<NavMeshAgent> botAgent;
  Ref<Transform> Turret;
  float rotaspeed = 30;
  Ref<GameObject> EffectFire;
  Ref<GameObject> bulletSource;
  float numberCannonOnTurn = 1;
  float fireDelay = 0;
  float FireEachTurnDelay = 0;
  float timecheck = 0;
  bool Atk = true;

  void StopMove() override;
  // Sends a ship 14.14 m or more from its attack point back there, turning at 10 degrees a second.
  void CheckDistance();

 protected:
  void OnEnable() override;
  void Update() override;
  // Once the ship has stopped at its goal the turret turns to the player, and a salvo starts when
  // it points at the player and none is running.
  void BotMoveAction();
  virtual Routine StartAttack() = 0;
  bool PlayerPosition(Vector3& out) const;
  void RestartEffectFire();
  bool AttackPoint(Vector3& out) const;
};

class PR1124_MoveScript : public PatrolShipMove {
 public:
  Ref<Transform> cannonStartPos;
  Ref<GameObject> explosionObj;
  Ref<Transform> explosionPos;

  void OnDead(bool obj);

 protected:
  void OnEnable() override;
  // Drops the death listener of a ship switched off alive, so that a reused ship listens once.
  void OnDisable() override;
  Routine StartAttack() override;
};

class PR1183_Move_Script : public PatrolShipMove {
 public:
  std::vector<Ref<Transform>> cannonStartPos;
  std::vector<Vector3> listPos;

 protected:
  Routine StartAttack() override;
};
