#pragma once
// An older, self-contained fighter that attacks the player in repeated passes: it flies to a start
// point around the player, turns in when the player's bearing of it matches the start bearing,
// dives at the player, pulls up over it and turns back to a new start point on the same side. Its
// gun fires one hitscan bullet once the plane has turned steadily for a few frames within range,
// then rests. At low health it turns into a suicide plane that climbs and rams the player, dying on
// contact, below the player's height or after the kind's time to explosion. Death stops it at once:
// the wreck and its fire take over. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "framework/TED_VoidMessage.h"

class AirPlaneShoot;

class AirPlaneMove : public Component {
 public:
  Ref<Transform> PlaneBody;
  Ref<Transform> ShootMuzzle;
  Ref<GameObject> FireAirPlane;
  Ref<GameObject> deadStep1;
  Ref<GameObject> deadStep2;
  Ref<GameObject> bodyObj;
  Ref<GameObject> colliderObj;
  Ref<GameObject> explosionObject;
  Ref<AudioSource> airPlaneAudio;
  Ref<AirPlaneShoot> planeShoot;
  Ref<BotNetwork> bot;
  Ref<Transform> target;
  int distanceAttack = 50;
  float moveSpeed = 45;
  float rotaSpeed = 80;
  float heightFlyUp = 10;
  float distanceFlyUp = 30;
  float addHight = 20;
  int maxHoverCount = 5;
  float TurnTiltForce = 15;
  float TurnTiltSpeed = 0.02f;
  float rotaStepOnSuicide = 0.03f;
  float multipleRotaSpeedOnSuicide = 2.3f;
  Vector2 attackAngle{-60, 60};
  float startPosDistance = 125;
  float minStartHeight = 5;
  float maxStartHeight = 10;
  int layerGround = 1;
  bool isAttack = false;
  Vector2 map3AttackAngle{-30, 30};
  Ref<Transform> myTrans;
  Vector3 startPos;
  float tempHightFlyUp = 0;
  float oldBodyRota = 0;
  float startRotaSpeed = 0;
  Vector3 targetPos;
  bool IsDead = false;
  float HoverValue = 0;
  float hoverEqualTimeCount = 0;
  float distanceToTarget = 0;
  Vector3 DeadPos;
  bool isMoveToTarget = true;
  bool isTooCloseTarger = false;
  bool isSuicide = false;
  float hTiltZ = 0;
  float lowHealthPercent = 0.5f;
  float currentHoverValue = 0;
  float distanceSuicide = 0;
  float AngleY = 0;
  float AngleStartPos = 0;
  float hoverValue = 0;
  float savehoverValue = 0;
  Coroutine MoveToStartCorou;
  float timeMoveToStartPosAfterAttack = 1.5f;
  float OldAngleStartPos = 190;

  void SetupValueAirPlane();
  // Tilts the body by the turn since the last frame; returns that yaw change.
  float SetAirPlaneHover();
  // The point to fly at this frame (the player while attacking, the start point while returning).
  Vector3 GetDestinationPos();
  // Whether the gun may fire: a steady turn for more than maxHoverCount frames at the player
  // within distanceAttack.
  bool IsAirPlaneTowardsTarget(float currentHoverValueIn, Vector3 destination);
  void CheckHp();
  Routine TimeAutoExplosion();
  void ProcessSuicide();
  void CreatExplosionSuicide(Vector3 pos);
  void OnAttack();
  Routine MoveToStartPos();
  // A new start point on the side of the player the plane is on now.
  void ReCaculatorStartPos();
  void OnDead(bool isDead);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The bot's own kill, counted as the player's, with the wreck shown and everything stopped.
  void DieAsWreck();
  void StopAll();
};

class AirPlaneShoot : public Component {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  Ref<GameObject> ShotBulletEffect;
  Ref<GameObject> bulletHitEffect;
  Ref<Transform> shootMuzzle;
  int layerHit = ~0;
  int layerKill = ~0;
  int bullets = 0;
  Ref<BotNetwork> bot;
  Ref<AirPlaneMove> planeMove;
  bool readyAttack = true;
  RaycastHit hit;
  VelmorFW::EventDriven::TED_VoidMessage<> OnAttackDone;
  Coroutine attackCoroutine;

  void StartAttack();
  Routine Attack();
  void Fire_FireABullet(const Ref<Transform>& Target);
  int GetDamageReduce(int slot, int dmg) const;
  Ref<EnemyStats> Stats() const { return bot ? bot->Kind() : Ref<EnemyStats>(); }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;
};
