#pragma once
// The missile truck: it drives between its two attack positions (or, without them, to the stops
// any vehicle picks) and at every stop raises its launcher to a point 40 m toward the player and
// 30 m up, then fires curved rockets: one while its health is above 30 %, one from every launch
// point, fanned out 7 degrees to alternate sides, at 30 % or less. Its one weak point breaking
// shows its gun turret wrecked and ends its counter-measure against the player's rockets.
// Main loop only.
#include <vector>

#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class EnemyHealth;
class PreventPlayerRocket;
class RotaBodyOnMap;
class RotaBotTurretOrGun;
class ShakeBodyCarTank;

class Xe_TruckUniversalMissileMove : public CarMoveBase {
 public:
  // At or below this share of its health the truck fires from every launch point.
  static constexpr float kLowHealth = 0.3f;

  Ref<GameObject> turretGunLive;
  Ref<GameObject> turretGunDie;
  Ref<GameObject> explosionSource;
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<RotaBotTurretOrGun> rotaTurretSc;
  Ref<ShakeBodyCarTank> shakeBodySc;
  Ref<PreventPlayerRocket> preventRocketScript;
  Ref<EnemyHealth> weakPoint;
  Ref<Transform> WheelBackRota;
  Ref<Transform> WheelBackRota1;
  Ref<GameObject> rocketSource;
  std::vector<Ref<GameObject>> SmokeEffect;
  std::vector<Ref<Transform>> rocketLanchPos;
  std::vector<Vector3> listAttackPos;
  int CurrentAttackPos = 0;

  void OnBotStoped() override;
  void OnDead(bool byGun) override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota() override;
  void SetAttackPos(std::vector<Vector3> attackPos) { listAttackPos = std::move(attackPos); }
  void OnWeakPointOff(Ref<Transform> weakPointObj);
  void OnRotaToTargetDone();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine ReturnAllPartToBaseDelay(float delay);
  void StopListening();
  bool listening_ = false;
};

using Xe_Truck_UniversalMissileEffect = DeathForwarder<Xe_TruckUniversalMissileMove>;
