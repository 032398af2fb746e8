#pragma once
// A drone group: an invisible leader that takes no damage and carries a formation of laser
// drones. It flies them from slot to slot of its house; at each slot the drones fire, and every
// timeCallFighterDelay seconds (the first time at the first arrival) they paint the player for
// timeShowLaser seconds and a bomber strikes. Once a drone is lost the group stops relocating and
// the survivors fly a figure eight around the leader, firing twice a loop; the last drone's death
// kills the leader. A drone about to be hit by the player's rocket makes the others scatter.
// PBRDroneMove is the plain drone mover with only the base's set-up and a fixed-heading turn.
// Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/Bezier.h"
#include "battle/support/CallFighterDropBomb.h"
#include "config/gen/Forward.h"
#include "enemies/air/AttackHeliMoveBase.h"

class DroneScifiMove;

class PBRDroneGroup : public AttackHeliMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<Transform> droneChilParent;
  Ref<GameObject> tempChilPosSource;
  Ref<CallFighterDropBomb> callFighter;
  List<Ref<BotSpawnConfig>> listBotID;
  float speedMoveEight = 0.1f;
  float timeShowLaser = 2;
  float timeCallFighterDelay = 20;

  List<Ref<CarryAttribute>> carryAttributes;
  std::vector<Ref<DroneScifiMove>> droneChilList;
  BezierTrans bezierTrans;
  ActionChain droneAction;
  Vector3 destination{0, 0, 0};
  float CountTime = 0;
  int numberChilAttackDone = 0;
  bool onMoveOnLive = true;
  bool StopToShowLaser = false;
  float CountTimeCallFighterDelay = 0;
  bool HaveChildead = false;
  float UpSpeedOnMoveFollowPath = 0;

  void InitAirPlane() override;
  void SetState() override {}
  void StateAction() override;

  Vector3 GetSpawmPos(float angle, float distance) const;
  void GetDestinations();
  void DroneMoveOnLive();
  void MoveChilToStartPath();
  void MoveChilFollowPath();
  void SetStartAttackLaser();
  void SetChilAttack();
  void CheckAllChilAttackDone();
  void MoveAndReAttack();
  void SetBotMoveEightNumberPath();
  static std::vector<BezierPointValue> SpawmEightNumberPath(const Transform& centerTrans, float Width, float Height,
                                                            float TangentPower, float addZvalue);
  void OnChilIsTargetOfRocket(const Ref<DroneScifiMove>& targetMoveObj);
  void OnChilDroneDead(bool dead);
  void OnCHilGetRocket(const Ref<DroneScifiMove>& droneScifiMove);
  bool StrikeRunning() const { return strike_.IsRunning(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine CountTimeCallFighter();

 private:
  std::vector<const BotNetwork*> SameKind();
  void SpawnDrones();
  void StopStrike();
  Coroutine strike_;
  // The hubs whose deaths this group listens to.
  std::vector<Ref<BotNetwork>> watched_;
};

class PBRDroneMove : public AirPlaneMoveBase {
 public:
  AnimationCurve moveCurve;
  float saveAngleY = 0;

  void SetState() override {}
  void StateAction() override {}
  void RotaOnMoveDrone(float distance, Vector3 destination);
};
