#pragma once
// The older tank of four parts: TankMove drives it to a point of its house and shows its damage
// and death; TankTurret turns the turret, then the barrel, at an aim point off the player by an
// error that shrinks with every hitting shot, and signals a shot every attackDuration seconds
// once aligned; TankShoot plays the shot, sends a visible shell along the barrel and, when the
// shell arrives, resolves the hit as a rifle shot; TankBullet is the pooled shell. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

class TankTurret;

class TankMove : public Component {
 public:
  Ref<Animator> AtorMoveAndShoot;
  Ref<Animator> AtorDead;
  Ref<GameObject> tankBody, Step1Obj, Step2Obj;
  float updateRate = 0.2f;
  int destinationPosIndex = -1;
  bool isDead = false;
  Coroutine tankUpdate;
  Ref<NavMeshAgent> navMesh;
  bool OldHasPath = false;
  Ref<BotNetwork> bot;
  Ref<TankTurret> tankTurret;
  BattleMessageKinds::Void<> OnArriveDestination;
  BattleMessageKinds::Void<> TankUpdateAction;

  void DeadStep2(bool deadState);
  void CheckHp();
  Routine TankUpdate();
  void PlayShootAni();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class TankTurret : public Component {
 public:
  Ref<Transform> TankUpperPart, tankGunBarrel;
  float attackDuration = 3;
  float rangeErrorValueHorizontal = 3, rangeErrorValueVetical = 3;
  // The turret works only while its aim point is nearer than this.
  float distanceRotaTurret = 20;
  float rotaSpeed = 20;
  Ref<TankMove> tankMove;
  Ref<Transform> myTrans;
  float distanceToTarget = 0;
  float rotaAngle = 1;
  BattleMessageKinds::Void<> TankAttack;
  // Grows by one with every shot that hits something: the aim error is divided by it.
  float hitToTargetTime = 1;
  float countTimeAttack = 0;
  Vector3 errorTargetPos;
  Vector3 realTargetPos;
  Ref<Transform> target;

  void SetErrorAim();
  // One turn of at most rotaSpeed x the frame time toward the point; the remaining angle.
  float RotaToTarget(const Ref<Transform>& Objtrans, Vector3 targetPos);
  void OnArriveDestination() {}

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override { myTrans = GetTransform(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool listening_ = false;
};

class TankBullet : public Component {
 public:
  Ref<GameObject> BulletExplosion, Body;
  float bulletSpeed = 0;
  float timeExplosion = 0;
  Coroutine ExplosionCorou;

  void SetupBullet(float inPutBulletSpeed, float inPutTimeExplosion);
  Routine OnBulletExplosion();

 protected:
  void Update() override;
  void OnDisable() override;
};

class TankShoot : public Component {
 public:
  Ref<GameObject> tankBulletSource;
  Ref<GameObject> Flash;
  Ref<AudioSource> tankAudioSource;
  AudioClipRef ShootClip;
  Ref<Transform> shootMuzzle;
  float bulletSpeed = 60;
  // A negative count disables the hit.
  int bullets = 100;
  int layerHit = Physics::DefaultRaycastLayers;
  Ref<TankMove> tankMove;
  Ref<TankTurret> tankTurret;
  RaycastHit hit;
  Coroutine OnShootCoroutine, makeDamageCoroutine;
  Ref<BotNetwork> bot;
  Ref<Transform> target;

  void OnShootAction();
  Routine OnShoot();
  Routine MakeDamage(float delayTime);
  void Fire_FireABullet(const Ref<Transform>& Target);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};
