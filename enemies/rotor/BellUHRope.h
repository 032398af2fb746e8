#pragma once
// A soldier's own slide down given rope points, for carriers that hand a soldier a rope: the
// rope object (BellUHRope, a parachute template's kind) moves down the points at its slide speed
// with the soldier hanging from it, or drops straight down when the soldier or the aircraft dies,
// and reports its landing once; the soldier's side (BellUHEnemyRope) makes the rope from the
// packaged template "Bot/SlideRope", hangs the soldier on it and, landed, sets him walking on the
// mesh (or kills him, credited to the player, where there is no mesh). Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/enemy/EnemyParachute.h"
#include "enemies/rotor/RopeLines.h"

class BotNetwork;
class StateController;

class BellUHRope : public Parachute {
 public:
  Ref<BotNetwork> botNet;
  Ref<BotNetwork> airPlaneNet;
  int groundMask = 1;
  float slideDownSpeed = 10;
  float dropSpeed = 20;
  Ref<Transform> myTrans;
  RaycastHit dropPosHit;
  bool landDone = false;
  float landPosY = 0;
  Vector3 landPos;
  std::vector<RopeController::RopeSection> allRopeSections;
  ActionChain dropDoneAc;
  int currentPosIndex = 0;

  // Starts the slide of `botNetwork` along `ropeSections` (top first) from `airNet`'s aircraft.
  void SetBotNet(const Ref<BotNetwork>& botNetwork, std::vector<RopeController::RopeSection> ropeSections,
                 const Ref<BotNetwork>& airNet);
  // A death of the soldier or the aircraft: the ground below is found again for the drop.
  void OnHubDead(bool dead);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void FindGround();
  void Listen(bool on);
  bool listening_ = false;
};

class BellUHEnemyRope : public EnemyParachute {
 public:
  static constexpr const char* kRopeTemplate = "SlideRope";

  Ref<BellUHRope> bellUHRope;

  Ref<GameObject> ParachuteObj() override;
  Ref<GameObject> GetDuPrefab() override;
  void SetJump(const Ref<::BotNetwork>& botNetwork, std::vector<RopeController::RopeSection> ropeSections,
               const Ref<::BotNetwork>& airPlaneNet);
  Routine Translation(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                      MoveType moveType) override;
  // The rope has landed: the soldier steps off.
  void ProgressDropDone();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine OnDropDone();
  Ref<GameObject> ropeObj_;
  Ref<::BotNetwork> hub_;
  Ref<::StateController> state_;
};
