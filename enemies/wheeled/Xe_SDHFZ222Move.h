#pragma once
// The armoured scout car with a light and a heavy gun on its turret. Above half health it stops,
// fires at the player for a while and drives on; at half health or below it drifts round at every
// stop and then fires without pause while it drives. Its armour's weak points break off one by one
// with a blast. Destroyed, it turns broadside, and 3 s later armour fragments stand round the
// wreck as shield bots with a rocket soldier behind one of them. Main loop only.
#include <vector>

#include "config/gen/Forward.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "engine/render/Render.h"

class EnemyHealth;
class RotaBotTurretOrGun;

class Xe_SDHFZ222Move : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  static constexpr Vector3 kBelowTheMap{0, -1000, 0};

  Ref<GameObject> BrakeStep2;
  Ref<EnemyHealth> enemyHealth;
  std::vector<Ref<Transform>> listWeakPoint;
  std::vector<Ref<GameObject>> listWeakPointBreak;
  Ref<GameObject> explosionWeakPoint;
  Ref<GameObject> muzzleMiniGun;
  Ref<GameObject> muzzleBigGun;
  AnimationCurve speedUpOnDrift;
  AnimationCurve speedDownOnStop;
  Ref<RotaBotTurretOrGun> rotaBotTurretOrGun;
  std::vector<Ref<Transform>> FragmentShields;
  std::vector<Ref<ParticleSystem>> DriftSmoke;
  float attackTime = 5;
  float attackRate = 0.5f;
  float rotaSpeedOnDrift = 150;
  float currentPercentHP = 1;
  float hpOfCurrentTurn = -1;
  float countTimeAttack = 0;
  bool OnDriftTime = false;
  int countAttack = 0;
  Ref<BotNetwork> ravokResult;

  void InitVehical() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void OnDead(bool isDead) override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota(float endSpeed) override;
  void OnRotaDone();
  void SetAttack(int attackType);
  void OnWeakPointOff(Ref<Transform> breakWeakPoint);
  void SetDriftSmoke(bool Show);
  void SetDrift() { SlowDownByDistance = speedUpOnDrift; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SlideStep(float v);
  void OnDriftDone();
  Routine SpawmFragmentShields();
  void SpawmRavok();
  void MoveRavokToStartPos(const std::vector<Ref<BotNetwork>>& listFragmentShield);
  // The first kind of a carry entry, expanded; none when it yields none.
  Ref<BotSpawnConfig> CarriedKind(int item) const;
  void StopListening();
  bool listening_ = false;
  Vector3 slideMovement_;
  // Where each broken piece sits on an intact car, for the pieces a break sent off.
  std::vector<Ref<Transform>> pieceParents_;
  std::vector<Vector3> piecePositions_;
  std::vector<Quaternion> pieceRotations_;
};

class Xe_SDHFZ222Effect : public DeathForwarder<Xe_SDHFZ222Move> {
 public:
  void CheckHp() override;
};
