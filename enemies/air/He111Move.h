#pragma once
// The bomber that circles the player's position: out to the loop start on one side, a bomb run
// straight over the player releasing its whole load (the bots its kind carries, each from a random
// bomb-bay point), a turn behind the player, and then either another loop or a low gun run at the
// player that lands one hit, as the kind's fire-style weights draw it. Shot down by gunfire it dives
// along its dive curve and explodes on the ground (or where it is once its dive has lasted too
// long); killed by a rocket it explodes in the air. Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AttackCircuitMove.h"

class He111Effect;

class He111Move : public AttackCircuitMove {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<GameObject> muzzle;
  std::vector<Ref<Transform>> bombStartPos;
  Ref<He111Effect> effectSc;
  Ref<GameObject> bulletHitEffect;
  // The bomb run's height above the player, drawn from this range for each run in place of the
  // circuit's one height.
  Vector2 attackBombHight{15, 25};
  float attackbombDis = 120;
  float dropBombRateTime = 1;
  float attackGunDis = 80;
  float attackGunFlyUpDis = 70;
  float attackGunHight = 10;
  AnimationCurve dropSpeed;
  bool dropBombed = false;
  // Not reset when the bomber is enabled again: a reused bomber starts its dive curve where its
  // earlier dives left it.
  float dropSpeedCount = 0;
  Vector3 headAirPlane{0, 0, 5};
  Vector3 tailAirPlane{0, 0, -10};
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  // Called by the effect: a gun kill dives, a rocket kill stops where it is.
  void OnDead(bool byGun);

 protected:
  void OnEnable() override;
  float TargetHeight() const override { return attackGunHight; }
  float BombRunHeight() const override;
  // The legs' ends: from the loop start to the bomb run; from behind the player to the gun run's
  // start or another loop, as the fire-style weights draw it; from the gun run's start to the run.
  void EndBeginLeg() override;
  void EndRunLeg() override;
  void StartRun() override;
  Routine DropBomb();
  Routine StartAttack();

 private:
  void Fly(bool advanceSpeed);
};

class He111Effect : public AirPlaneEffectBase {
 public:
  Ref<He111Move> moveScript;

  void CheckInput() override;
  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};
