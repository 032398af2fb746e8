#pragma once
// The two riders of the junkyard boss car, each an enemy of its own seated on the car: the gunner,
// who mans the car's gun and throws bouncing grenades, and the clown, who appears once the car is
// hurt and fires a curving rocket from the launcher on his back. The car drives them through their
// controllers; the animation side does the throwing and firing when the animation reaches the
// event. Each rider makes himself harder or easier to hurt as he takes cover or exposes himself.
// Main loop only.
#include <string>

#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"

class RoadKinMove;

class ClownOnRoadKinController : public Component {
 public:
  // How long the clown lies dead on the car before he falls off, and before he is hidden.
  static constexpr float kFallOff = 1, kHideAfterDeath = 5;

  Ref<BotNetwork> botNet;
  Ref<Animator> botAtor;
  Ref<Transform> startRocketTran;
  Ref<GameObject> bodyRoot;
  Ref<RoadKinMove> botRoadKin;

  bool IsDead() const { return isDead_; }
  const Ref<Transform>& StartRocketTran() const { return startRocketTran; }
  const Ref<BotNetwork>& BotNet() const { return botNet; }

  void StandUp();
  void LeaningOver();
  void LieDown();
  void AttackAnim();
  void DeadAnim();
  void ActiveBody(bool active);
  void GetRoadkinScript(const Ref<RoadKinMove>& car) { botRoadKin = car; }
  const Ref<RoadKinMove>& GetRoadKinMoveScript() const { return botRoadKin; }
  void OnTakeDamge(int health);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine TakeDamge();
  Routine FallOff();
  Routine HideLater();
  void Listen(bool on);
  bool isDead_ = false;
  bool listening_ = false;
  int lastHealth_ = 0;
};

class ClownAnimationController : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  // The launcher's pose in the left hand and on the back.
  static constexpr Vector3 kLauncherPosition{-0.119f, 0.066f, -0.149f};
  static constexpr Vector3 kInHandAngles{233.973f, 42.89f, 312.182f};
  static constexpr Vector3 kOnBackAngles{243.465f, 77.014f, 282.691f};
  // The rocket's curve: its control point at this share of the distance, this high over the player.
  static constexpr float kCurveShare = 0.75f, kCurveHeight = 15, kRocketSpeed = 50;

  Ref<BotNetwork> botNet;
  Ref<Animator> botAtor;
  Ref<Transform> bazokaObject;
  Ref<Transform> leftHandToe, spine2;
  Ref<ClownOnRoadKinController> clown;
  Ref<Transform> startTransAttack;
  Ref<RoadKinMove> botRoadKin;
  Ref<Transform> target;
  int valueRota = 0;
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();

  void DisableAtor();
  void BazokaOnLeftHand();
  void BazokaOnSpine();
  void SetBazokaOnSpine();
  void AttackRocket();
  void SetRotaTotarget() { valueRota = 1; }
  void OnAnimatorIK(int layer);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  Routine TakeCar();
  void SpwanCurveRocket(const Ref<Transform>& startPos);
};

class JunkyarkOnRoadKinController : public Component {
 public:
  Ref<BotNetwork> botNet;
  bool isDead = false;
  Ref<NavMeshAgent> botAgent;
  Ref<Animator> junkyarkAnimator;
  Ref<RoadKinMove> botRoadKin;

  const Ref<BotNetwork>& BotNet() const { return botNet; }
  // The gunner starts or stops shooting under the car's animation parameter for the phase.
  void StartAttackMuzzle(const std::string& parameter);
  void JunkyarkIdleOnBoad(const std::string& parameter);
  void ThrowGrenadeLauncherAnim();
  void OnHealthChange(int health);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class Junkyark_Animation_Controller : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  // A throw: this many grenades this far apart, landing this far from the player and dropped
  // from this high over the landing ray's start.
  static constexpr int kGrenadesOnTurn = 3;
  static constexpr float kGrenadeDelay = 0.3f, kLandingDistance = 7, kLandingRayHeight = 5;

  Ref<BotNetwork> botNet;
  Ref<Transform> grenadeLauncherLocation;
  int groundMask = 1;
  Ref<Animator> botAtor;
  Ref<GameObject> wweapon;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  Vector3 grenadeLauncherOnLandPos;
  int valueRota = 0;

  void ThrowGrenadeLauncher();
  void ActiveWeapon();
  void DisableWeapon();
  void SetRotaTotarget() { valueRota = 1; }
  void ResetRota() { valueRota = 0; }
  Vector3 GetEndPosMine();
  void OnAnimatorIK(int layer);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  Routine JunkyArkThrowGrenadeLauncher(int quantityOnTurn, float delayTime, Vector3 spawnPos);
  void SpawnGrenadeLauncher(Vector3 spawnPos);
};
