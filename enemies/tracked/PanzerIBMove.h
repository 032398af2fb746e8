#pragma once
// The machine-gun tank: it drives like the tank but only pauses 0.5 s at its stops. From its first
// stop on, its turret follows the player and fires bursts of attackTime seconds (a hit every
// 0.5 s) with pauses of attackdelay seconds, at any distance and whether or not the turret is on
// target, for the rest of its life. Nothing stops it: its effect answers a stop with a restart.
// Main loop only.
#include "enemies/tracked/TankStugIVMove.h"
#include "enemies/vehicles/CarEffectBase.h"

class PanzerIBMove : public TankStugIVMove {
 public:
  PanzerIBMove() { trackScroll = 0.5f; }
  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<GameObject> GunMuzzle;
  Ref<GameObject> bulletHitEffect;
  float attackTime = 5;
  float turretRotaSpeed = 50;
  float attackdelay = 5;
  bool isAttacking = false;
  bool isAttackDelay = false;
  bool isFirstTimeStop = true;
  float countSetDamage = 0;
  float countTimeAttack = 0;
  float countTimeAttackDelay = 0;

  void OnBotStoped() override;

 protected:
  void OnEnable() override;

 public:
  void OnDead(bool byGun) override;

 private:
  void RotaTurretToTarget();
  void CheckAttack();
  Routine DriveOn();
};

class PanzerIBEffect : public CarEffectBase {
 public:
  Ref<PanzerIBMove> moveScript;

  void MoveScriptDead(bool isByGun) override {
    if (moveScript) moveScript->OnDead(isByGun);
  }
  // An effect that would stop the tank for a while (the electric rocket) sends it on instead.
  void MoveScriptStopVehical() override { MoveScriptRestartVehical(); }
  void MoveScriptRestartVehical() override {
    if (moveScript) moveScript->RestartVehical();
  }
};
