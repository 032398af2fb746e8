/*
 * Builds the soldiers' animation state machine in code: parameters, full-body states, the
 * transitions between them, then an upper-body layer for aiming and swapping weapons. Movers drive
 * it by writing parameters or playing states by name, and clip events report back when a rocket
 * leaves or a weapon changes hands. Two controllers come from the same builder and differ only in
 * the pose held before the first launch. Each is built on first request and then shared, so a
 * change made to one reaches the soldiers that play it.
 */
#include "battle/enemy/SoldierAnimator.h"

#include <string>

namespace {
using P = AnimatorControllerParameterType;

AnimationClipRef Clip(const char* name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

// launchWindup is in seconds; 0 leaves the aiming state out and lets the launch trigger start the
// first rocket directly.
std::shared_ptr<AnimatorController> Build(float launchWindup) {
  auto c = std::make_shared<AnimatorController>("Soldier");
  // Parameters are found by these exact strings, odd spellings included, so a rename must be made
  // together with the code that writes them.
  for (const char* f :
       {"DeadType", "ExplosionDead", "LandType", "CarType", "DeadStyle", "WalkAngle", "FrontBack", "LeftRight",
        "RandomIdle", "State", "LanchRocket2Speed", "LanchRocket3Speed", "MoveValue", "BanditAttackType"})
    c->AddFloat(f);
  for (const char* b : {"IsMoving", "IsRunning", "IsCrouching", "IsProneing", "IsDead", "ShieldBroke", "Crouch"})
    c->AddBool(b);
  for (const char* t : {"JumpOutBoat", "Landed", "Dead", "GetHit", "ParachuteLand", "IsHit1", "IsHit2", "IsHit3",
                        "StartReload", "ThrowGrenade", "Fire", "AttackAK", "AttackDone", "Attack", "Reload",
                        "StartLanchRocket", "BanditStartFire", "BanditEndFire", "ChangeToRocket"})
    c->AddTrigger(t);
  c->AddInt("NumberOfRocket");
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Idle", Clip("Idle", 1, true));
  base.AddState("Walk", Clip("Walk", 1, true));
  base.AddState("Crouch", Clip("Crouch", 1, true));
  base.AddState("Prone", Clip("Prone", 1, true));
  base.AddState("Hit", Clip("Hit", 0.6f, false));
  base.AddState("TPP_Bot_Rifle_Stand_Reload", Clip("Reload", SoldierAnimator::kReloadLength, false));
  base.AddState("Throw", Clip("Throw", 1.2f, false));
  // No transition leads into these looping poses: they are played by name and hold until an
  // any-state transition or another play by name ends them.
  for (const char* seat : {"BoadIdle", "IdleOnMH6", "ParachuteIdle", "HanggliderIdle", "JeepIdle", "ATVIdle",
                           "KibblebusIdle", "SoilderStartRope"})
    base.AddState(seat, Clip(seat, 1, true));
  base.AddState("BoadJump", Clip("BoadJump", SoldierAnimator::kJumpOutLength, false));
  base.AddState("StartOnCar", Clip("StartOnCar", 1.7f, false));
  base.AddState("JumpOut", Clip("JumpOut", SoldierAnimator::kJumpOutLength, false));
  base.AddState("Land", Clip("Land", SoldierAnimator::kJumpOutLength, false));
  base.AddState("Dead", Clip("Dead", 1.5f, false));
  // A rocket salvo: one launch state (and one "LaunchRocket" event) per rocket of
  // "NumberOfRocket", then "LaunchDone".
  for (int k = 1; k <= SoldierAnimator::kMaxSalvo; ++k) {
    // The event sits halfway through the 0.3 s clip. Blending aside, three rockets leave at 0.15,
    // 0.45 and 0.75 s, and "LaunchDone" follows at 1.05 s.
    AnimationClipRef launch = Clip("LaunchRocket", SoldierAnimator::kLaunchLength, false);
    launch->AddEvent(SoldierAnimator::kLaunchLength / 2, "LaunchRocket");
    base.AddState("LaunchRocket" + std::to_string(k), launch);
  }
  AnimationClipRef done = Clip("LaunchEnd", SoldierAnimator::kLaunchLength, false);
  done->AddEvent(SoldierAnimator::kLaunchLength / 2, "LaunchDone");
  base.AddState("LaunchEnd", done);

  // Death can come from the bool or the trigger. "Dead" is not among the states sent back to
  // "Idle" below, so the body stays down when its clip ends.
  base.AddAnyStateTransition("Dead").If("IsDead");
  base.AddAnyStateTransition("Dead").If("Dead");
  base.AddAnyStateTransition("JumpOut").If("JumpOutBoat");
  base.AddAnyStateTransition("Land").If("ParachuteLand");
  base.AddAnyStateTransition("Land").If("Landed");
  // Only standing and walking soldiers flinch; the crouched, prone and seated states have no
  // transition to "Hit".
  for (const char* hit : {"IsHit1", "IsHit2", "IsHit3", "GetHit"}) base.AddTransition("Idle", "Hit").If(hit);
  for (const char* hit : {"IsHit1", "IsHit2", "IsHit3", "GetHit"}) base.AddTransition("Walk", "Hit").If(hit);
  base.AddTransition("Idle", "TPP_Bot_Rifle_Stand_Reload").If("StartReload");
  base.AddTransition("Idle", "Throw").If("ThrowGrenade");
  // Walk, Crouch and Prone each connect only to Idle, so a walking soldier who is told to crouch
  // passes through Idle once "IsMoving" is cleared.
  base.AddTransition("Idle", "Walk").If("IsMoving");
  base.AddTransition("Walk", "Idle").IfNot("IsMoving");
  base.AddTransition("Idle", "Crouch").If("IsCrouching");
  base.AddTransition("Crouch", "Idle").IfNot("IsCrouching");
  base.AddTransition("Idle", "Prone").If("IsProneing");
  base.AddTransition("Prone", "Idle").IfNot("IsProneing");
  // Exit time 1 is the end of the clip, so with a 1.5 s wind-up the first rocket leaves at about
  // 1.65 s.
  if (launchWindup > 0) {
    base.AddState("LaunchAim", Clip("LaunchAim", launchWindup, false));
    base.AddAnyStateTransition("LaunchAim").If("StartLanchRocket");
    base.AddTransition("LaunchAim", "LaunchRocket1").ExitTime(1);
  } else {
    base.AddAnyStateTransition("LaunchRocket1").If("StartLanchRocket");
  }
  // The step to the next rocket is added before the unconditional way out, as both are due at the
  // same moment and the earlier one has to win. With "NumberOfRocket" 3, states 1 and 2 go on (3 >
  // 1, 3 > 2) and state 3 ends the salvo. A count of 0 still launches one, and a count above 8
  // stops at 8.
  for (int k = 1; k <= SoldierAnimator::kMaxSalvo; ++k) {
    const std::string from = "LaunchRocket" + std::to_string(k);
    if (k < SoldierAnimator::kMaxSalvo)
      base.AddTransition(from, "LaunchRocket" + std::to_string(k + 1))
          .ExitTime(1)
          .Greater("NumberOfRocket", static_cast<float>(k));
    base.AddTransition(from, "LaunchEnd").ExitTime(1);
  }
  for (const char* once :
       {"LaunchEnd", "Hit", "TPP_Bot_Rifle_Stand_Reload", "Throw", "JumpOut", "Land", "StartOnCar", "BoadJump"})
    base.AddTransition(once, "Idle").ExitTime(1);
  // The upper body's aiming pose, weighted in by the movers that aim while walking.
  AnimatorControllerLayer& aim = c->AddLayer("Aim", 0);
  aim.AddState("Aim", Clip("Aim", 1, true));
  // A weapon swap: both weapons pass through the left hand, the rifle to the back and the bazooka
  // to the right hand (and back again when the clip plays in reverse).
  AnimationClipRef swap = Clip("SwapWeapon", SoldierAnimator::kSwapLength, false);
  // Event times are seconds within the 2.4 s clip; shortening kSwapLength below 1.9 would leave
  // the last hand-over outside it.
  swap->AddEvent(0.4f, "ChangeGunToLeftHand");
  swap->AddEvent(0.9f, "ChangeGunToSpine");
  swap->AddEvent(1.4f, "ChangeBazokaToLeftHand");
  swap->AddEvent(1.9f, "ChangeBazokaToRightHand");
  aim.AddState("SwapWeapon", swap);
  aim.AddTransition("Aim", "SwapWeapon").If("ChangeToRocket");
  aim.AddTransition("SwapWeapon", "Aim").ExitTime(1);
  return c;
}
}  // namespace

std::shared_ptr<AnimatorController> SoldierAnimator::Controller() {
  static const std::shared_ptr<AnimatorController> controller = Build(0);
  return controller;
}

std::shared_ptr<AnimatorController> SoldierAnimator::AimingLauncherController() {
  static const std::shared_ptr<AnimatorController> controller = Build(kLaunchWindup);
  return controller;
}

// The child takes the root's layer, since a new object does not inherit its parent's. The root
// must exist, and each call adds another "Model".
Ref<Animator> SoldierAnimator::AddTo(const Ref<GameObject>& root) {
  Ref<GameObject> model = GameObject::Create("Model", root->GetTransform());
  model->SetLayer(root->Layer());
  return model->AddComponent<Animator>(Controller());
}
