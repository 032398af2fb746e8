#pragma once
// The self-propelled howitzer: it drives like the tank, but at each stop it lays its turret and
// main gun instead of turning its hull and fires one shell, or three in its second phase (each with
// a 30 % chance of a doubled-damage shell). While it drives in its first phase its roof machine
// gun engages a player within about 77 m. At half health it enters the second phase, and the next
// health change shoots its machine gun off. Main loop only.
#include "enemies/common/DeathForwarder.h"
#include "enemies/tracked/TankStugIVMove.h"

class M109A6PaladinMove : public TankStugIVMove {
 public:
  M109A6PaladinMove() { trackScroll = 0.5f; }
  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<Transform> rotaGunTurret;
  Ref<Transform> rotaGun;
  Ref<GameObject> cannonSource;
  Ref<GameObject> cannonSourceX2Damage;
  Ref<GameObject> explosionSource;
  Ref<GameObject> muzzle;
  float attackTimeGun = 1;
  float attackGunDelay = 3;
  float attackRate = 1.3f;
  float turretRotaSpeed = 50;
  Ref<Transform> rotaFireBody;
  Ref<Transform> rotaFireChil;
  Ref<Transform> Vehicalbody;
  Ref<GameObject> gunBreakObj;
  Ref<GameObject> gunObj;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;
  bool attackMove = false;
  int CurentPhase = 0;
  float countAttackGunDelay = 0;
  Coroutine attackGunCoroutine;

  void InitVehical() override;
  void OnBotStoped() override;
  void StartRotaOnFire() override;
  void RoraOnFire() override;
  void OnDead(bool isDead) override;
  void SetPhase(int inputPhase);

 private:
  void RotaTurretToTarget();
  void OnRocketLanch();
  void CheckAttack();
  Routine StartAttack(float delayTime);
  void FireShell(int index);
  void AfterShells();
  void RotaTurretToForward();
  void RotaTurretGunToTarget();
  void OnGun();
  Routine StartAttackGun();
  void BodyHome();
};

class M109A6PaladinEffect : public DeathForwarder<M109A6PaladinMove> {
 public:
  void CheckHp() override;
};
