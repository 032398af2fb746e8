#pragma once
// The shield maniac: he advances behind a riot shield (a bot of its own, held in front of him)
// with an assault rifle. While the shield is whole he walks at half speed with his upper body on
// the player, throws one grenade half-way along each walk and fires a burst at every stop. When
// the shield breaks he halts for 2 s, then walks at full speed facing where he goes, throws no
// more grenades and still fires at every stop. Main loop only.
#include <vector>

#include "enemies/infantry/HumanMoveBase.h"

// The hand-held shield: when its hub dies it shows its broken look, plays the break and is put
// away a second later; its bearer reads isDead.
class TacticalControll : public Component {
 public:
  Ref<Animator> shieldAnimator;
  Ref<BotNetwork> botNetwork;
  Ref<Transform> shieldTactical;
  Ref<Transform> breakTactical;
  bool isDead = false;

 protected:
  void OnEnable() override;
  void Update() override;
};

// Swaps the visible shield and rifle between the hands and the back on animation events.
class ManiacAnimEvent : public Component {
 public:
  Ref<GameObject> trueShield, fakeShield, trueAK, fakeAK;

  void KeepShield() { Swap(fakeShield, trueShield); }
  void GetShield() { Swap(trueShield, fakeShield); }
  void KeepAK47() { Swap(fakeAK, trueAK); }
  void GetAK47() { Swap(trueAK, fakeAK); }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  static void Swap(const Ref<GameObject>& shown, const Ref<GameObject>& hidden);
};

class ManiacMove : public HumanMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<Transform> throwPosition;
  Ref<Transform> muzzle;
  Ref<GameObject> flashMuzzle;
  Ref<Transform> shieldPosition;
  Vector3 shieldPos;
  Vector3 shieldRot;
  bool isAttackGrenade = false;
  bool isCaculateDistance = false;
  int attackTimes = 3;
  float distanceLast = 0;
  bool isBreakShield = false;
  // The kind's carry list as he took it: its first entry names his grenade and his shield.
  std::vector<Ref<CarryAttribute>> carryAttributes;
  Ref<BotSpawnConfig> grenadeConfig;
  Ref<BotSpawnConfig> shieldConfig;
  int frontBackHash = 0, leftRightHash = 0, attackDoneHash = 0, shieldBrokeHash = 0, attackHash = 0, isDeadHash = 0;

  void GetHashAtor() override;
  void OnBotStopMove() override;
  void OnStopMove() override {}
  void OnDead(bool isDead) override;
  // Every hit plays his hit reaction, whatever allowGetHit says.
  void OnGetHit() override { SetAnimTrigger(GetHitHash); }

  void GetConfigShieldAndGranade();
  void GetShield();
  void ResetState();
  void ChangeAnimationRun(Vector3 destination);
  void AttackGrenade();
  // The held shield's component, when a shield is held.
  Ref<TacticalControll> Shield() const;

 protected:
  void OnEnable() override;
  void WhileWalking(Vector3 corner, float distance) override;

 private:
  void CheckShieldBroken();
  Routine ShieldBreakHalt();
  Routine RotateManiac();
  Routine AttackAK();
  void SetAimWeight(float weight);
  Routine WalkOnAfter(float delay, bool shieldWhole);
};
