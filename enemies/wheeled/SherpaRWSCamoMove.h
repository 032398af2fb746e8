#pragma once
// The camouflaged Sherpa car with a remote weapon station, and the pair it forms. The car rushes
// in, spins to face the player and slides to a halt short of its first destination, drops its
// troops through its two side doors and only then arms its turret gun. At each later stop the gun
// takes three turns (a burst each time the player has been in reach for a while; the third with a
// curving rocket salvo) and the car drives on 2 s after the third. SherpaRWSCamoDuoMove is the pair
// as one enemy: it spawns both cars and carries their summed health; when one car dies the other
// is enraged: it regenerates, drives faster, takes less damage, fires while driving instead of at
// its stops and fires bigger salvos. Main loop only.
#include <vector>

#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class PreventPlayerRocket;
class RecoverHP;
class RotaBodyOnMap;
class SherpaRWSCamoDuoMove;
class SherpaRWSCamoSpawmBot;

class SherpaRWSCamoMove : public CarMoveBase {
 public:
  // The first drift starts this near the first destination.
  static constexpr float kDriftDistance = 15;
  // Gun turns a stop lasts, and the wait after the last before driving on.
  static constexpr int kTurnsPerStop = 3;
  static constexpr float kLeaveDelay = 2;
  // The enraged car's speed and share of the damage it takes.
  static constexpr float kEnragedSpeed = 13;
  static constexpr float kEnragedDamageScale = 0.9f;
  static constexpr int32_t kRocketSpeed = 60;

  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<GameObject> rocketSource;
  std::vector<Ref<Transform>> rocketLanchsPos;
  Ref<RotaBodyOnMap> checkMapSc;
  // Shown while the car stands for the troop drop.
  Ref<GameObject> NavObs;
  Ref<Transform> WheelBackRota;
  // While shown no new burst starts.
  Ref<GameObject> gunMuzzle;
  Ref<SherpaRWSCamoSpawmBot> spawmBotBaseSc;
  // Disabled until the partner dies: an enraged car is one whose regeneration runs.
  Ref<RecoverHP> recoverHP;
  Ref<PreventPlayerRocket> preventPlayerRocket;
  // The side doors; the first two are used.
  std::vector<Ref<GameObject>> Door;
  AnimationCurve speedUpOnDrift;
  AnimationCurve speedDownOnStop;
  // The pair the car belongs to, set by the pair when it spawns the car.
  Ref<SherpaRWSCamoDuoMove> SherpaRWSCamoGroup;
  float turretRotaSpeed = 60;
  float rocketLanchRotaSpeed = 60;
  float distanceAttackGun = 60;
  float gunDelayAttackTurn = 3;
  float rotaSpeedOnDrift = 150;
  // The gun's own per-frame list, run after vehicleAction; armed once the troop drop is over.
  ActionChain gunAction;
  // Gun turns taken at the current stop.
  int attackTime = 0;
  bool isFirstDrift = true;
  // Time the player has been in reach since the last burst.
  float countGunDelayAttack = 0;
  bool OnBotStop = false;

  void OnBotStoped() override;
  void BotMoveAction() override;
  void OnDead(bool byGun) override;
  void SetWheelRota() override;

  bool BotIsDead() const { return IsBotDead(); }
  // 0 without a hub or when dead, else the hub's health.
  int GetCurrentHealth() const;
  bool Enraged() const;
  // The partner died: the car is enraged and leaves its stop at once.
  void SetOnTeammateDead();
  void SetDoor(bool IsOpen);
  void RotaGunToTarGet();
  void StartDrift();
  void SetSpawmBot();
  void OnSpawmBotDone();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Routine StartAttackGun(float delayAttack);
  Routine StartAttackRocket();
  Routine DelayActiveNavObs();

 private:
  void SlideStep(float v);
  void OnDriftDone();
  // A burst is under way: the gun takes no new turn until it has ended.
  bool bursting_ = false;
  // Between the first drift and the end of the troop drop the car's own sequence drives it on.
  bool dropping_ = false;
};

// Death, stop and restart reach the car; low health only shows the smoke, nothing burns it down.
class SherpaRWSCamoEffect : public DeathForwarder<SherpaRWSCamoMove> {
 public:
  SherpaRWSCamoEffect() { autoExplosion = false; }
};

// The pair: a bot of its own without a mover that spawns its cars from its carry list (all of the
// list's first kind), keeps its own health equal to their sum, enrages the survivors when a car
// dies and is hidden once no car is left.
class SherpaRWSCamoDuoMove : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<BotNetwork> botNet;
  std::vector<Ref<SherpaRWSCamoMove>> SherpaRWSCamoMoves;

  void OnHealthChange(int currentHealth);
  // A car of the pair died.
  void HaveChilDead();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine Init();

 private:
  List<Ref<CarryAttribute>> carryAttributes_;
  std::vector<Ref<BotNetwork>> listened_;
};
