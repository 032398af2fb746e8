#pragma once
// The heavy tanks with a rocket turret, on the tank's drive: the turret (a two-part aim) and the
// homing rocket it fires from its muzzle, the body rocks, and the way they leave a stop (0.5 s,
// then on to the next destination). Tank_Tiger_I_Move keeps its turret on the player the whole
// time and fires on the move, a rocket every 5 s at most, during the first half of its first
// route's distance; Tank_KV2_Move turns its turret to the player at each stop, fires one rocket
// and drives on. Nothing stops them: their effect passes on the death only. Main loop only.
#include "enemies/common/DeathForwarder.h"
#include "enemies/tracked/TankStugIVMove.h"

class RotaBotTurretOrGun;
class ShakeBodyCarTank;

class RocketTurretTank : public TankStugIVMove {
 public:
  static constexpr float kRocketSpeed = 60;

  Ref<RotaBotTurretOrGun> RotaBotTurret;
  Ref<ShakeBodyCarTank> shakeBodyCarTank;
  Ref<GameObject> RocketSource;
  Ref<Transform> MuzzleTank;

 protected:
  // A homing rocket at the player from the muzzle, with the body's fire rock.
  void LaunchRocket();
  // After a stop: 0.5 s, then the next destination with the body's move rock.
  Routine MovetoOrtherPoint();
  void OnDisable() override;
  // The turret's answer when it is on target.
  virtual void OnTurretOnTarget() = 0;
  void ListenToTurret();
};

class Tank_Tiger_I_Move : public RocketTurretTank {
 public:
  float totalDistanceToEnd = 0;
  bool AttackRocketOnMove = false;
  bool isCaculateDistanceToEnd = false;
  // The rocket timer (the base's countTime is the speed ramp's).
  float countTime = -5;

  void InitVehical() override;
  void OnBotStoped() override;
  void AttackOnMove();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnHullTurned() override;
  // Turning on the spot holds the fire: the next rocket at the earliest 5 s after the turn.
  void OnTurningOnTheSpot() override { countTime = 0; }
  void OnTurretOnTarget() override { AttackOnMove(); }
};

class Tank_KV2_Move : public RocketTurretTank {
 public:
  void OnBotStoped() override;

 protected:
  void OnEnable() override;
  void OnTurretOnTarget() override;

 private:
  Routine AttackTurret();
};

using Tank_Tiger_I_Effect = DeathOnlyForwarder<Tank_Tiger_I_Move>;
using Tank_KV2_Effect = DeathOnlyForwarder<Tank_KV2_Move>;
