#pragma once
// A circuit plane with a gun and a bomb bay (the torpedo bombers and the jet): its homing bomb or
// torpedo, its gun bursts on the player, its bay doors, its death dive, and the operations a
// formation uses on a member (the slot, the orders to fire and to launch, the banking with the
// scripted leader's turns). Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AttackCircuitMove.h"

class SwordFishBehaviour;

class BombBayPlaneMove : public AttackCircuitMove {
 public:
  Ref<Transform> bombStartPos;
  Ref<GameObject> muzzle;
  Ref<GameObject> bombSource;
  Ref<GameObject> bulletHitEffect;
  Ref<Transform> doorDropBombL;
  Ref<Transform> doorDropBombR;
  Ref<SwordFishBehaviour> swordfishBehaviour;
  bool isGroupAirPlane = false;
  Vector3 checkPos1{0, 1.5f, 4};
  Vector3 checkPos2{0, 1.5f, -5.5f};

  void CheckInput() override;
  // Tweens the bay doors open or shut (nothing without both doors).
  void SetDoorDropBomb(bool isOpen);
  // Called by the effect when the bot dies.
  void OnDead(bool byGun);
  // Banking of a member of the scripted formation, by the turn of its leader towards targetPos.
  void RotateOnZ(Vector3 targetPos);
  void ReBalanceRotation();

  // The formation's operations on a member: its slot, the orders to fire and to launch.
  void SetAirPlaneOnGroup(Vector3 localPos);
  void SetAttackGun();
  void SetAttackBazoka();
  Ref<Transform> GetTrans() { return myTrans; }
  Ref<Transform> GetRotaBody() { return rotaBody; }

  // The burst of a run.
  virtual Routine StartAttack() = 0;
  // A burst of three equal hits.
  Routine GunAttackGroup();

 protected:
  // The doors' roll when open, and the times they take to open and to shut.
  struct DoorMotion {
    float openRoll;
    float openTime;
    float shutTime;
  };
  virtual DoorMotion Doors() const { return {75, 2, 2}; }
  // The effect whose explosion ends the dive.
  virtual AirPlaneEffectBase* CrashEffect() const = 0;

  void OnEnable() override;
  // One homing bomb from the bay at the player: the bot's own weapon, never exploding by time.
  void LaunchBomb();
  // The burst task started, the muzzle flash shown.
  void OpenFire();
  // The impact of a burst, 3 units short of the player toward the plane and 1 unit lower.
  void PlaceImpact();
  // The bomb seen under the plane.
  void ShowLoadedBomb(bool shown);
  // The death dive's frame: fly at the dive point rolling, and explode on meeting the ground (or
  // once the dive has lasted too long).
  void StepDive();

 private:
  // Rolls the plane's own node from its current roll towards `roll` by the formation's factor.
  void RollTowards(float roll);
};
