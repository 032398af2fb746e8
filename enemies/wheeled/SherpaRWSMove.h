#pragma once
// The armoured car with a remote weapon station, built to work with a partner of its kind. Its
// turret gun fires a burst whenever the player has been within reach for a while, at any time but
// its stop attacks. At its first stop both partners circle the point midway between them for
// 10 s, spin to face the player and slide to a halt; only then does the car attack at its stops,
// aiming turret and launcher and pausing its gun for a second. Given two attack positions it
// drives between them in turn. With its weak point shot away, once its drift is done, it drives
// at the player and blows itself up. Without a partner it stands after its first stop. Main loop
// only.
#include <vector>

#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class EnemyHealth;
class RotaBodyOnMap;

class SherpaRWSMove : public CarMoveBase {
 public:
  // The suicide run blows up this near its end point, at this speed.
  static constexpr float kSuicideReach = 5;
  static constexpr float kSuicideSpeed = 15;
  // The drift's circling lasts this long, at most this many degrees a second.
  static constexpr float kCircleTime = 10;
  static constexpr float kMostCircleSpeed = 80;

  float rotaSpeedOnDrift = 100;
  Ref<GameObject> SmokeDrift;
  Ref<GameObject> wheelfront, wheelfront1;
  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<GameObject> rocketSource;
  std::vector<Ref<Transform>> rocketLanchsPos;
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<Transform> WheelBackRota;
  Ref<GameObject> gunMuzzle;
  float cornerAngle = 15;
  Ref<GameObject> explosionSource;
  AnimationCurve speedDrift;
  AnimationCurve speedToStop;
  Ref<Transform> Car2;
  Ref<GameObject> wp1;
  Ref<GameObject> wp1B;
  float turretRotaSpeed = 60;
  float rocketLanchRotaSpeed = 60;
  float distanceAttackGun = 60;
  float gunDelayAttackTurn = 5;
  int numberRocket = 2;
  Ref<EnemyHealth> weakPoint;
  bool Drifted = false;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;
  // The gun's own per-frame list, run after vehicleAction.
  ActionChain gunAction;
  std::vector<Vector3> listAttackPos;
  int CurrentAttackPos = 0;
  std::vector<Ref<Collider>> lisWeaknesses;
  float countGunDelayAttack = 0;
  float rocketLanchAngle = 0;
  float DriftTime = 0;
  float dist = 0;
  float dist1 = 0;
  bool botSuicide = false;

  void InitVehical() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void OnDead(bool byGun) override;
  void SetWheelRota() override;
  Ref<Vector3D> FirstDestination() override { return NextAttackPos(); }

  void SetAttackPos(std::vector<Vector3> points) { listAttackPos = std::move(points); }
  void OnWeakPointOff(Ref<Transform> weakPointObj);
  void RotaGunToTarGet();
  void RotaTurretToTarget();
  void OnRocketLanch();
  // One launcher step toward -EndValue; the pitch before the step.
  float SetRotaRocketLanch(float EndValue);
  void CheckAttack();
  void SetBotAffterAttack();
  void SpawmRocket();
  // The partner's stop starts this car's drift.
  void OnCar2Stoped();
  void SetBotSuicide();
  void CheckDistanceSuicide();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Routine StartAttackGun();
  Routine StartTurret();
  Routine StartAttack();
  Routine DriftAround();

 private:
  // The next of the two attack positions, or none (the shared picker) with fewer than two.
  Ref<Vector3D> NextAttackPos();
  void StartDrift();
  void CircleStep(float);
  void SlideStep(float v);
  void OnSlideDone();
  Ref<SherpaRWSMove> Partner() const;
  Vector3 driftCentre_;
  bool listening_ = false;
};

// Death, stop and restart reach the car; low health burns it down as every car.
class SherpaRWSEffect : public DeathForwarder<SherpaRWSMove> {};
