#pragma once
// The boxing mech's arrival: a hidden group bot carrying the mech (its first carried unit) and a
// tracked gun (its second). The gun drives, unkillable, to the group's attack point; near the end
// of its drive it calls in the carrier rocket, which flies to a point above the attack point and
// bursts there; the mech is spawned at that point and dropped onto the attack point, and the gun
// it lands on is destroyed. A group that dies before the mech has landed takes its gun with it,
// so an unkillable gun never holds the round; a group with nothing more to do (its mech landed,
// or too few carried units to start) leaves the battle without a kill. Main loop only.
#include "battle/ActionChain.h"
#include "config/gen/Forward.h"
#include "enemies/tracked/TankStugIVMove.h"
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/RotaBodyOnMap.h"

class MechBoxingMove;
class MechBoxing60TPMove;

class MechBoxingGroup : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<BotNetwork> botNet;
  Ref<GameObject> explosionSource;
  Ref<Transform> rocketEndPos;
  Ref<Transform> rocketMoveBody;
  float RocketCarryHeight = 50;
  float rocketMoveInSpeed = 50;
  float timeDrop = 1.5f;
  ActionChain botAction;
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  Ref<MechBoxingMove> mechBoxingMoveSc;
  Ref<MechBoxing60TPMove> mechBoxing60TPMove;

  void SpawmTank();
  void StartSpawmRobot();
  void MoveRocketToSpawmRobot();
  void OnDead(bool isDead);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Routine Init();
  Routine SpawmRobot();

 private:
  void OnDropDone();
  void LeaveBattle();
  // The mech could not be made (or cannot land): the tracked gun becomes killable and the group leaves.
  void NoMechLands();
  bool listening_ = false;
};

class MechBoxing60TPMove : public TankStugIVMove {
 public:
  using Vector3D = Korvane::ConfigData::Models::Vector3D;
  // Within this distance of its last corner the gun calls in the carrier rocket.
  static constexpr float kCallDistance = 30;

  Ref<Transform> tankBarriel;
  Ref<RotaBodyOnMap> rotaBodyOnMap;
  Ref<Component> mechBoxing60TEffect;
  Ref<GameObject> wheelChain1;
  Ref<MechBoxingGroup> mechBoxingGroup;
  bool callRobot = false;
  Ref<Vector3D> moveInPos;

  MechBoxing60TPMove() { moveOnCornerReached = false; }

  void CheckParent() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void SetWheelRota() override;
  void SetTankMoveInPos(const Ref<Vector3D>& inPos, const Ref<MechBoxingGroup>& group);
  void RotabarrielToTurret();
  void SetTankDead();

 protected:
  void OnEnable() override;
};

class MechBoxing60TEffect : public CarEffectBase {
 public:
  Ref<MechBoxing60TPMove> moveScript;

  void botDieByRocket() override { HeliExplosion(); }
  void MoveScriptDead(bool isByGun) override {
    if (moveScript) moveScript->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {}
  void MoveScriptRestartVehical() override {}
};
