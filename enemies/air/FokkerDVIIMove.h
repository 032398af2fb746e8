#pragma once
// The biplane strafer and its raid. The biplane shows up at its begin point beside the player,
// flies to the start of its first dive, then dives at the gun position firing one burst, pulls out
// behind the player, swings to its waiting point and turns in for the next dive, its wings rolled
// over by a slow lean while it closes in. The side it flies on (left or right of the player's
// heading) mirrors every point and the lean. The raid spawner puts the biplanes of its list up on
// alternating sides with one dive bomber (the list's last entry) and then takes its own
// placeholder bot out of the round. Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

class FokkerDVIIEffect;

class FokkerDVIIMove : public AirPlaneMoveBase {
 public:
  enum class State : int32_t {
    OnStart = 0,
    OnGoAttack = 1,
    OnStartAttack = 2,
    OnOutAttack = 3,
    OnBeHind = 4,
    OnWaitAttack = 5,
    OnDead = 6,
  };
  enum class DestinationType : int32_t {
    BehindPosition = 0,
    WaitAttackPosition = 1,
    StartAttackPosition = 2,
    SupportOutPosition = 3,
    TurretPosition = 4,
    BeginPosition = 5,
  };

  Ref<Transform> muzzle;
  Ref<GameObject> bulletHitEffect;
  Ref<FokkerDVIIEffect> fokkerEffect;
  Ref<Transform> leanBody;
  int rotateAirPlane = 65;
  bool isLeftAirPlane = true;
  State currentState = State::OnStart;
  bool isAttacked = false;
  RaycastHit bulletHit;
  float oldDistanceGoAttack = 0;
  float oldDistanceWaitAttack = 0;

  void InitAirPlane() override;
  void CheckInput() override;
  // Recomputed on every tenth call only, as a whole number of degrees a second below 80.
  void SetTempRotaSpeed(float campAngle, float addSpeed) override;
  void SetState() override;
  void StateAction() override;
  void ResetState();
  void SetDestination(DestinationType destinationType, bool isLeft);
  // Called by the effect: a gun kill explodes the plane where it is and lets the wreck fly on; a
  // rocket kill stops it first.
  void OnDead(bool byGun);

 protected:
  void OnEnable() override;
  // One hit on the player per dive, 0.75 s after the dive starts, unless the bot has died.
  Routine AttackMachineGun();

 private:
  void FaceDestination();
  void StartStrafe();
  void Lean(float seconds);
  void ShowMuzzle(bool shown);
};

class FokkerDVIIEffect : public AirPlaneEffectBase {
 public:
  Ref<FokkerDVIIMove> fokkerDVIIMove;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};

// The raid's placeholder: it spawns the raid once per enabling, then leaves the round.
class FokkerDVII_Group : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<BotNetwork> botNet;
  List<Ref<CarryAttribute>> carryAttributes;
  std::vector<Ref<FokkerDVIIMove>> listFokker;
  // The mover of the dive bomber spawned from the list's last entry.
  Ref<AirPlaneMoveBase> listStuka;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  bool isLeft = true;

 protected:
  void OnEnable() override;
  Routine Init();

 private:
  // A raid with nothing to spawn still leaves the round, without a kill.
  void HidePlaceholder();
};
