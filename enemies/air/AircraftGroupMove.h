#pragma once
// The invisible leader of a formation: it spawns its members (the kind of its first carried entry,
// as many as its whole carried list), seats them in fixed slots under its own node and flies an
// attack pattern around the player (begin, behind, around, to the attack point, then a gun run or
// a bomb run and away behind). At the attack it orders every member to fire or to drop, and its
// members mirror its bank and pitch. A member's death regroups the rest into the smaller
// formation's slots over 4 s; the last one's death kills the leader. Main loop only.
#include <vector>

#include "enemies/air/AttackCircuitMove.h"
#include "enemies/air/GroupAirPlane.h"

class AircraftGroupMove : public AttackCircuitMove {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  struct BotValue {
    Ref<BotNetwork> BotNet;
    Ref<GroupAirPlane> AirplaneAction;
    Ref<Transform> airplaneTrans;
    bool isSetPos = false;
  };

  std::vector<BotValue> ListAirPlane;
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  // The slot of member airPlaneIndex in a formation of totalAirPlane, in the leader's frame.
  static Vector3 SpawmAirplanes(int totalAirPlane, int airPlaneIndex);
  void TiltZChildenAirPlane(float tiltSpeed, float clampRotaAngle);
  void TiltXChildenAirPlane(float curentSpeed, float EndSpeed, float multConst, float TiltSpeed, float clampRotaAngle);
  void OnchildDead(bool isDead);

 protected:
  void StartRun() override;

 private:
  void KillSelf();
  void OrderMembers(bool gun);
  // The run at the point: the members ordered once within orderDistance, the run over within 30
  // less.
  void AttackRun(float orderDistance, bool gun);
};
