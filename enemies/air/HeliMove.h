#pragma once
// The standalone attack helicopter, off the air-enemy base: it flies at the player, and within
// attack distance levels out and dives along its heading while its nose gun (HeliShoot) runs one
// burst, climbs out to a start point drawn round the player and comes back. Badly hit it smokes,
// and with the suicide option it turns into a kamikaze that first opens the distance when it is
// close and not lined up, then flies into the player. Dead (any cause) it falls to the ground
// under it and plays its death; a kamikaze blows up there. Main loop only.
#include "enemies/air/HeliRayGun.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "framework/TED_VoidMessage.h"

class HeliShoot;

class HeliMove : public Component {
 public:
  enum class HeliState : int32_t {
    MoveToPlayer = 0,
    AttackTarget = 1,
    MoveBackStartPos = 2,
    OnDead = 3,
    OnSuicide = 4
  };

  Ref<Transform> heliBody;
  Ref<Animator> ator;
  Ref<GameObject> deadStep1;
  Ref<HeliShoot> heliShoot;
  Ref<BotNetwork> bot;
  Ref<AudioSource> audioSource;
  AudioClipRef explosionClip;
  Ref<GameObject> explosionObject;
  float moveSpeed = 30;
  float angleBodyOnMove = 20;
  float veticalAngleSpeed = 10;
  float horizonAngleSpeed = 50;
  float lowHealthPercent = 0.5f;
  float attackSpeedUp = 0.05f;
  float attackHightUp = 0.001f;
  float attackDistance = 80;
  float attackHight = 5;
  float attackAngle = 35;
  float attackRate = 0.1f;
  bool onSuicide = false;
  int distanceSuicide = 100;
  float minAngle = 45, maxAngle = 135;
  float startPosDistance = 150;
  float startPosHight = 20;
  float horizonAngleSpeedAddOnSuicide = 20;

  bool isDead = false;
  bool isReadyAttack = false;
  bool isAttacked = false;
  bool deadBecauseSuicide = false;
  VelmorFW::EventDriven::TED_VoidMessage<> onSuicideSuccess;
  HeliState heliState = HeliState::MoveToPlayer;
  Vector3 startPos;
  float distanToTarget = 0;
  float speedAddOnAttack = 0;
  float HightAddOnAttack = -0.2f;
  Vector3 lastFarmePos;
  int IsDeadAtor = 0;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  RaycastHit groundPosHit;
  bool isStretchDistance = true;
  float savehorizonAngleSpeed = 0;
  bool isPlayDead = false;

  void SetState();
  void StateAction();
  void CheckHp();
  void OnDead(bool deadState);
  void GetNewStartPos();
  void RotaToTarget(Vector3 targetPos);
  void setHeliBodyRotationBySpeed();
  void SetupSeting();
  static Vector3 GetPosWithAngleAnDistance(Vector3 centerPos, float anbgle, float hightStartPos, float distance);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Vector3 PlayerPos() const { return target ? target->Position() : Vector3::Zero(); }
  void Fall();
  void PitchBodyTo(float pitch);
  bool subscribed_ = false;
};

// The nose gun: one run per dive, 1.5 s lined up, 1.5 s firing one ray-cast bullet every
// attackRate of the mover, 0.5 s after.
class HeliShoot : public HeliRayGun {
 public:
  Ref<HeliMove> heliMove;
  Ref<Transform> muzzle;
  Ref<Transform> muzzleLeft, muzzleRight;
  Coroutine attackCoroutine, bulletHitCoroutine;
  bool isRunAttack = false;
  bool isReadySuicide = false;

  void StartAttack();
  void startBulletsHit();

 protected:
  void Update() override;
  void OnDisable() override;
  Routine AttackProcess();
  Routine BulletsHit();
};
