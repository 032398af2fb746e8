#pragma once
// A bot dropped by a transport plane can come down on a hang glider instead of under a canopy. The
// glider is a bot of its own that the player can shoot. It swings out to one side high up, crosses
// to the other side lower down and comes in to the land point; its rider opens fire on the player
// in the last 10 units of height, jumps off on landing and joins the ground battle. A shot glider
// explodes into its wreck and kills its rider; a shot rider wrecks the glider; either way it falls
// as a collapsed canopy does. Main loop only.
#include <vector>

#include "enemies/infantry/Aircraft1CParachute.h"

class BotAnimatorController;
class EnemyShooter;
class ModelPlayerMainMenu;
class RightHandTargetIK;

class Aircraft1CHangglider : public Aircraft1CParachute {
 public:
  Ref<Transform> rotaBody;
  Ref<GameObject> liveBody;
  Ref<GameObject> deadBody;
  Ref<GameObject> explosionSource;
  std::vector<Ref<GameObject>> collider;
  Ref<GameObject> rocketSource;
  std::vector<Vector3> MovePos;
  int posCount = 0;
  Vector3 currentPos;
  float moveSpeed = 17;
  float tempMoveSpeed = 17;
  float tempRotaSpeed = 0;
  Ref<BotAnimatorController> botAnimatorController;
  Ref<EnemyShooter> enemyShooter;
  bool isStartLand = false;
  bool isStartAttact = false;
  Ref<HumanMoveBase> humanMoveBase;
  Ref<HumanMoveBase_Plus> humanPlus;
  // The rider's model and its right-hand aiming, on while he fires from the glider.
  Ref<ModelPlayerMainMenu> modelPlayer;
  Ref<RightHandTargetIK> rightHandTargetIK;
  ActionChain endAction;
  Vector3 deadBodyBasePos;
  float hideTime = 0;
  float HeightToLand = 0;
  float countTimeMakeDamage = 0;
  int countFrame = 0;

  Aircraft1CHangglider();

  void OnBotNetDead(bool isDead) override;
  void OnMyBotNetDead(bool isDead) override;
  void KillParachuteAfterDone() override;
  // Builds the descent to the land point: two waypoints drawn beside the line from the land point
  // to the rider, then the land point itself.
  void OnSetLandPos(Vector3 landPosIn) override;
  // The turn rate towards the current waypoint, recomputed from the tenth call on.
  virtual void SetTempRotaSpeed(float campAngle, float addSpeed);

  void SetOnOffCollider(bool isOn);
  void ReduceSpeed();
  void DropDone();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Wreck();
  void StartLanding();
  void StartAttack();
  Routine FireRocket();
  void OnRiderPlaced();
  void Muzzle(bool on);
  void RightHandAim(bool on);
  Ref<GameObject> MuzzleFlash() const;
};

class Aircraft1CEnemyHangglider : public Aircraft1CEnemyParachute {
 public:
  Ref<Aircraft1CHangglider> aircraft1CHanggliderSc;

  Ref<GameObject> ParachuteObj() override;
  Ref<GameObject> GetDuPrefab() override;
  void SetJump(Vector3 landPosIn, const Ref<::BotNetwork>& botNetwork, const Ref<EnemyStats>& HanggliderStats) override;

 protected:
  Routine Translation(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                      MoveType moveType) override;
  Routine OnDropDone() override;
};
