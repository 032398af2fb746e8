#pragma once
// The buster drone: it flies to a free slot of its house and hovers there, rising first and then
// dipping every few seconds while its flight keeps pulling it back to the slot; a second after
// each vertical move, unless an attack is running, it turns its gun to the player and attacks: a
// burst of five laser shots a second apart, then one gun hit, then a pause before the laser goes
// out. Its effect bobs it while alive, lets an electric rocket kill it outright and blows it up at
// its death. Main loop only.
#include "battle/projectile/LaserBeamSetting.h"
#include "enemies/air/HoverDroneEffectBase.h"
#include "enemies/air/HoverDroneMoveBase.h"

class BusterDrone_Shoot_Effect;

class BusterDrone_Shoot_Move : public HoverDroneMoveBase {
 public:
  Ref<BusterDrone_Shoot_Effect> effectSc;
  int groundMask = 0;
  // The speed factor of a vertical move over its time.
  AnimationCurve moveCurveUpDown;
  Ref<LaserBeamSetting> laserBeamSc;
  float attackTime = 5;
  float StopAttackTime = 3;
  float SpeedUpDown = 2;
  float TimeMoveUpDown = 3;

  float countTimeUpDown = 0;
  bool isAttacking = false;
  // The level direction from the destination to the drone when the destination was set.
  Vector3 moveDir{0, 0, 0};

  void OnDead(bool byGun);
  void HidenLaser();
  void MoveUp();
  void MoveDown();
  // For template-bound events: turns the body to the player when it is 35 degrees or more off,
  // else aims the gun when it is within 25 degrees.
  Routine SetTurretAndAttack();

 protected:
  void OnEnable() override;
  void OnArrived() override { StartCoroutine(Movement(true)); }
  Routine StartAtack() override;
  bool FacesDestinationLevel() const override { return true; }
  Routine Movement(bool isUp);
  Routine ShowLaser();

 private:
  void MoveVertical(float sign);
};

class BusterDrone_Shoot_Effect : public HoverDroneEffectBase {
 public:
  Ref<BusterDrone_Shoot_Move> moveScript;

  void botDieByGun() override;
  void botDieByRocket() override;
};
