#pragma once
// The Sherpa car with a turret gun. At each stop it fires one burst when the player is within
// 60 degrees of its turret's heading: it lays turret and cradle on him, fires and drives on.
// With the player further round it backs up and makes a short leg toward him, then tries again.
// Its stuck check times itself with the body sway's counter and answers a refused stop by
// reversing for 2 s. Main loop only.
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class RotaBodyOnMap;

class SherpaM2H2Move : public CarMoveBase {
 public:
  // The player must be less than this far round from the turret's heading for a stop to attack.
  static constexpr float kAttackAngle = 60;
  // The short leg toward the player after a refused stop.
  static constexpr float kLegTowardPlayer = 5;

  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<GameObject> gunMuzzle;
  Ref<Transform> WheelBackRota;
  float turretRotaSpeed = 60;
  float rocketLanchRotaSpeed = 60;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;
  float rocketLanchAngle = 0;
  // A back-up manoeuvre has been asked for.
  bool SetMoveBack = false;

  void InitVehical() override { CarMoveBase::InitVehical(); }
  void OnBotStoped() override;
  void CheckStuck() override;
  void OnDead(bool byGun) override;
  void SetWheelRota() override;

  void RotaTurretToTarget();
  void OnRocketLanch();
  void CheckAttack();
  void OffRocketLanch();
  void RotaTurretToForward();
  // One launcher step toward -EndValue; the pitch before the step.
  float SetRotaRocketLanch(float EndValue);
  void SetBotAffterAttack();
  // The player is less than kAttackAngle degrees round from the turret's heading.
  bool CheckAngleTurretAndTarget() const;

 protected:
  void OnEnable() override;
  Routine StartTurret();
  Routine StartAttack();
  Routine DelayMoveBack();

 private:
  // Drives the short leg toward the player.
  void MoveTowardPlayer();
};

// Death, stop and restart reach the car; low health burns it down as every car.
class SherpaM2H2Effect : public DeathForwarder<SherpaM2H2Move> {};
