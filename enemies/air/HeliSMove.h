#pragma once
// A helicopter that chooses its own target: it flies to random spots around the player, picks the
// first enemy of the bot manager's support-helicopter list that lies beyond the ground ahead and
// well below it, turns onto it and fires one-second bursts of a fixed-damage gun every two
// seconds until the target's bot has no health left. Main loop only.
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class BotNetwork;
class HeliSTurret;

class HeliSMove : public Component {
 public:
  enum class State { Attack = 0, MoveToAttackPos = 1, MoveToRandomPos = 2, Dead = 3 };

  Ref<Transform> heliBody;
  Ref<Transform> muzzle;
  int layerGround = 0;
  int layerHit = 0;
  Ref<HeliSTurret> heliSTurret;
  Ref<GameObject> hitEffectSource, soldierHitEffectSource;
  float shootDistance = 20;
  // The shots' jitter, in hundredths per component of the muzzle's forward axis.
  float attackAccuracy = 1;
  float timeWaitToAttack = 2;
  float attackDelay = 1;
  float attackTime = 1;
  float attackRate = 0.3f;
  float minMoveSpeed = 20;
  float stepMoveSpeed = 0.02f;
  float maxAngleSpeed = 50;
  float stepAngleSpeed = 0.02f;
  float minAngle = 120, maxAngle = 240;
  float ForwardTiltForce = 20;
  float TurnTiltForce = 30;
  Ref<Transform> target;
  Ref<BotNetwork> targetNet;
  float radious = 0;
  // The distance to the ground ahead: targets nearer than this are passed over.
  float attackRange = 0;
  float high = 0;
  float angleToPlane = 0, angleTest = 0;
  float slerdMoveSpeed = 0;
  State heliState = State::MoveToRandomPos;
  RaycastHit groundHit, shootHit;
  Ref<Transform> myTrans;
  Vector3 oldPos;
  Vector3 attackPos;
  Vector3 randomPos;
  Vector3 nullVector{1000, 1000, 1000};
  float tempMoveSpeed = 0;
  float temphorizonAngleSpeed = 0;
  Ref<Transform> player;
  Vector2 hTilt;
  float attackCountTime = 0;
  float oldTimeAttack = 0;

  // Picks a target and a new spot to fly to.
  void GetTarget();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void GetRandomPos();
  void MoveToRandomPos(float dt);
  void Tilt(float dt);
  void Gun(float dt);
  void Shoot();
  bool MuzzleShown() const { return muzzle && muzzle->GetGameObject()->ActiveSelf(); }
};
