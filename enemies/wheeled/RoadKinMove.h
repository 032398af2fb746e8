#pragma once
// The junkyard boss car. It drives between its house's destinations and at each arrival spins round
// in a drift to face the player and attacks: the gunner riding it fires the car's gun, or, once he
// is dead, the car fires a salvo of five rockets. Below 70 % health its weak points break open and
// the clown riding it appears with his curving rocket; at 20 % or less it races a loop through its
// house's points and their centre with its exhaust flames showing, firing a rocket whenever it comes
// round to face the player and having the gunner throw grenades when the player is to its right.
// Both riders die with the car. A drive ends only past its path's last corner; a car that makes no
// progress backs off and tries again. Main loop only.
#include <vector>

#include "config/gen/battle_maps.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "enemies/vehicles/WreckEffect.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "framework/TED_VoidMessage.h"

class ClownOnRoadKinController;
class JunkyarkOnRoadKinController;

class RoadKinMove : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  enum class PhaseType { Phase1 = 0, Phase2 = 1, Phase3 = 2 };
  // Rockets of a salvo once the gunner is dead; the launch points must cover them.
  static constexpr int kSalvoRockets = 5;

  // ---- template settings
  Ref<AudioSource> gameAudio;
  AnimationCurve speedUpOnDrift;
  AnimationCurve speedDownOnStop;
  std::vector<Ref<GameObject>> fireNepo;
  std::shared_ptr<AudioClip> soundNepo;
  float checkDistanceToShowPoint = 15;
  float timeSoundNetpo = 1.5f;
  float rotaSpeedOnDrift = 150;
  Ref<GameObject> explosion;
  Ref<Animator> botAtor;
  std::vector<Ref<GameObject>> steps;
  Ref<GameObject> oilBehind;
  Ref<Transform> junkyarkLocation;
  Ref<GameObject> rocketSource;
  Ref<Transform> crossoutRocket;
  std::vector<Ref<Transform>> rocketAttackLocation;
  std::vector<Ref<ParticleSystem>> DriftSmoke;
  Ref<GameObject> muzzleBullet;
  Ref<Transform> gunMachine;
  float gunRotateSpeed = 90;
  std::vector<Ref<Collider>> weakPointsCollider;
  Ref<GameObject> explosionWeakpoint;
  std::vector<Ref<GameObject>> weakpointMateral;
  float rotaOnNextPoint = 60;
  float offsetMaxRota = 115;
  float offsetDriftValue = 1;
  float minRotaDrift = 40;
  Ref<GameObject> rocketRose;

  // ---- run-time state
  PhaseType currentPhase = PhaseType::Phase1;
  bool isPhase1 = true, isPhase2 = false, isPhase3 = false;
  bool isBrakeWeakpoint = true;
  bool isClownAppear = false;
  bool isClowmAttackRocket = false;
  bool isAttackGun = true;
  bool checkAttackRocket = false;
  bool throwLauncher = false;
  bool showPoint = true;
  bool setNextIndex = false;
  Ref<JunkyarkOnRoadKinController> junkyark;
  Ref<ClownOnRoadKinController> clown;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  std::vector<Vector3> listBotDes;
  Vector3 pointBetweenBotDes;
  int botDesIndex = 0, number = 0;
  Vector3 nextBotDestination;
  float endSpeed = 0;
  float checkAngle = 0;
  int damgeRocket = 0, damgeRocketOnPhase3 = 0, radiusDamge = 0;
  VelmorFW::EventDriven::TED_VoidMessage<PhaseType> phaseEvent;

  void InitVehical() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed, float distanceToDes,
                          float campAngle) override;
  void SetWheelRota() override;

  void OnHealthChange(int currentHeal);
  void OnListenerPhaseAcction(PhaseType phase);
  Vector3 GetPointBetweenBotDes() const;
  Vector3 GetNexPoint();
  void SetDriftSmoke(bool show);
  void ResetBotValue();
  void ClownAppear();
  void SetMoveSpeed();
  void ResetWheel();
  void DriftToTarget();
  void Phase3Action();

  // ---- attacks
  void RotateGunToTarget();
  void RotateToTarget();
  void RotaBodyRocket();
  bool RotateToTargetReturn(const Ref<Transform>& part, Vector3 targetPos, float rotaSpeed, float angleStop) const;
  void SetDefauldGunTrans();
  void ClownAttackRocket();
  void JunkyarkThrowLauncher();
  void JunkyarkThrow();
  // The player's signed yaw angle from the car's heading (negative to its right).
  float PlayerAngle() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine AttackMuzzle(float damge, int turnDamge, bool isJunkyarkAttack);
  Routine IESetBotMove(float timeWait);
  Routine AttackRocket(std::vector<Ref<Transform>> startTrans, int numberRocketAttackOnTurn, int damge,
                       float timeRocketAttackDelay, Ref<GameObject> rocketObj);
  Routine SetNetpo();
  Routine Phase2Action();
  Routine BrakeWeakPoint();
  Routine SpawnBotJunkyark();
  Routine SpawnBotClown();
  Routine ClownStandUp();
  Routine Phase3Start();
  Routine NextLoopPoint();
  Routine JunkyarkThrowCooldown();

 private:
  void SlideStep(float v);
  void OnDriftDone();
  bool ClownAlive() const;
  bool JunkyarkAlive() const;
  void ShowFlames(bool show);
  // The gun animation parameter of the gunner for the current phase; none in phase 3.
  const char* GunParameter() const;
  Ref<BotNetwork> SpawnRider(size_t index);
  Vector3 slideMovement_;
  bool listening_ = false;
};

// Gun and rocket deaths of the boss car look alike: the car stops, its wreck explodes.
class RoadKinEffect : public WreckEffect<RoadKinMove> {};
