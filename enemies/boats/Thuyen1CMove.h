#pragma once
// The landing boat: it starts out at sea at its house's attack point, runs in a straight line to
// its landing spot (the root) by its run curve, and its seated soldiers jump out shortly before it
// arrives and go ashore; the empty boat then waits, sinks and is switched off. Soldiers still
// aboard die with a destroyed boat. The boat seats the soldiers itself; their jump-out is their
// own mover's. Its effect fades the engine sound when the soldiers leave and at the end of the
// run, and turns a kill into the wreck's explosion. Main loop only.
#include <memory>
#include <vector>

#include "battle/enemy/BotAnimatorController.h"
#include "config/gen/Forward.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/vehicles/VehicleMoveBase.h"
#include "engine/anim/Animator.h"
#include "engine/math/Curve.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

class HumanMoveBase;
class HumanMoveBase_Plus;

class Thuyen1CMove : public VehicleMoveBase {
 public:
  // One seated soldier and the parts of it the boat drives.
  struct BotValue {
    Ref<Transform> botTrans;
    Ref<Animator> botAtor;
    Ref<BotNetwork> botNet;
    Ref<NavMeshAgent> botNav;
    Ref<BotAnimatorController> botAnimatorController;
    Ref<HumanMoveBase> humanMove;
    Ref<HumanMoveBase_Plus> humanPlus;
  };

  Ref<Transform> moveBody;
  AnimationCurve moveInCurve;
  AnimationCurve rotaCurve;
  float timeJumpOut = 2;
  std::vector<Ref<Transform>> BotStartPos;
  AnimationCurve sankCurve;
  Ref<NavMeshObstacle> navMeshObstacle;
  std::shared_ptr<RuntimeAnimatorController> boadController;
  std::shared_ptr<RuntimeAnimatorController> overrideController2;

  float localPositionZ = -380;
  float timeCount = 0;
  float waitForSecs = 0.05f;
  List<Ref<Korvane::ConfigData::Models::CarryAttribute>> carryAttributes;
  List<Ref<Korvane::ConfigData::Models::BotSpawnConfig>> listBotID;
  bool SpawnBoted = false;
  std::vector<BotValue> listBotValue;
  // The phase clock at the jump-out, and whether the list is still to be forgotten.
  float jumpOutClock = 0;
  bool cleanPending = false;

  // The boat died (from its effect); `ByGun` is not read.
  void OnDead(bool ByGun);
  // Rebuilds the run from the kind's move speed (kept from the template without one).
  void SetMoveInBySpeed();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine StartBoad();
  Routine SpawmBot();
  void MoveInAction();
  void BotJumpOut();
  Routine JumpOutOldBot(BotValue bot);
  void CleanListBot();
  void CheckAllBotDead();
  void SetBoadStartSank();
  void OnSankAction();
  Routine KillListBot(float clock);
  void KillBotOnEnemyPos();
  Ref<Transform> SeatGroup() const;
};

class Thuyen1CEffect : public AirPlaneEffectBase {
 public:
  Ref<Thuyen1CMove> thuyen1CMove;
  Ref<AudioSource> boadSound;
  Ref<Transform> moveBody;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  // The soldiers left or the run ended: the engine sound fades out over 1 s.
  void OnBoadMiveInDone();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Explode();
};
