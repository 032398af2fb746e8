#pragma once
// The gunship's drones and barrels:
// - AircraftScifiDroneController (on the gunship) seats the explosive barrels, keeps the queue of
//   barrels waiting to be fetched, launches the two drone waves and picks each drone's attack
//   point among its house's destinations;
// - AircraftScifiDroneMove flies a barrel drone: up from the launch point, over to a barrel, down
//   to grab it, out to its attack point, the throw, back for the next barrel, and laser bursts at
//   the player once no barrel is left; every leg is a straight line at a set rate of progress;
// - AircraftScifiDroneEffect is that drone's death;
// - AircraftScifiBarrel is a barrel, a bot the player can shoot: thrown, it flies an arc onto a
//   point near the player and blows up there.
// Main loop only.
#include <deque>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

class LaserBeamSetting;
class ScifiDroneBodyController;
class ScifiDroneLegController;
class AircraftScifiDroneMove;
class AircraftScifiBarrel;

class AircraftScifiDroneController : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<BotNetwork> aircraftBotnet;
  std::vector<Ref<Transform>> startTransform;  // the two launch points
  std::vector<Ref<Transform>> barrelTransforms;
  float timeDelayDroneSpawn = 1;

  // Entry 0 the barrel, entry 1 the first attack drone, entry numberOfDroneTurn1 + 1 the first
  // barrel drone.
  List<Ref<BotSpawnConfig>> listSpawnConfig;
  std::deque<Ref<Transform>> barelInConfigQueue;
  int numberOfDroneTurn1 = 0;
  int numberOfDroneTurn2 = 0;

  void SpawnBarrel();
  void SpawnDroneTurn1();
  void SpawnDroneTurn2();
  // The drone's slot among its house's destinations (kept in its hub's HousePosIndex): the lowest
  // slot no drone of the house holds while the house is filled to less than 70 %, otherwise (or
  // when it is the only drone of the battle, or there are more than 20) a random one.
  Vector3 GetAttackPos(const Ref<BotNetwork>& droneBotnet);
  // The next barrel waiting to be fetched, or none.
  Ref<Transform> GetBarrelInQueue();
  void SetSpawnDrone(int droneType);
  void SetListBot(const List<Ref<CarryAttribute>>& carryAttributes, int numberShootDrone, int numberBarrelDrone);
  // Destroys everything seated on the barrel seats.
  void ResetParam();
  // The gunship is dead: the waves stop at once rather than at their next check, and the barrels
  // still waiting to be fetched leave the battle without a kill (they would otherwise outlive the
  // gunship as bots nobody can reach, and hold its round open).
  void OnGunshipDead();
  // Every living drone of the battle.
  std::vector<const BotNetwork*> AllDrones() const;

 protected:
  void OnEnable() override { barelInConfigQueue.clear(); }

 private:
  Routine DroneTurn1();
  Routine DroneTurn2();
  Ref<BotSpawnConfig> Config(int index) const;
  bool GunshipDead() const { return !aircraftBotnet || aircraftBotnet->Dead; }
};

class AircraftScifiDroneMove : public AirPlaneMoveBase {
 public:
  enum class ScifiDroneState {
    Sleep = 0,
    Start = 1,
    GoToPickUpBarrel = 2,
    PickUpBarrel = 3,
    GoToAttackPoint = 4,
    AttackBarrel = 5,
    AttackLaser = 6,
    Dead = 7
  };
  enum class DestinationType {
    StartPickUpPosition = 0,
    PickUpBarrelPosition = 1,
    BarrelPosition = 2,
    AttackPosition = 3
  };

  Ref<Transform> getBarrelPosition;
  Ref<ScifiDroneBodyController> scifiDroneBodyController;
  Ref<ScifiDroneLegController> scifiDroneLegController;
  int highGetBarrel = 10;
  float speedBarrelRotate = 1000;
  float speedBarrelUp = 0.8f;
  float timeLaserBeam = 5;
  Ref<LaserBeamSetting> laserBeam;
  float laserMinDmg = 30;
  float laserMaxDmg = 50;
  bool isEvenDrone = false;
  float timeDellayGetBarrel = 1;
  float timeCoolDownLaser = 3;

  ScifiDroneState scifiDroneState = ScifiDroneState::Sleep;
  Ref<Transform> targetTransform;
  Ref<AircraftScifiBarrel> aircraftScifiBarrel;
  Ref<AircraftScifiDroneController> aircraftScifiDroneController;
  Ref<Transform> droneTransform;
  Ref<Transform> beginPosition;
  Ref<Transform> barrelPosition;
  Vector3 attackPosition{0, 0, 0};
  Vector3 dronePosition{0, 0, 0};
  float valueHeightOnEnable = 0;
  float countTime = 0;
  float speedUp = 0.3f;
  float speedChangeStateUp = 0;
  float distanceToDestination = 0;
  bool isAttackBarrel = false;
  bool isAttackLaser = false;

  void SetStartPosition(const Ref<Transform>& beginPos, const Ref<Transform>& barrelPos, Vector3 attackPos,
                        const Ref<AircraftScifiDroneController>& controller);
  void ResetState();
  void SetDestination(DestinationType destinationType, bool evenDrone);
  void SetNextState(DestinationType nextDestination, ScifiDroneState nextState, float speed);
  void HidenLaser();
  void OnDead();
  void SpeedControll(float maxSpeedUp, float minSpeedUp, float distanceToSpeedUp);

  void SetState() override;
  void StateAction() override;

 protected:
  void OnDisable() override;

 private:
  Routine LaserBeam();
  Routine LiftBarrel();
  // The rate rule of the approach: faster while 30 or more away, slower nearer, within [0.05, cap].
  void Approach(float cap);
  // Turns toward a point brought onto the drone's horizontal plane; true once within 3 degrees.
  bool TurnFlat(Vector3 point);
  void HandOver(const Ref<Transform>& barrel);
  bool setUp_ = false;
};

class AircraftScifiDroneEffect : public AirPlaneEffectBase {
 public:
  Ref<AircraftScifiDroneMove> aircraftScifiDroneMove;

  void InitiBot() override {}
  void botDieByGun() override { Die(); }
  void botDieByRocket() override { Die(); }

 private:
  void Die();
};

class AircraftScifiBarrel : public AirPlaneEffectBase {
 public:
  Ref<GameObject> barrelBody;
  float speedBarrelRotate = 50;
  float speedUp = 0.3f;

  bool isReleaseBarrel = false;
  bool isBooom = false;
  float countTime = 0;
  Ref<Transform> barrelTransform;
  Vector3 targetPosition{0, 0, 0};
  Vector3 botPosition{0, 0, 0};
  Vector3 positionBetween{0, 0, 0};

  void SetValue(float speedRotate, float speedUpIn, Vector3 target);
  // The barrel tips over (z to 90 degrees over 0.5 s) as it is lifted.
  void GetBarrelFake();
  // Swings back, and 0.35 s after the swing leaves the drone on its arc toward targetPosition.
  void RotateBarrelToThrow(Vector3 target);
  void ReleaseBarrel();
  void ExplosionBarrel();

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;

 protected:
  // Replaces the effect base's enable step: a barrel listens to none of its hub's messages.
  void OnEnable() override;
  void Update() override;

 private:
  Routine Throw();
  void SetSwing(float value);
  void LetGo();
  Vector3 throwTarget_{0, 0, 0};
};
