#pragma once
// The assault helicopter: two machine guns, rocket salvos and, once per flight, a parachute drop of
// its carried soldiers around the player. It approaches an attack point, slows, fires its second
// gun and a salvo, runs over the player firing its first gun, swings behind and across, flies a
// drop run over the bombing point while soldiers jump one by one, climbs out toward a distant
// support-out point, turns back for a long-range gun and rocket attack, and from then on repeats
// the attack cycle. Killed by gunfire it dives along a fixed glide direction and explodes on the
// ground; killed by a rocket it explodes at once. Soldiers still aboard at its death count as
// killed by the player. Main loop only.
#include <vector>

#include "enemies/air/AttackHeliMoveBase.h"

class Ka29Effect;

class VeskK29Move_script : public AttackHeliMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  enum class state : int32_t {
    OnAttackPos = 0,
    OnBehindAttackPos = 1,
    OnChangeDirPos = 2,
    OnDive = 3,
    OnDead = 4,
    ToTarget = 5,
    OnBombAttackPos = 6,
    OnSupportOutPos = 7,
  };
  enum class DestinationType : int32_t {
    AttackPos = 0,
    BehindAttackPos = 1,
    ChangeDirPos = 2,
    TargetPos = 3,
    DivePos = 4,
    BombAttackPos = 5,
    SupportOutPos = 6,
  };
  enum class SpawnType : int32_t { Soldier = 0, Drum = 1, SoldierVetical = 2 };

  Ref<Ka29Effect> effectKa29;
  Ref<Transform> muzzleMG1, muzzleMG2;
  Ref<GameObject> muzzleMG1efect, muzzleMG2efect;
  SpawnType spawnType = SpawnType::Soldier;
  Ref<Transform> spawmPos;
  Ref<Transform> rocketStartPosLeft, rocketStartPosRight;
  Ref<GameObject> rocketSource;
  Ref<GameObject> bulletHitEffect;
  float spawnDelay = 1;
  int groundMask = 1;
  Vector3 checkPos1{0, 1.5f, 4};
  Vector3 checkPos2{0, 1.5f, -5.5f};

  state currentState = state::OnAttackPos;
  List<Ref<CarryAttribute>> carryAttributes;
  Ref<EnemyStats> parachuteStats;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  std::vector<Vector3> soldierLandPos;
  bool DropSoilder = false;
  bool IsDropSoilder = false;
  bool attackedMg1 = false, attackedMg2 = false;
  bool RocketAtked = false;
  int atkR = 0;
  int atkL = 0;
  float distance = 0;
  bool shootRWing = false;
  RaycastHit landPos;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  void OnDead(bool byGun);
  void SetDestination(DestinationType destinationType, bool isLeft);
  void GetBotIDsSpawm();
  void GetListSoldier(int posGet);
  // Every soldier never dropped counted as killed by the player, by explosion.
  void KillBotNotSpawm();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine StartSpawnBot();
  Routine RocketAttack(int numberRocketFireOnceTime);
  Routine StartAttackMg1();
  Routine StartAttackMg2();

 private:
  static void Show(const Ref<GameObject>& flash, bool shown) {
    if (flash) flash->SetActive(shown);
  }
  static bool Shown(const Ref<GameObject>& flash) { return flash && flash->ActiveSelf(); }
  void LookAtPlayer(const Ref<Transform>& gun) const;
  // The usual level pitch and the bank toward the destination at `speed`.
  void Level();
  void BankAt(float speed) { Bank(speed, 40); }
  void Dive();
  bool creditedUndropped_ = false;
};

// The assault helicopter's effect: a smoking look at low health without a burning countdown, the
// dive or the explosion at death. A gun-and-bazooka helicopter of the second model carries it too
// and then hears of its death through its own mover.
class Ka29Effect : public AirPlaneEffectBase {
 public:
  Ref<VeskK29Move_script> moveScript;

  void CheckHp() override;
  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;

 private:
  void ReportDeath(bool byGun);
};
