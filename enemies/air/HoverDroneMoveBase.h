#pragma once
// What the hovering drones share on top of the attack helicopters' kit: the choice of a free slot
// among the house's destinations (spread over the slots while the drones are few, random when
// there is one drone or more than 20), the flight to it at a speed that ramps up by 2 units a
// second and is capped by the distance left (so the drone glides in and keeps being pulled back
// to its slot), the pitch of the approach and of later legs with the levelling at the end, the
// turn of the turret body to the player, the gun aim that opens the kind's attack, and the turns a
// group controller may use. Two step lists run every frame: baseMove (the flight), then
// droneAction (turning, aiming, pitching). A drone with nowhere to go (no house destination, or a
// start that failed) logs why and is taken out of the battle without a kill, so that it never
// hangs frozen in the sky holding the round. Main loop only.
#include <optional>
#include <string>
#include <vector>

#include "battle/ActionChain.h"
#include "enemies/air/AttackHeliMoveBase.h"

class HoverDroneMoveBase : public AttackHeliMoveBase {
 public:
  Ref<Transform> gunRota;
  Ref<GameObject> muzzle;
  Ref<GameObject> bulletHitEffect;
  // Height offset by distance, read only by the group turn.
  AnimationCurve moveCurve;
  bool isGroupDrone = false;

  Vector3 destination{0, 0, 0};
  float dis = 0;
  float CountTime = 0;
  float currentSpeed = 0;
  // The highest speed of the approach; kept over the object's lives.
  float maxSpeed = 0;
  bool attacking = false;
  float pathPercent = 0;
  ActionChain baseMove;
  ActionChain droneAction;

  void InitAirPlane() override;
  void SetState() override {}
  void StateAction() override;

  // The slot point: the current destination with OldPos, else a slot chosen for this drone (its
  // index kept in the hub's HousePosIndex); nothing without a house with destinations.
  std::optional<Vector3> Destination(bool OldPos);
  void SetStartDestination(bool OldPos);
  void SetNewDestination(bool OldPos);
  // False when the drone had nowhere to go (it is then taken out).
  bool SetDestination(bool OldPos);

  // Per-frame steps.
  void DroneMoveOnLive();
  void rotaDroneOnMoveIn();
  void BananceDrone();
  void rotaDroneBySpeed();
  void RotaDroneToTarget();
  void RotaGunToTarget();
  void LootAtTarget();
  void RotaOnMoveGroup(float distance, Vector3 groupDestination);

  // The gun's aim point: 1 above the player.
  Vector3 AimPoint() const { return PlayerPos() + Vector3(0, 1, 0); }
  // The player's position at the turret body's height.
  Vector3 PlayerAtBodyHeight() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine StartDrone();
  // The kind's answer to reaching the slot (attacking is already set).
  virtual void OnArrived() = 0;
  // The kind's attack, started once the gun is on the aim point.
  virtual Routine StartAtack() = 0;
  // Whether the drone turns to face a new destination level (else nose included).
  virtual bool FacesDestinationLevel() const { return false; }
  // Takes the drone out without a kill, with the reason logged.
  void Abandon(const std::string& why);
  // One enemy bullet on the player, the pooled impact 3 units from the player toward the drone.
  void HitPlayerNear() const;

 private:
  std::vector<const BotNetwork*> LivingDrones();
  // Why the last enable could not start the drone (empty when it could).
  std::string startFailed_;
};
