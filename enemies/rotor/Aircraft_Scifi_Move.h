#pragma once
// The sci-fi gunship boss. It comes in from 1000 units out, launches its first drone wave on the
// way to a hover point above its house's attack point, brakes there, turns to the player and
// fights from that spot: a twin gun in cycles, the barrel drones of the second wave and, below half
// health, two laser cannons that extend and then fire; once the laser's weak point is broken, a
// rocket turret. Aircraft_Scifi_Effect breaks its weak points ("lazeBox" the laser, "GunCenterBox"
// the centre turret, "GunLBox" and "GunRBox" the guns), switches on the laser at half health and
// plays its death. Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

class AircraftScifiDroneController;
class BellUHFloatBody;
class EnemyHealth;
class LaserBeamSetting;
class Rotate_Turret_Gun_And_Other;

class Aircraft_Scifi_Move : public AirPlaneMoveBase {
 public:
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  // Attack kinds, and the weapons BreakGun hides.
  enum AttackType { kGunAttack = 1, kLaserAttack = 2, kTurretAttack = 3 };
  enum GunType { kGunLeft = 1, kGunRight = 2, kTurretCenter = 3, kLaserCannons = 4 };
  static constexpr Vector3 kLaserStowed[2] = {{0, 0.4676f, 7.77f}, {0, 2.422f, 8.31f}};
  static constexpr float kLaserDeployedZ[2] = {19.416f, 20.327f};

  float attackPosHeight = 10;
  float distanceToSpawnDrone1 = 0;
  float distanceToPepareAtk = 0;
  Ref<BellUHFloatBody> bodyFloatSc;
  Ref<Rotate_Turret_Gun_And_Other> rotaGunSc;
  Ref<AircraftScifiDroneController> droneController;
  std::vector<Ref<Transform>> guns;  // left, right: each one's parent is the breakable gun
  std::vector<Ref<GameObject>> muzzleGuns;
  std::vector<Ref<Transform>> rocketPos;
  Ref<GameObject> rocketSource;
  Ref<GameObject> rocketEffectSource;
  std::vector<Ref<Transform>> laserGuns;
  std::vector<Ref<LaserBeamSetting>> laserSettings;
  Ref<GameObject> turretCenter;
  float rocketSpeed = 40;
  int numberOfRocketPerTurn = 3;
  List<Ref<CarryAttribute>> carryAttributes;

  Vector3 stopAttackPos{0, 0, 0};
  // The movement step run every frame: one at a time, or none once the gunship holds its place.
  void (Aircraft_Scifi_Move::*aircraftAct)() = nullptr;
  bool spawnDroneTurn1 = false;
  bool isGunAttacking = false;
  bool isLaserAttacking = false;
  bool isTurretAttacking = false;
  Vector3 rotaPos{0, 0, 0};
  int laserDame = 100;
  int numberOfDroneShoot = 0;
  int numberOfDroneBarrel = 0;
  float waitGun = 2.5f;
  float waitLaser = 3;
  float waitRocket = 0.2f;

  void InitAirPlane() override;
  void SetState() override {}
  void StateAction() override;

  void GetAttackPos();
  void MovingInAction();
  void PrepareStopAction();
  void RotaBodyToTarget();
  void SpawnDroneTurn1();
  void SpawnDroneTurn2();
  void CheckAttacking(int attackType);
  void OnRotaGunDone(int rotaType);
  void GunAttack(float waitTime);
  void LaserAttack(float waitTime);
  void TurretAttack(float waitTime);
  void SetupLaserGun();
  void SetupRocketTurret() { TurretAttack(3); }
  void BreakGun(int gunType);
  void OnDead(bool isDead);
  void ResetParam();
  // Whether the first laser emitter still stands. The emitter hides its own node between shots, so
  // this is read off the cannon that holds it.
  bool LaserStands() const;

 protected:
  void OnEnable() override;

 private:
  Routine GunCycle(float waitTime);
  Routine LaserCycle(float waitTime);
  Routine TurretCycle(float waitTime);
  bool HealthBelowHalf() const;
  bool listening_ = false;
};

class Aircraft_Scifi_Effect : public AirPlaneEffectBase {
 public:
  Ref<EnemyHealth> enemyHealth;
  Ref<Aircraft_Scifi_Move> moveSc;
  std::vector<Ref<Transform>> explosionPos;
  Ref<GameObject> smallExposionSource;
  bool isLaserAttack = false;

  void CheckHp() override;
  void OnDead(bool deadState) override;
  void InitiBot() override;
  void botDieByGun() override {}
  void botDieByRocket() override {}
  void OnOffLazeWeakPoint(bool isOn);
  void OnWeakPointOff(const Ref<Transform>& obj);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLazeWeakPoint();
  bool listening_ = false;
};
