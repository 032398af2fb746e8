/*
 * Builds the soldiers' state machine in code: parameters first, then states with their clips and
 * events, then the transitions between them. The clips and the soldier's code drive each other: an
 * event at the end of an action asks for the next choice, the code answers by setting a parameter,
 * and a transition turns that into the next state. Parameter, state and event names are plain
 * strings that must match those used by the callers.
 */
#include "enemies/infantry/RiderAnimator.h"

namespace {
AnimationClipRef Clip(const char* name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

// An action clip that asks what comes next when it ends.
AnimationClipRef Action(const char* name, float length) {
  // Not looped, so the closing event comes once for each time the state is played.
  AnimationClipRef c = Clip(name, length, false);
  c->AddEvent(length, "SelectAction");
  return c;
}

// One burst: the flash and shot, the hit, the flash off, then the next choice.
AnimationClipRef Burst(const char* name) {
  // Over the 0.6 s of a burst the flash is lit from 0.05 s to 0.35 s, and the damage falls inside
  // that window, at 0.15 s.
  AnimationClipRef c = Clip(name, RiderAnimator::kBurstLength, false);
  c->AddEvent(0.05f, "SetMuzzle", 1);
  c->AddEvent(0.15f, "MakeDamage");
  c->AddEvent(0.35f, "SetMuzzle", 0);
  c->AddEvent(RiderAnimator::kBurstLength, "SelectAction");
  return c;
}
}  // namespace

std::shared_ptr<AnimatorController> RiderAnimator::Controller(float walkSpeed) {
  auto c = std::make_shared<AnimatorController>("Rider");
  for (const char* f : {"DeadType", "ShootType", "ReloadType", "HitType", "ExplosionType"}) c->AddFloat(f);
  for (const char* b : {"IdleOnVehicle", "DropMH6", "IsDead", "IsMove"}) c->AddBool(b);
  for (const char* t : {"JumpOutVehicle", "Landed", "OnHit", "OnAttack", "ThrowGrenade", "OnReload", "ProneUp",
                        "ProneDown", "CrouchDown"})
    c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  AnimationClipRef idle = Clip("Idle", kIdleLoop, true);
  idle->AddEvent(kIdleLoop, "SelectAction");
  base.AddState("Idle", idle);
  AnimationClipRef walk = Clip("Walk", kIdleLoop, true);
  walk->AddEvent(kIdleLoop, "SelectAction");
  // The speed is baked into the clip, so another walking speed needs another controller.
  walk->SetRootVelocity({0, 0, walkSpeed});
  base.AddState("Walk", walk);
  base.AddState("Bot_OnVehicle_Idle", Clip("Bot_OnVehicle_Idle", 1, true));
  base.AddState("Bot_Attack_OnVehicle", Clip("Bot_Attack_OnVehicle", 1, true));
  base.AddState("Bot_BoatJumpNew", Clip("Bot_BoatJumpNew", 1, false));
  base.AddState("JumpOut", Clip("JumpOut", kJumpOutLength, false));
  base.AddState("Dropping", Clip("Dropping", 1, true));
  base.AddState("Dead", Clip("Dead", 1.5f, false));
  base.AddState("DeadOnLand", Clip("DeadOnLand", 1.5f, false));
  base.AddState("CrouchDown", Action("CrouchDown", kStanceLength));
  base.AddState("CrouchIdle", Clip("CrouchIdle", 1, true));
  base.AddState("ProneDown", Action("ProneDown", kStanceLength));
  base.AddState("ProneIdle", Clip("ProneIdle", 1, true));
  base.AddState("ProneUp", Action("ProneUp", kStanceLength));
  base.AddState("FireStand", Burst("FireStand"));
  base.AddState("FireCrouch", Burst("FireCrouch"));
  base.AddState("FireProne", Burst("FireProne"));
  base.AddState("Reload", Action("Reload", kReloadLength));
  AnimationClipRef throwing = Action("Throw", kThrowLength);
  throwing->AddEvent(0.5f, "SetupMolotov");
  base.AddState("Throw", throwing);
  base.AddState("Hit", Action("Hit", kHitLength));
  base.AddState("HitProne", Action("HitProne", kHitLength));

  // These three start from whatever state is playing, so death and the jump-out need no transition
  // of their own from each state.
  base.AddAnyStateTransition("Dead").If("IsDead");
  base.AddAnyStateTransition("DeadOnLand").If("Landed");
  base.AddAnyStateTransition("JumpOut").If("JumpOutVehicle");
  base.AddTransition("Bot_OnVehicle_Idle", "Dropping").If("DropMH6");
  base.AddTransition("Idle", "Walk").If("IsMove");
  base.AddTransition("Walk", "Idle").IfNot("IsMove");
  // Hits: lying down he stays down.
  for (const char* from : {"ProneIdle", "FireProne"}) base.AddTransition(from, "HitProne").If("OnHit");
  // Reload, Throw and the stance changes have no OnHit transition, so a hit does not cut them
  // short.
  for (const char* from : {"Idle", "Walk", "CrouchIdle", "FireStand", "FireCrouch"})
    base.AddTransition(from, "Hit").If("OnHit");
  base.AddTransition("Idle", "CrouchDown").If("CrouchDown");
  base.AddTransition("Idle", "ProneDown").If("ProneDown");
  // Attacks start from the three idle states and not from Walk: a walking soldier has to pass
  // through Idle first, which takes IsMove being false.
  base.AddTransition("Idle", "FireStand").If("OnAttack");
  base.AddTransition("CrouchIdle", "FireCrouch").If("OnAttack");
  base.AddTransition("ProneIdle", "FireProne").If("OnAttack");
  base.AddTransition("Idle", "Throw").If("ThrowGrenade");
  base.AddTransition("Idle", "Reload").If("OnReload");
  // Reload ends in Idle, so a crouching soldier stands up by reloading. A prone one has no way
  // into Reload and must go through ProneUp first.
  base.AddTransition("CrouchIdle", "Reload").If("OnReload");
  base.AddTransition("ProneIdle", "ProneUp").If("ProneUp");
  // Exit time 1 lets the whole clip play before the stance's own idle state takes over. The
  // crouched and prone bursts return to their stance in the same way.
  base.AddTransition("CrouchDown", "CrouchIdle").ExitTime(1);
  base.AddTransition("FireCrouch", "CrouchIdle").ExitTime(1);
  base.AddTransition("ProneDown", "ProneIdle").ExitTime(1);
  base.AddTransition("FireProne", "ProneIdle").ExitTime(1);
  base.AddTransition("HitProne", "ProneIdle").ExitTime(1);
  for (const char* once : {"JumpOut", "Bot_BoatJumpNew", "ProneUp", "FireStand", "Reload", "Throw", "Hit"})
    base.AddTransition(once, "Idle").ExitTime(1);
  return c;
}
