#pragma once
// The configurable cars of the battle, on the speed-state mover. Gun cars roam between their
// house's destinations and fire bursts of instant hits at the player, standing (turret style 2)
// or while driving (style 3), the style fixed or drawn anew at every stop; the troop-carrying gun
// car first unloads its riders at its house's attack point. The unarmed carrier drives to the
// attack point, unloads, drives to a hide position and leaves the battle without a kill. A turn
// always fires at least one shot: statistics that would give none would keep a car firing (and a
// standing car standing) for ever. Main loop only.
#include <vector>

#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/vehicles/VehicleMovementBase.h"

class Door_Controller;
class Toyota_Hilux_SpawnBot;
class RotaBodyOnMap;
class RotaBotTurretOrGun;

// The plain door spawner of troop cars.
class Xe_BTR4E_SpawnBot : public SpawmBotBase {};

// What the two gun cars share: the attack numbers, the turns, the drive on without stopping, and
// the turret's report.
class GunCarMoveBase : public VehicleMovementBase {
 public:
  // From this far off the stop point a car with a turn on the move opens fire.
  static constexpr float kFireAwayFromStop = 7;

  Ref<RotaBotTurretOrGun> rotaGunSc;
  Vector3 lastDestination;
  float delayAtkTime = 0;
  int numberOfAtkPerTurn = 1;
  int countNumberAtk = 1;
  // isAttackOnThisTurn / isAtkOnThisMove: open fire on the move once away from the stop point.
  bool attackOnTheMove = false;
  bool randomStyleTurret = false;
  bool isAttacking = false;
  bool isFirstMove = true;
  std::vector<Vector3> listDestination;
  int styleTurret = 0;
  Vector3 nextDestination;

  void InitVehical() override;
  void CalculateMoveVector() override;
  // Drives on to `inputDestination` keeping the present speed.
  void SetBotKeepMoving(Vector3 inputDestination);
  // The house's destination farthest from the car.
  void FindNextDes();
  void AttackCase();
  void RotaGunToTargetOnMove();
  void RotaGunToTargetOnStop();
  void MuzzleLookAt();
  void OnRotaGunDone();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnEmptyPath() override {}
  void OnPastLastCorner() override {}
  void OnLegFrame() override;
  // A style drawn for this stop when the style is random.
  void DrawStyle();
  // The standing turn waits this long before the turret turns.
  virtual float StandingAimDelay() const = 0;
  // The turn's shots, standing or on the move, then its end.
  virtual Routine Burst(bool standing) = 0;
  virtual void ReturnTurret() = 0;
  void EndTurn(bool standing);
  // The fire effect shown, turned toward the player when `aim`.
  void Flash(bool aim);
  void Hit();

 private:
  bool listening_ = false;
};

class Car_Attacking_MoveScript : public GunCarMoveBase {
 public:
  void OnBotStoped() override;

 protected:
  float StandingAimDelay() const override { return 0; }
  // The first shot 0.5 s after the turret is on target, the next delayAtkTime later, the others
  // delayAtkTime + 0.5 s apart.
  Routine Burst(bool standing) override;
  void ReturnTurret() override;
};

class Car_AttackingNSpawning_MoveScript : public GunCarMoveBase {
 public:
  Ref<RotaBodyOnMap> checkMapSc;
  // The pickup seats whose riders jump off at the attack point; without them the door spawner.
  Ref<Toyota_Hilux_SpawnBot> spawnBotScType1;
  Ref<Xe_BTR4E_SpawnBot> spawnBotScType2;
  Ref<Door_Controller> doorControll;
  Ref<GameObject> navObs;
  bool isBotJumpOut = false;
  bool haveCarryAttribute = false;

  void OnBotStoped() override;
  Ref<Vector3D> FirstDestination() override;
  void StartSpawnBot();
  void OnBotJumpDone();
  void ContinueMoving();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  float StandingAimDelay() const override { return 1; }
  // Hits delayAtkTime - 0.3 s apart, the first 0.2 s after the turret is on target.
  Routine Burst(bool standing) override;
  void ReturnTurret() override;
};

class Car_Spawning_MoveScript : public VehicleMovementBase {
 public:
  Ref<GameObject> navObs;
  Ref<SpawmBotBase> spawnbotSc;
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<Door_Controller> doorControll;
  bool isAllBotsSpawned = false;

  void InitVehical() override;
  void OnBotStoped() override;
  void OnDead(bool isDead) override;
  Ref<Vector3D> FirstDestination() override;
  void OnSpawnBotDone();
  void ContinueMoving();
  void ResetParam();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
};
