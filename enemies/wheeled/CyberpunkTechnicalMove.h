#pragma once
// The armed pickup: at every stop it turns its turret to the player, raises the launcher on it at
// the player and attacks. The plain pickup fires its gun for a set time and then one rocket; the
// laser pickup fires three short beams or one charged beam, drawn anew at every stop. Its one weak
// point kills it outright. Main loop only.
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class EnemyHealth;
class LaserBeamSetting;
class RotaBodyOnMap;

class CyberpunkTechnicalMove : public CarMoveBase {
 public:
  static constexpr int kWeakPointDamage = 10000;

  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<GameObject> rocketSource;
  Ref<Transform> rocketLanchsPos;
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<GameObject> GunMuzzle;
  Ref<EnemyHealth> enemyHealth;
  Ref<LaserBeamSetting> laserBeamSetting;
  Ref<Transform> BackWheelL;
  Ref<Transform> BackWheelR;
  float turretRotaSpeed = 30;
  float attackTime = 10;
  float attackDelay = 0.5f;
  bool isSciFi = false;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;

  void InitVehical() override;
  void OnBotStoped() override;
  void OnDead(bool byGun) override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota() override;
  void OnWeakPointBreak(Ref<Transform> WeakPos);
  void StartRotaOnFire();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RoraOnFire();
  Routine StartTurret();
  void RotaTurretToTarget();
  void RotaTurretToForward();
  void OnRocketLanch();
  void CheckAttack();
  Routine StartAttack();
  Routine GunAndRocket(float minDamage, float maxDamage);
  Routine Laser(float minDamage, float maxDamage, float areaDamage);
  bool listening_ = false;
};

using CyberpunkTechnicalEffect = WreckEffect<CyberpunkTechnicalMove>;
