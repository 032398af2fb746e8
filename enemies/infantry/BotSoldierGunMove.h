#pragma once
// The rifleman of the root-motion base. He walks to a destination of his house, turns to the
// player, picks a stance at random (standing, crouching or lying down) and fires bursts until his
// magazine is empty; standing, he may throw a fire bottle instead when the player is within reach
// and the throw is off cooldown. After reloading he walks on. His clips drive the cycle:
// SelectAction at the end of each action clip chooses what comes next, SetMuzzle and MakeDamage
// come from the bursts, SetupMolotov from the throw. Main loop only.
#include "battle/player/ReloadAnimatorEvent_Plus.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"

class BotSoldierGunMove : public HumanMoveBase_Plus {
 public:
  Ref<GameObject> molotovSource;
  Ref<Transform> molotovPos;
  Ref<ReloadAnimatorEvent_Plus> reloadAnimEvent;
  bool Reloaded = false;
  int currentBullet = 5;
  float crouchRate = 0.3f;
  float proneRate = 0.3f;
  float countTimeMolotov = 0;
  int HitTypeHash = 0, ShootTypeHash = 0, OnHitHash = 0, OnAttackHash = 0, ThrowGrenadeHash = 0, IsMoveHash = 0,
      OnReloadHash = 0, ReloadTypeHash = 0, ProneUpHash = 0, ProneDownHash = 0, CrouchDownHash = 0,
      ExplosionTypeHash = 0;

  void InitBot() override;
  void OnHit1() override { OnHit(); }
  void OnHit2() override { OnHit(); }
  void OnBotStoped() override;
  void SelectAction() override;
  void OnDead(bool isDead) override;

  void GetHashAtor();
  void SetMuzzle(int isOn);
  void SetShootStyle();
  void SetStateForAttack();
  void OnAttacking();
  bool CheckThrowGrenadeCondition();
  void SetupMolotov();
  void ThrowMolotov();
  void CalculatorDeadStyle();
  void SetDeadType(int type);
  void RotaBodyToTaget();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void OnHit();
  // A fresh magazine: 1 up to (not including) the statistics' attack duration over rate.
  int MagazineRoll();
  Routine OnReload();
};
