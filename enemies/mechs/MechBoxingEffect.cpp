/*
 * Health, read as a fraction of the mech's maximum, drives a one-way sequence: CheckHp first
 * breaks the front arms, then starts the single repair, and on a later check still in the low band
 * brings out the back arms. The flags recovered and recoverDone hold the position in that sequence
 * and are reset by OnEnable. InitiBot must record baseHp before a repair starts, since the repair
 * aims at a share of it. MechBoxingPreventRocket runs beside this as a separate interceptor with
 * its own cool-down and number of uses.
 */
#include "enemies/mechs/MechBoxingEffect.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/mechs/MechBoxingMove.h"
#include "engine/tween/Tween.h"
#include "framework/RandomExtensions.h"

using VelmorFW::EventDriven::Bind;

// ---- the health bands -----------------------------------------------------------------------------

void MechBoxingEffect::OnEnable() {
  CreatBackArm = recovered = recoverDone = false;
  baseHp = 0;
  if (backArmParent) {
    backArmParent->GetTransform()->SetLocalScale(Vector3::Zero());
    backArmParent->SetActive(false);
  }
  AirPlaneEffectBase::OnEnable();
  if (recoverEffect) recoverEffect->SetActive(false);
  if (ArmPreventRocketBreak) {
    // The parent is remembered here because BreakFrontArms detaches the piece and OnDead needs
    // somewhere to put it back.
    ArmPreventRocketBreakParent = ArmPreventRocketBreak->GetTransform()->Parent();
    ArmPreventRocketBreak->SetActive(false);
  }
}

void MechBoxingEffect::OnDisable() {
  if (botNet && rocketListening_)
    botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&MechBoxingEffect::OnIsTargetOfRocket>(this));
  rocketListening_ = false;
  AirPlaneEffectBase::OnDisable();
}

void MechBoxingEffect::InitiBot() {
  recovered = false;
  if (preventPlayerRocket) preventPlayerRocket->SetEnabled(true);
  for (const Ref<GameObject>& arm : ArmPreventRocket)
    if (arm) arm->SetActive(true);
  if (botNet) baseHp = botNet->Health;
}

void MechBoxingEffect::CheckHp() {
  // A dead mech's last health change must not start a repair that would raise its health again.
  if (BotDead() || !botNet->Kind() || botNet->Kind()->health <= 0) return;
  // Both sides are cast first: integer division would give 0 for 299 of 1000 instead of 0.299.
  const float h = static_cast<float>(botNet->Health) / static_cast<float>(botNet->Kind()->health);
  // The first arm's active state doubles as the "not broken yet" flag, so the break runs once
  // until InitiBot shows the arms again.
  if (h <= kBreakArms && !ArmPreventRocket.empty() && ArmPreventRocket[0] && ArmPreventRocket[0]->ActiveSelf())
    BreakFrontArms();
  if (h > kRepairBand) return;
  if (!recovered) {
    StartRepair();
  } else if (recoverDone) {
    ShowBackArms();
  }
}

void MechBoxingEffect::BreakFrontArms() {
  // The explosion takes its place from the first arm, and deactivating that arm afterwards is what
  // keeps CheckHp from coming here again.
  TUtilities::SpawmExplosion(explosionObject, 0, 0, ArmPreventRocket[0]->GetTransform()->Position(), false,
                             TUtilities::ShooterId(botNet), false, 50, 20, 1);
  for (const Ref<GameObject>& arm : ArmPreventRocket)
    if (arm) arm->SetActive(false);
  if (preventPlayerRocket) preventPlayerRocket->SetEnabled(false);
  if (ArmPreventRocketBreak) {
    ArmPreventRocketBreak->GetTransform()->SetParent(nullptr);
    ArmPreventRocketBreak->SetActive(true);
  }
}

