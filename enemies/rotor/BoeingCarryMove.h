#pragma once
// The carry transport helicopter: it flies in along template curves in its root's frame, settles on
// the ground's slope near its house, opens its door, lets its carrier unload the soldiers, closes
// the door and flies away along a second set of curves. Shot in the air it dives into the ground;
// destroyed on the ground or by a rocket it becomes a wreck at once. Beside it: its effect, the
// follower of the point the soldiers appear under, and the bridge of the carriers whose flight is
// an animation instead of curves. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/CurveCarrierKit.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

class EnemyCarry;
class BoeingCarryEffect;

class BoeingCarryMove : public Component {
 public:
  enum class state { MoveIn = 0, MoveOut = 1, OpenDoor = 2, CloseDoor = 3, Idle = 4, Dead = 5, DiveOnDead = 6 };

  Ref<EnemyCarry> enemyCarry;
  Ref<Transform> heliBody;
  Ref<Transform> rotaBody;
  Ref<Transform> door;
  Ref<Transform> rayDoor;
  Ref<BotNetwork> botNet;
  Ref<GameObject> shadow;
  int groundLayer = 1;
  BoeingMoveInHeight moveInY;
  AnimationCurve moveInZ;
  AnimationCurve moveInRota;
  std::vector<BoeingMoveInHeight> MoveInCuverList;
  AnimationCurve moveOutY;
  AnimationCurve moveOutZ;
  AnimationCurve moveOutRota;
  AnimationCurve doorCurve;
  AnimationCurve rayDoorCurve;
  Vector3 diveDirOnDead{0, -0.5f, 1};
  AnimationCurve dropSpeed;
  AnimationCurve rotaBodyOnDead;
  float rotaSpeedOnDead = 0.05f;
  Ref<Component> navMeshObstacle;
  Ref<BoeingCarryEffect> effectSc;
  int frameAfterSetState = 3;

  Ref<Transform> myTrans;
  float timeCount = 0;
  float timeMove = 0;
  bool shadowActive = false;
  int countFrameState = 0;
  state currentState = state::MoveIn;
  float dropSpeedCound = 0;
  Vector3 dropDri;
  Vector3 headAirPlane{0, 3, 14};
  Vector3 tailAirPlane{0, 3, -12.5f};

  void CheckInput();
  // The state check, acting every (frameAfterSetState + 1)-th call.
  void SetState();
  // 6 starts the dive, 5 is the wreck, 0 the approach (unless the hub is dead).
  void SetState(int stateIndex);
  void StateAction();
  // The carrier has unloaded: the door closes and the helicopter leaves.
  void SpwamBotDone();
  // The approach lasts as long as 500 m at that speed; the last keys of the approach curves are
  // fitted to it so that the body reaches the root 1.5 s before the end and sinks the last 0.25 m.
  void SetMoveInZ(float moveSpeed);
  // The ground's slope under the root (0 off the mesh or beyond 10 degrees), written into the
  // last keys of the approach pitch and the first key of the departure pitch.
  void GetGroundSlope();
  void SetAirPlaneLootAtTarget();
  bool IsBotDead() const { return !botNet || botNet->Dead; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine InitBoeing();
  Routine LookAtTargetLater();
  Routine SetDoor(bool isOpen);
  void DoorAt(float clock);
  void EnableObstacle(bool on);
  void MoveOutDone();

  bool checked_ = false;
  bool listening_ = false;
};

class BoeingCarryEffect : public AirPlaneEffectBase {
 public:
  Ref<BoeingCarryMove> moveScript;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  // Shot down: a wreck at once when the body is less than 1 m above the root, else the dive.
  void BotDead();
  // The wreck shown and, with a wreck step, the explosion at it.
  void BreakDead();
};

// The point the unloaded soldiers appear under: it follows its own curves for 3.1 s after each
// enable and puts its spawn point on the ground below.
class BoeingCarrySpawnPoint : public Component {
 public:
  AnimationCurve posY;
  AnimationCurve posZ;
  AnimationCurve rotaX;
  int groundLayer = 1;
  Ref<Transform> SpawmPos;
  bool notMoveKeyY = false;

  Ref<Transform> myTrans;
  float countTime = 0;

  void SetPosY();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Routine SetPosYLater();
  void Follow(float t);
};

// The bridge of a carrier whose flight and door are animation controllers: one of three approach
// clips picked at creation, the leaving clip when the unloading is over, the door clip on request.
class BoeingAnimatorController : public Component {
 public:
  Ref<Animator> moveAnimator;
  Ref<Animator> actionAnimator;
  Ref<BotNetwork> bot;
  int OpenDoor = Animator::StringToHash("OpenDoor");
  int IsHide = Animator::StringToHash("IsHide");
  int GoIn = Animator::StringToHash("GoIn");

  void OnOutOfSpawn();
  void BoeingStop();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};
