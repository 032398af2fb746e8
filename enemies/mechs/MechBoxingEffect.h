#pragma once
// The boxing mech's health bands. At 70 % the front arms that shoot down the player's rockets
// break off (their interceptor stops); the first health change at or below 30 % starts the one
// repair of a life, back to 70 % of the starting health over 3 s with body hits scaled down, and
// brings out a second pair of arms on the back, whose interceptor MechBoxingPreventRocket answers
// rockets except while the vortex shield is up. Main loop only.
#include <string>
#include <vector>

#include "battle/projectile/CounterMeasures.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "engine/anim/Animator.h"

class MechBoxingMove;

class MechBoxingEffect : public AirPlaneEffectBase {
 public:
  static constexpr float kBreakArms = 0.7f, kRepairBand = 0.3f, kRepairTo = 0.7f, kRepairTime = 3;
  static constexpr float kBodyScaleOnRepair = 0.3f, kBodyScaleAfterRepair = 0.7f, kBackArmTime = 0.5f;

  Ref<PreventPlayerRocket> preventPlayerRocket;
  Ref<MechBoxingMove> mechMoveSc;
  Ref<GameObject> recoverEffect;
  Ref<GameObject> backArmParent;
  std::vector<Ref<GameObject>> ArmPreventRocket;
  Ref<GameObject> ArmPreventRocketBreak;
  Ref<Transform> ArmPreventRocketBreakParent;
  int baseHp = 0;
  bool recovered = false;
  bool recoverDone = false;
  bool CreatBackArm = false;

  void CheckHp() override;
  void OnDead(bool deadState) override;
  void InitiBot() override;
  void botDieByGun() override {}
  void botDieByRocket() override {}
  void OnIsTargetOfRocket(const Ref<Transform>&) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BreakFrontArms();
  void StartRepair();
  void ShowBackArms();
  void SetBodyScale(float scale);
  bool rocketListening_ = false;
};

class MechBoxingPreventRocket : public PreventPlayerRocket {
 public:
  Ref<GameObject> VortexShield;
  std::vector<Ref<Animator>> BackArmAtor;

  void OnIsTargetOfRocket(const Ref<Transform>& rocketTrans) override;
  void SetBackArmAnim(const std::string& animString);

 protected:
  Routine SpawmRocket() override;
};
