#pragma once
// The riot mech's animation bridge: it looks its animation triggers up by name, fires them for the
// mover and the effect component, and receives the events the mech's clips raise, turning them
// into the mover's steps (walk, turn, jump flight, arrival) and into the mech's rocket attacks and
// the upper-body turn of the phase-3 slide. Its rocket volleys need four launch points; a volley
// skips the rockets of points its template lacks. Main loop only.
#include <string>
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

class Mech_Riot_Controller;

class Mech_Riot_Animation_Controller : public Component {
 public:
  static constexpr int kLaunchPoints = 4;
  static constexpr float kRocketGap = 0.2f;
  static constexpr float kCurveSpeed = 100, kStraightSpeed = 80;
  static constexpr int kBodyLayer = 1, kFireLayer = 2, kLauncherLayer = 3;

  Ref<BotNetwork> botNet;
  Ref<Transform> target;
  Ref<Animator> ator;
  Ref<Mech_Riot_Controller> mechController;
  Ref<GameObject> CuverRocketSource;
  std::vector<Ref<GameObject>> MuzzleRigth;
  std::vector<Ref<Transform>> attackTrans;
  float rotaSpeed = 0.1f;
  int IdleTypeHash = 0, RunTypeHash = 0, StopRunTypeHash = 0, FireIdleTypeHash = 0, ChangePhaseTypeHash = 0,
      JumHighTypeHash = 0, AttackSpringTypeHash = 0, SlideTypeHash = 0, StopSlideTypeHash = 0, JumpLandingTypeHash = 0,
      DeadTypeHash = 0;

  // ---- triggers
  void IdleAnimation() { Fire(IdleTypeHash); }
  void RunAnimaton() { Fire(RunTypeHash); }
  void StopRunAnimation() { Fire(StopRunTypeHash); }
  void FireIdleAnimation() { Fire(FireIdleTypeHash); }
  void ChangePhaseAnimation() { Fire(ChangePhaseTypeHash); }
  void JumHighAnimation() { Fire(JumHighTypeHash); }
  void JumpLandingAnimation() { Fire(JumpLandingTypeHash); }
  void AttackSpringAnimation() { Fire(AttackSpringTypeHash); }
  void SlideAnimation() { Fire(SlideTypeHash); }
  void StopSlideAnimation() { Fire(StopSlideTypeHash); }
  void DeadAnimation() { Fire(DeadTypeHash); }

  // ---- operations of the mech's components
  void ActiveMuzzle(bool active);
  void RotaMissleAnimation();
  // `turn` rounds of straight rockets from the four launch points, 0.2 s apart; the launcher layer
  // goes back to rest 1.2 s after the last.
  Routine P3_AttackRocketOnStop(int turn);
  // Two rounds of curving rockets from the four launch points, 0.2 s apart.
  Routine P3_AttackRocketOnDash();
  void SpawnCurverRocket(const Ref<Transform>& startPos);
  void SpawnRocketBasic(const Ref<Transform>& startPos);
  void CheckAndSetParam(int& hashNumber, const std::string& paramName, const std::string& ErrorText);

  // ---- events of the mech's clips
  void ShotToSky(int turn);
  void FinishShowCase();
  void SetMechMove();
  void RotateToTarget();
  void MoveToWard();
  void AttackMuzzleFlash();
  void IEAttackSpring();
  void AddSlideAction();
  void RemoveSlideAction();
  void SetWeightAllLayer(int value);
  void ResetTrigger(const Str& param);
  void StopAnimator();

  // The upper-body turn of the slide toward the player, one frame of it.
  void SlideAndRotate();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine TakeTarget();
  Routine AttackFire();
  void Fire(int hash) {
    if (ator && hash != 0) ator->SetTrigger(hash);
  }
  void SetLayerWeight(int layer, float weight);
  bool Alive() const { return botNet && !botNet->Dead; }
  // The launch point `i`, or none when the template has fewer.
  Ref<Transform> LaunchPoint(int i) const;
  void ShotStraight(int i);
  void ShotCurve(int i);
  void SpringDone();
  void StopSalvoDone();
};
