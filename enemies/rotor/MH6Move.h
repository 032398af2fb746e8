#pragma once
// The light helicopter that carries soldiers seated on its landing skids. It flies in, slows to a
// low hover a few units above a ground point near the player, and its soldiers jump off the skids
// while it is still creeping in; it then climbs away and either leaves the battle (a pure
// transport) or circles the player, attacking in one of three ways drawn at the start of each
// pass: a strafing run past the player with one of its door gunners firing, or a hover attack with
// the nose gun or with a pair of rockets. Every seated soldier killed before the drop sends it
// straight to its circuit. It explodes where it is hit, whatever killed it; soldiers still seated
// fall dead from the skids. The door gunners are parts of the helicopter, not bots. Main loop only.
#include <memory>
#include <optional>
#include <vector>

#include "enemies/air/AirParts.h"
#include "enemies/air/AttackHeliMoveBase.h"
#include "enemies/rotor/RopeFastSlide.h"

class MH6Effect;

// A door gunner's figure: its head, hands and gun aim at the player while its side strafes, and at
// its resting point otherwise; it holds its gun with both hands whatever the animation does.
class MH6GunSoilderIK : public HumanIKController {
 public:
  Ref<Transform> curentLootAt;
  Ref<Transform> target;
  Ref<GameObject> muzzle;

  void SetLootAt(bool isPlayer);
  void TurnOnMuzzle(bool isOn);
  void OnAnimatorIK(int layer);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void Update() override;
};

class MH6Move : public AttackHeliMoveBase {
 public:
  using BotValue = RopeBotValue;
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Controller = std::shared_ptr<RuntimeAnimatorController>;

  enum class state : int32_t {
    ToMoveInPos1 = 0,
    ToMoveInPos2 = 1,
    ToStartLandPos = 2,
    ToDropSoldierPos = 3,
    ToWaitDropSoldier = 4,
    ToFlyUpPos = 5,
    ToAffterFlyUp = 6,
    ToAffterAttackPos = 7,
    ToLeftRightFromFrontPos = 8,
    ToLeftRightFromBackPos = 9,
    ToBehindPos = 10,
    ToAttackIdlePos = 11,
    ToAttackMovePos = 12,
    ToStartAttackIdle = 13,
    ToStartAttackMove = 14,
    ToAffterFlyUp2 = 15,
    ToMoveOut1 = 16,
    ToMoveOut2 = 17,
    ToDive = 18,
    ToMoveOutMap = 19,
    OnDead = 20,
  };
  enum class DestinationType : int32_t {
    MoveInPos1 = 0,
    MoveInPos2 = 1,
    StartLandPos = 2,
    DropSoldierPos = 3,
    AffterAttackPos = 4,
    LeftRightPos = 5,
    BehindPos = 6,
    AttackMovePos = 7,
    StartAttackIdlePos = 8,
    FlyUpPos = 9,
    MoveOut1 = 10,
    MoveOut2 = 11,
    AffterFlyUp2 = 12,
    TargetPos = 13,
    DivePos = 14,
    MoveOutMap = 15,
  };

  int groundMask = 1;
  Ref<Transform> muzzleMachineGun;
  Ref<MH6GunSoilderIK> humanGunL, humanGunR;
  Ref<Transform> muzzleRocket1, muzzleRocket2;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> rocketSource;
  CurveValue AddRotaOnLand;
  Ref<MH6Effect> effectSc;
  Controller atorController;
  std::vector<Ref<Transform>> BotStartPos;
  float numberRockerFireOnceTime = 2;
  float RockerFireRate = 0.5f;
  float attackIdleTime = 1;
  float dropSoldierTime = 2;
  Vector2 AttackTypeRate{0.33f, 0.66f};
  Controller mH6Controller;
  Controller mH6ControllerNew;
  float soldierDropSpeed = 15;
  float speedUpOnDrop = 4;
  // The dive of a gun kill, which the effect never starts: its speed over time, and the harmless
  // blast under the helicopter as it begins.
  CurveValue dropSpeed{{{0, 10}, {3, 35}}, true};
  Ref<GameObject> explosionSource;

  state currentState = state::ToMoveInPos1;
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  std::vector<BotValue> listBotValue;
  bool InLeft = false;
  Vector3 DropSoldierPos;
  Vector3 startLandPos;
  std::optional<CalculMoveSpeed> calculMoveSpeed;
  bool isAddAllBotKilled = true;
  bool botJumpOuted = false;
  bool waitDropSoldier = false;
  bool WaitDropSoldierBehind = true;
  float flyUpHight = 0;
  float flyUpValue = 0;
  float currentAttackType = 0;
  bool attacked = false;
  bool SpawmBotOnly = false;
  int delayCheckExplosion = 0;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;

  void SetDestination(DestinationType type, bool isLeft);
  void GetDropSoilderPos(bool isLeft);
  Routine SpawmBot();
  void BotJumpOut();
  Routine JumpOutOldBot(BotValue botValue);
  void CleanListBot() { listBotValue.clear(); }
  void CheckAllBotKilled();
  Routine WaitDropSoldier();
  // The helicopter's death; the effect always reports it as not by gun.
  void OnDead(bool byGun);
  bool IsWaitDropSoilder() const;
  // Every soldier still seated is killed, credited to the player, taken off and hidden.
  void KillBotOnEnemyPos();
  Routine StartAttackIdle();
  Routine StartAttackMove();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HoverOnLand();
  void SpeedKeys(float time, float value) { speedCurve.SetCurveKeys({{0, tempMoveSpeed}, {time, value}}, true); }
  void ReadSpeed() { tempMoveSpeed = speedCurve.GetCurveValue(); }
  // The circuit's motion: speed from the curve, a pitch with the curve's end speed, bank, forward, turn.
  void Cruise(float pitchMultiplier);
  void Travel();
  void ChooseAttack(bool right);
  void HideFlashes();
  void ShowFlash(const Ref<Transform>& flash, bool shown);
  void SeatSoldier(BotValue& v);
  Routine StopForDrop();
  Routine EndDropAfterJump(BotValue v);
  void KillSoldierOnDeath(BotValue& v);
  void DiveStep();
  const Ref<MH6GunSoilderIK>& SideGunner() const { return InLeft ? humanGunL : humanGunR; }
};

// The light helicopter's death: it explodes where it is hit, by gunfire or by rocket alike.
class MH6Effect : public AirPlaneEffectBase {
 public:
  Ref<MH6Move> moveScript;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};
