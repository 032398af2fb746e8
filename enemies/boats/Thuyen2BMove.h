#pragma once
// The ramp landing craft: it runs in from sea to its landing spot, lowers its bow ramp, and its
// carrier unloads the soldiers group by group down the ramp along curves fitted to the beach under
// it; when the carrier is empty the ramp closes and the craft backs out the way it came and leaves
// the battle without a kill. A destroyed craft's wreck sinks. One phase clock serves every phase;
// each phase is an entry of the vehicle's per-frame chain. Main loop only.
#include "battle/enemy/EnemyCarry.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/vehicles/VehicleMoveBase.h"
#include "engine/math/Curve.h"

class Thuyen2BMove : public VehicleMoveBase, public ICarrierBoat {
 public:
  Ref<EnemyCarry> enemyCarry;
  Ref<Transform> moveBody;
  Ref<Transform> rotaBody;
  Ref<Transform> rotaDoor;
  Ref<Transform> rotaDoorIn;
  Ref<Transform> enemyPos;
  Ref<GameObject> effectIn, effectOut;
  Ref<Transform> deadBody;
  int groundLayer = 1 << 0;
  AnimationCurve moveInCurve;
  AnimationCurve rotaX, rotaZ;
  AnimationCurve openDoor, openDoorIn;
  AnimationCurve enemyMoveX, enemyMoveY, enemyRotaX;
  AnimationCurve bodyDiveOnDead;

  float timeCount = 0;
  float saveTime = 0;
  float localPositionZ = -380;

  // The carrier is about to unload a group: the inner door opens.
  void DoorInAction() override;
  // The walk-out object was enabled (true) or disabled (false).
  void EnemyMoveOut(bool isEnable);
  void OnDead(bool byGun);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine StartBoad();
  void MoveInAction();
  void OpenDoor();
  Routine StartSpawnBot();
  // Casts down from the exit point put at `local`; on a hit moves it there and gives the hit.
  bool FitExitPoint(Vector3 local, Vector3& hitPoint);
  void OpenDoorIn();
  void MoveOutBot();
  void SpwamBotDone();
  void CloseDoor();
  void MoveOutAction();
  void DiveOnDead();
};

class Thuyen2BEffect : public AirPlaneEffectBase {
 public:
  Ref<Thuyen2BMove> moveScript;
  Ref<Transform> moveBody;
  Ref<GameObject> boatLight;

  void InitiBot() override;
  void botDieByGun() override { OnBoadDead(); }
  void botDieByRocket() override { OnBoadDead(); }
  void OnBoadDead();
};

// Starts the craft's walk-out when its object is enabled and resets it when disabled.
class Thuyen2BBotMoveOut : public Component {
 public:
  Ref<Thuyen2BMove> thuyen2BMove;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
