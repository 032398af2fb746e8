#pragma once
// The sling transport helicopter: it carries one ground vehicle slung on a rope, flies in along
// template curves, sets the vehicle down near its house, lets go of it (the vehicle then drives on
// its own) and flies away. Shot by gunfire it dives, killed by a rocket it stops where it is; in
// both cases the rope lowers the load and decides whether it survives. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "enemies/air/CurveCarrierKit.h"

class BellUHFloatBody;
class D_Car;
class RopeControl;
class BoeingRopeEffect;

class BoeingRopeMove : public AirPlaneMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  enum class state { MoveIn = 0, MoveOut = 1, OpenDoor = 2, CloseDoor = 3, Idle = 4, Dead = 5, DiveOnDead = 6 };

  int groundLayer = 1;
  BoeingMoveInHeight moveInY;
  AnimationCurve moveInZ;
  AnimationCurve moveInRota;
  std::vector<BoeingMoveInHeight> MoveInYCuverList;
  AnimationCurve moveOutY;
  AnimationCurve moveOutZ;
  AnimationCurve moveOutRota;
  Ref<Transform> SpawmBotPos;
  Ref<Transform> StartRope;
  float DropHeight = 15;
  // The hover bobbing of the hull: switched on for the flight and off when the helicopter dies
  // (none: the body flies without bobbing).
  Ref<BellUHFloatBody> floatBody;
  Ref<RopeControl> ropeControl;
  Ref<BoeingRopeEffect> effectSc;
  AnimationCurve dropSpeed;
  AnimationCurve rotaBodyOnDead;

  float timeCount = 0;
  float timeMove = 50;
  state currentState = state::MoveIn;
  List<Ref<BotSpawnConfig>> listBotID;
  List<Ref<CarryAttribute>> carryAttributes;
  Ref<BotNetwork> BotSpawm;
  Ref<D_Car> d_CarBotSpawm;
  bool isVehicalDead = false;
  float dropSpeedCound = 0;
  Vector3 dropDri;
  Vector3 headAirPlane{0, 3, 14};
  Vector3 tailAirPlane{0, 3, -11};

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  // 6 starts the dive, 5 the immediate death, 0 the approach.
  void SetState(int stateIndex);
  // Lets go of the load at the set-down point and draws the rope up.
  void ReleaseBot();
  // Lets go of a load that reached the ground alive while it was being lowered.
  void ReleaseBotOnAirPlaneDead();
  void MoveOut();
  void OnVehicalDead(bool isDead);
  void SetAirPlaneLootAtTarget();
  // The helicopter's death told from outside: the load is set down when the approach had less
  // than 1 s left, else lowered by the rope.
  void OnDead(bool isDead);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SpawmBot();
  // Lets go of the held load: shadow shown, detached, no longer watched, its drive started.
  void LetGoOfLoad();
  void SetFloating(bool on);
  void LowerRopeTop();
  bool LoadAlive() const { return BotSpawm && !BotSpawm->Dead; }

  bool watchingLoad_ = false;
};

class BoeingRopeEffect : public AirPlaneEffectBase {
 public:
  Ref<BoeingRopeMove> moveScript;
  Ref<Transform> moveBody;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
  void HeliExplosion() override;
  using AirPlaneEffectBase::HeliExplosion;
  void BreakDead() { HeliExplosion(); }
};
