#pragma once
// The light attack helicopter with soldiers seated on its skids. It flies to a start-attack point
// beside the player, approaches an aim point above him and settles into a hover attack at a fixed
// height: facing the player it strafes from side to side between two angle limits, firing its gun
// in bursts and a pair of homing rockets in every 9 s cycle. At a limit, once it has hovered long
// enough and the soldier on the far skid is alive, it crosses to the other side while the soldiers
// of one skid fire, turns to face the player and hovers again. When its last soldier dies the
// helicopter itself is brought down. Shot down by gunfire it dives spinning with its soldiers
// aboard and explodes on the ground; killed by a rocket it shows its wreck at once and its soldiers
// vanish. Main loop only.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "enemies/air/AttackHeliMoveBase.h"

class BellUHFloatBody;
class BotOnBellOH;
class HeliAh6Effect;

class HeliAh6Move : public AttackHeliMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Controller = std::shared_ptr<RuntimeAnimatorController>;

  enum class state : int32_t {
    OnStartPos = 0,
    OnBehindPos = 1,
    OnLeftRightPosFont = 2,
    OnStartAttackPos = 3,
    ToAttackPosGun = 4,
    AttackGun = 5,
    ToAttackPosRocket = 6,
    ToOtherSideAttack = 7,
    ToOtheSideBanance = 8,
    ToOtherBananceDone = 9,
    AttackBazoka = 10,
    OnBehindAfterAttack = 11,
    OnDead = 12,
    OnDive = 13,
  };
  enum class DestinationType : int32_t {
    LeftRightPos = 0,
    BehindPos = 1,
    BehindAfterAttackPos = 2,
    StartAttackPos = 3,
    TargetPos = 4,
    CenterPos = 5,
    ToOtherSide = 6,
  };
  struct BotValue {
    Ref<Transform> botTrans;
    Ref<BotNetwork> botNet;
    Ref<BotOnBellOH> botOnBellOH;
  };

  Ref<Transform> muzzle;
  Ref<Transform> rotaFloat;
  Ref<HeliAh6Effect> effectSc;
  Ref<BellUHFloatBody> floatBody;
  Ref<Transform> gun;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> rocketSource;
  std::vector<Ref<Transform>> rocketStartPos;
  std::vector<Ref<Transform>> BotStartPos;
  std::vector<Controller> AtorController;
  AnimationCurve dropSpeedOnTime;
  AnimationCurve sinMoveDirX;
  float makeDamageRate = 3;
  int groundMask = 1;
  float delayMoveAttack = 5;
  float rotaSpeedOnDrop = 100;

  state currentState = state::OnStartPos;
  float attackHeight = 0;
  float gunAttackDistan = 0;
  std::pair<float, float> minMaxAngleMove{0, 0};
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  std::vector<BotValue> listBotValue;
  std::optional<CalculMoveSpeed> calculMoveSpeed;
  float CountSpeedMoveLeftRight = 0;
  float moveYValue = 0;
  float angleOnAttack = 0;
  bool moveLeft = false, moveRight = false;
  int CountFrameGetAngle = 5;
  float countTimeAttack = 0;
  float countMakeDamage = 0;
  float CountMoveAttackTime = 0;
  bool SpawmRocket = false;
  bool startAtackAffterBanance = false;
  float otherSideBananceAngle = 0;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;

  void SetDestinationPos(DestinationType destinationType, bool isLeft);
  void OnDead(bool byGun);
  void SpawmBot();
  void OnSoliderDie(bool isDead);
  void HideBotOnHeli();
  float GetMoveYValue();
  void SetMoveDir(float MoveXValue);
  void CheckMoveAttack();
  void SetAttack();
  void makeDamage();
  Routine SetBotAttack(bool isLeft);
  Routine SpawnRocket();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool SeatAlive(size_t seat) const;
  void ShowMuzzle(bool shown);
  bool MuzzleShown() const;
  // Banks toward the point 5 ahead of the body, which eases the roll to 0.
  void LevelBank(float speed);
  void FireRocketFrom(size_t point);
  void StopListening(const BotValue& v);
  void DiveStep();
};

class HeliAh6Effect : public AirPlaneEffectBase {
 public:
  Ref<HeliAh6Move> moveScript;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};
