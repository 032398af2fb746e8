#pragma once
// The path-following laser drone, a member of a drone group: it glides after a follow point the
// group moves, keeps its nose on the player, eases its wings and body toward where the point lies,
// and on the group's word turns its turret and gun to the player and fires, or paints the player
// with a thin laser before the group's bomber strike. When the player's rocket has chosen it and
// comes close it asks the group to scatter the others. Its effect bobs it while alive, lets an
// electric rocket kill it outright and ends it without a damaging blast. Main loop only.
#include "battle/ActionChain.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "enemies/air/AttackHeliMoveBase.h"
#include "enemies/air/HoverDroneEffectBase.h"

class PBRDroneGroup;

class DroneScifiMove : public AttackHeliMoveBase {
 public:
  Ref<GameObject> muzzle;
  Ref<GameObject> bulletHitEffect;
  Ref<LaserBeamSetting> laserBeamSc;
  float attackTime = 2;
  Ref<Transform> WingX;
  Ref<Transform> WingLY;
  Ref<Transform> WingRY;
  float wingRotaSpeed = 10;
  float wingMaxAngle = 15;
  float distanStartBanance = 15;
  float distanStartAvoidRocker = 60;
  Ref<Transform> turretRota;
  Ref<Transform> gunRota;
  float turretRotaSpeed = 15;
  Ref<GameObject> notiObj;

  Ref<PBRDroneGroup> pBRDroneGroup;
  Ref<Transform> followPos;
  Ref<Transform> attackPos;
  ActionChain droneAction;
  float pathPercent = 0;
  bool attacking = false;
  float followPathValue = 0.5f;
  Vector3 velocity{0, 0, 0};
  Ref<Transform> rocketTrans;
  // The point the turret turns to; kNoTurretPoint until one is taken.
  Vector3 turretRotaPos{-1000, -1000, -1000};
  static constexpr float kNoTurretCoordinate = -1000;

  void InitAirPlane() override;
  void SetState() override {}
  void StateAction() override { droneAction.Invoke(); }

  // Called by the group.
  void StartAttack();
  void ShowLaser();
  void HidenLaser();
  void ChangeFollowPathValue(float startValue, float endValue, float TimeChange);
  void SetTotalScaleDamage(float inputValue);

  // Per-frame steps.
  void ToFollowPos();
  void SetWingRota();
  float WingRotaX(Vector3 targetInversePos);
  float WingRotaY(Vector3 targetInversePos);
  void RotaBodyOnTarget(float currentAngleX, float currentAngleY);
  void RotaTurretAndAttack();
  void CheckDistanceStartAvoidRocket();

  // For template-bound events: a standing turn of the drone to the player (on or off), or one
  // turn that ends within a degree.
  void RotaToTargetLoop(bool IsOn);
  void RotaToTargetLoop();
  void RotaToTargetOnce();
  void RotaToTargetDone();

  void IsTargetOfRocket(Ref<Transform> rockerTrans);
  void OnDead(bool byGun);
  bool GunAttackRunning() const { return gunAttack_.IsRunning(); }

 protected:
  void OnDisable() override;
  Routine StartAtack();
  Routine ShowNoti();

 private:
  void SetFollowPathValue(float value) { followPathValue = value; }
  // Eases a part's local angle toward `goal` by this frame's share.
  float EaseAngle(float current, float goal) const;
  Coroutine gunAttack_;
  Coroutine noti_;
};

class DroneScifiEFfect : public HoverDroneEffectBase {
 public:
  Ref<DroneScifiMove> moveScript;

  void botDieByGun() override;
  void botDieByRocket() override;
};
