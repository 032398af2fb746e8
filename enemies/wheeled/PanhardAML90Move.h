#pragma once
// The armoured rocket car. At each stop it turns its turret level toward the player, then its
// launcher straight at the player, fires three rockets with a recoil of the body and drives on.
// Every second it repairs a small share of its lost health from a budget of 40 % of its full
// health; once three of the player's rockets have taken it as their target, repair pauses for 20 s.
// Alone, a car left with exactly 1 health dies; in a group (PanhardAMLGroup, which makes its cars
// unkillable) it is knocked out instead: its body gives way to a wreck, it takes no damage, and
// 15 s later it comes back with half its health, unless every car of the group is down, which
// kills the group and its cars. While any car of the group is down the others hit twice as hard
// and repair three times as fast. An overload (stop, wait, drive on) is offered to outside
// callers. Main loop only.
#include <vector>

#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "engine/ui/Graphic.h"

class PanhardAMLGroup;

class PanhardAML90Move : public CarMoveBase {
 public:
  // A stop's attack: this many rockets; without a blast ring in the statistics, this damage and radius.
  static constexpr int kRockets = 3;
  static constexpr int kDefaultDamage = 200;
  static constexpr int kDefaultRadius = 5;
  static constexpr float kRocketSpeed = 60;
  // Repair: the budget's share of the full health, the share a tick heals (alone or with a car of
  // the group down), the player's rockets that pause it and the ticks it pauses.
  static constexpr float kRecoverBudget = 0.4f;
  static constexpr float kRecoverRate = 0.01f;
  static constexpr float kBonusRecoverRate = 0.03f;
  static constexpr int kRocketsBeforePause = 3;
  static constexpr int kPauseTicks = 20;

  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<GameObject> rocketSource;
  Ref<Transform> mapCheckPos;
  Ref<Transform> rocketLanchsPos;
  Ref<GameObject> NavObs;
  Ref<Transform> BackWheel;
  Ref<GameObject> recoverEffect;
  Ref<GameObject> ExplosionEffect;
  Ref<GameObject> recoverSmokeEffect;
  Ref<GameObject> iconRecover;
  Ref<Image> iconRecoverProgress;
  Ref<GameObject> StepRecover;
  Ref<GameObject> Vehicalbody;
  Ref<Transform> RecoverGunRota;
  Ref<Transform> rotaFireBody;
  Ref<Transform> rotaFireChil;
  Ref<class PanhardAML90Effect> panhardAML90Effect;
  float overloadTime = 3;
  Ref<GameObject> recoveryEffect;
  std::vector<Ref<GameObject>> BonusDamageEffect;
  float turretRotaSpeed = 30;
  float attackDelay = 0.5f;
  int timeRecover = 15;
  float hpOnRecoverDone = 0.5f;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;
  Ref<::PanhardAMLGroup> PanhardAMLGroup;
  int HpOfLive = 1000;
  int totalHpRecover = 0;
  bool OnRecover = false;
  int numberOfRocketGet = 0;
  int timeToGetRocket = 0;
  int countTimeShowRecoverEffect = 0;
  float rotaCountTime = 0;
  Quaternion startQuaternion = Quaternion::Identity();
  Coroutine AttackCoroutine;
  float countTimeOverLoad = -1;

  void InitVehical() override;
  void OnBotStoped() override;
  void OnDead(bool byGun) override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota() override;

  int GetCurrentHeal() const { return botNet ? botNet->Health : 0; }
  void GetCurrentDamageGet(int obj);
  // Counts one repair tick in `CountTime`; every third shows the repair effect.
  void ShowRecoverEffect(int& CountTime);
  void StartRotaOnFire();
  void RoraOnFire();
  int GetNumberOfRocketGet() const { return numberOfRocketGet; }
  void ResetNumberOfRocketGet() { numberOfRocketGet = 0; }
  void OnIsTargetOfRocket(Ref<Transform> obj);
  void RotaTurretToTarget();
  void OnRocketLanch();
  void CheckAttack();
  void RotaTurretToForward();
  // Stops the car, waits overloadTime, then sends it to a new position.
  void SetOverLoad();
  void StartOverload();
  void SetBotMoveToNewPos();
  // One launcher step toward -EndValue by 0.3 of the frame time; the pitch before the step.
  float SetRotaRocketLanch(float EndValue);
  void SetEffectBonus(bool setValue);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine AutoRecover();
  Routine OnRecoverTime();
  Routine StartTurret();
  Routine StartAttack();

 private:
  void Listen(bool on);
  bool listening_ = false;
};

// Smoke at low health, never the timed self-destruction; death, stop and restart reach the car
// (a rocket attack under way goes on: its handle is the car's own).
class PanhardAML90Effect : public DeathForwarder<PanhardAML90Move> {
 public:
  PanhardAML90Effect() { autoExplosion = false; }
};