void MechBoxingEffect::StartRepair() {
  // Set before anything else, so that the health changes published by the repair itself cannot
  // start a second one.
  recovered = true;
  if (recoverEffect) recoverEffect->SetActive(true);
  if (mechMoveSc) mechMoveSc->SetRevover();
  Ref<MechBoxingEffect> self(std::static_pointer_cast<MechBoxingEffect>(shared_from_this()));
  const float to = static_cast<float>(baseHp) * kRepairTo;
  // With a starting health of 1000 and 300 left, the value runs from 300 to 700. Each step
  // overwrites Health, so damage taken between two steps is lost unless it kills, which ends the
  // writes.
  Tween::Value(GetGameObject(), static_cast<float>(botNet->Health), to, kRepairTime, [self](float v) {
    if (!self || self->IsDestroyed() || self->BotDead()) return;
    self->botNet->Health = static_cast<int>(v);
    self->SetBodyScale(kBodyScaleOnRepair);
    self->botNet->SocketO_HealthChanged.Publish(self->botNet->Health);
    // This turns true on the first step, after the publish, and not at the end of the three
    // seconds.
    self->recoverDone = true;
  });
}

void MechBoxingEffect::ShowBackArms() {
  if (backArmParent) {
    backArmParent->SetActive(true);
    Tween::Scale(backArmParent, Vector3::One(), kBackArmTime);
  }
  // ShowBackArms can run on many health changes; the flag keeps the listener from being added
  // twice.
  if (botNet && !rocketListening_) {
    botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&MechBoxingEffect::OnIsTargetOfRocket>(this));
    rocketListening_ = true;
  }
  SetBodyScale(kBodyScaleAfterRepair);
}

void MechBoxingEffect::SetBodyScale(float scale) {
  if (botNet && botNet->Kind()) botNet->Kind()->BodyScaleDamage = scale;
}

void MechBoxingEffect::OnDead(bool deadState) {
  if (!deadState) return;
  // A repair still running would go on writing health, so its tween is ended first. The broken
  // piece then returns to its saved parent, or the next OnEnable would record an empty parent for
  // it.
  Tween::Kill(GetGameObject());
  if (ArmPreventRocketBreak) {
    const Ref<Transform>& piece = ArmPreventRocketBreak->GetTransform();
    piece->SetParent(ArmPreventRocketBreakParent);
    piece->SetLocalPosition(Vector3::Zero());
    piece->SetLocalRotation(Quaternion::Identity());
    ArmPreventRocketBreak->SetActive(false);
  }
  if (botNet && rocketListening_)
    botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&MechBoxingEffect::OnIsTargetOfRocket>(this));
  rocketListening_ = false;
}

// ---- the back arms' interceptor -------------------------------------------------------------------

void MechBoxingPreventRocket::OnIsTargetOfRocket(const Ref<Transform>& rocketTrans) {
  // A rocket is ignored while the cool-down runs or no uses are left. With TimesPrevent at 1, one
  // rocket is answered and the next is not.
  if (countTimeDelay < static_cast<float>(delayTime) || TimesPrevent < 1) return;
  TimesPrevent -= 1;
  SetBackArmAnim("Arm_RocketShow");
  rocketTarget = rocketTrans;
  preventAction.Add(Bind<&RocketCounterBase::CheckInterceptRocket>(this));
}

void MechBoxingPreventRocket::SetBackArmAnim(const std::string& animString) {
  for (const Ref<Animator>& arm : BackArmAtor)
    if (arm) arm->Play(animString);
}

Routine MechBoxingPreventRocket::SpawmRocket() {
  // The shield is tested when the shot is due, not when the rocket was announced, so a shield
  // raised in between still cancels the shot.
  if (VortexShield && VortexShield->ActiveSelf()) {
    // Behind the vortex shield the arms stand down: the use is spent and the cool-down restarts.
    countTimeDelay = 0;
    co_await WaitForSeconds(0.5f);
    SetBackArmAnim("Arm_RocketHiden");
    co_return;
  }
  SetBackArmAnim("Arm_RocketFire");
  co_await PreventPlayerRocket::SpawmRocket();
  co_await WaitForSeconds(0.5f);
  SetBackArmAnim("Arm_RocketHiden");
}
