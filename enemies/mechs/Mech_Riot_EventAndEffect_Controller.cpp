/*
 * Follows the mech's health and turns it into phases, shields and death. The first health change
 * inside a phase's range enters that phase, and later ones try to raise the adaptive shield. SetUp
 * resets the state and only then do health changes count, since it also adds the listeners. Update
 * drives two chains, one for the shield's cool-down and one for the watch on an incoming rocket.
 * The damage scale is written to the enemy kind's stats, while bodyDamge remembers the value to go
 * back to after a shield.
 */
#include "enemies/mechs/Mech_Riot_EventAndEffect_Controller.h"

#include "battle/enemy/TUtilities.h"
#include "battle/projectile/Grenade.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/mechs/Mech_Riot_Animation_Controller.h"
#include "enemies/mechs/Mech_Riot_Controller.h"

using LauncherKit::SetShown;
using VelmorFW::EventDriven::Bind;

namespace {
// The death blast: an effect only, with the camera left alone.
constexpr float kDeathStrength = 50, kDeathShakeDistance = 20;

void SetTagged(const Ref<Collider>& zone, bool enabled, const char* tag) {
  if (!zone) return;
  zone->SetEnabled(enabled);
  zone->GetGameObject()->SetTag(tag);
}
// Changes the tag alone and leaves the collider as it is, so a spent weak point still takes hits,
// but as body.
void SetTag(const Ref<Collider>& zone, const char* tag) {
  if (zone) zone->GetGameObject()->SetTag(tag);
}
}  // namespace

// OnDead disables both components, so they are switched on again here for a mech that is used once
// more. bodyDamge is reset too, because phase 3 changes it.
void Mech_Riot_EventAndEffect_Controller::OnEnable() {
  if (mechController) mechController->SetEnabled(true);
  if (atorController) atorController->SetEnabled(true);
  bodyDamge = kBodyScale;
  StartCoroutine(SetUp());
}

void Mech_Riot_EventAndEffect_Controller::OnDisable() {
  StopAllCoroutines();
  Subscribe(false);
  TimeAction.Clear();
  BlockBzkAction.Clear();
}

void Mech_Riot_EventAndEffect_Controller::Update() {
  if (!TimeAction.Empty()) TimeAction.Invoke();
  if (!BlockBzkAction.Empty()) BlockBzkAction.Invoke();
}

void Mech_Riot_EventAndEffect_Controller::Subscribe(bool on) {
  // The flag makes repeated calls harmless: a death unsubscribes, and the OnDisable that follows
  // finds nothing left to remove.
  if (!botNet || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&Mech_Riot_EventAndEffect_Controller::OnHealthChanged>(this));
    botNet->SocketO_OnIsTargetOfRocket.AddListener(
        Bind<&Mech_Riot_EventAndEffect_Controller::OnIsTargetOfRocket>(this));
    return;
  }
  botNet->SocketO_HealthChanged.RemoveListener(Bind<&Mech_Riot_EventAndEffect_Controller::OnHealthChanged>(this));
  botNet->SocketO_OnIsTargetOfRocket.RemoveListener(
      Bind<&Mech_Riot_EventAndEffect_Controller::OnIsTargetOfRocket>(this));
}

void Mech_Riot_EventAndEffect_Controller::SetBodyScale(float scale) {
  if (Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr)
    kind->BodyScaleDamage = scale;
}

// Gives 0 without a kind, which OnHealthChanged takes as a reason to skip the phases.
int Mech_Riot_EventAndEffect_Controller::FullHealth() const {
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  return kind ? kind->health : 0;
}

Routine Mech_Riot_EventAndEffect_Controller::SetUp() {
  co_await WaitForSeconds(0.1f);
  Subscribe(true);
  SetBodyScale(bodyDamge);
  if (mechController) mechController->ActiveMuzzle(false);
  SetShown(bodyRoot, true);
  SetShown(deadAnim, false);
  firstAdaptive = true;
  onStartPhase2 = true;
  onStartPhase3 = true;
  countTime = 0;
  timeActiveShield = kPhase2Shield;
  SetShown(P1_weakNess, true);
  for (const Ref<GameObject>& o : {P2_weakNess, P1_fireWeakNess, P2_fireWeakNess, AdaptiveShield, RecoverEffect})
    SetShown(o, false);
  // Phase 1's weak point is the one open to hits; phase 2's opens with its phase.
  SetTagged(P1_weakNessColider, true, "WeakPoint");
  // One collider may serve both phases; disabling it then would close the weak point that was
  // opened just above.
  if (P2_weakNessColider && P2_weakNessColider != P1_weakNessColider) P2_weakNessColider->SetEnabled(false);
  // The death blast's own template is shared by every mech; only a blast of this mech's own is hidden.
  if (deadEffect && deadEffect->GetTransform()->Root() == GetTransform()->Root()) SetShown(deadEffect, false);
}

void Mech_Riot_EventAndEffect_Controller::OnHealthChanged(int health) {
  if (!botNet) return;
  if (botNet->Dead) {
    Subscribe(false);
    OnDead();
    return;
  }
  const int full = FullHealth();
  // Without a full health there are no fractions, so no phases.
  if (full <= 0) return;
  // Both sides are cast to float, as an integer division would give 0 for any health below full:
  // 450 of 1000 has to be 0.45.
  const float f = static_cast<float>(health) / static_cast<float>(full);
  // The lower range is tested first, so a heavy hit that goes straight there starts phase 3
  // without passing through phase 2.
  if (f <= kPhase3AtOrBelow) {
    if (onStartPhase3)
      OnStartPhase3();
    else
      OnAdaptiveShieldSkill();
  } else if (f < kPhase2Below) {
    if (onStartPhase2)
      OnStartPhase2();
    else
      OnAdaptiveShieldSkill();
  }
}

void Mech_Riot_EventAndEffect_Controller::OnStartPhase2() {
  onStartPhase2 = false;
  if (mechController) {
    // Drops whatever the mover was doing, such as a turn that would end in a gun attack, before
    // the phase-change clip starts.
    mechController->MechAction.Clear();
    mechController->ActiveMuzzle(false);
    mechController->SetStopMoveAction();
  }
  if (atorController) atorController->ChangePhaseAnimation();
  if (P2_weakNessColider) P2_weakNessColider->SetEnabled(true);
  SetTag(P1_weakNessColider, "Body");
  SetShown(P1_weakNess, false);
  SetShown(P2_weakNess, true);
  SetShown(P1_fireWeakNess, true);
  StartCoroutine(WaitRunAffterChangePhase(kRunAfterChange));
  // The handle is kept so that phase 3 can cancel the delayed entry, which would otherwise set the
  // mover back to phase 2.
  phase2Entry_ = StartCoroutine(EnterPhase2Later());
}

Routine Mech_Riot_EventAndEffect_Controller::EnterPhase2Later() {
  co_await WaitForSeconds(kPhase2After);
  if (mechController && !botNet->Dead) mechController->currentPhase = PhaseType::Phase2;
}

void Mech_Riot_EventAndEffect_Controller::OnStartPhase3() {
  onStartPhase3 = false;
  // A phase 2 still on its way in (a second hit within its first second) is overtaken.
  StopCoroutine(phase2Entry_);
  // Stored as well as applied, so that a shield ending later restores phase 3's scale and not the
  // earlier one.
  bodyDamge = kPhase3BodyScale;
  if (mechController) mechController->currentPhase = PhaseType::Phase3;
  SetBodyScale(kPhase3BodyScale);
  timeActiveShield = kPhase3Shield;
  if (mechController) mechController->SetStopMoveAction();
  if (atorController) atorController->ChangePhaseAnimation();
  SetTag(P2_weakNessColider, "Body");
  SetShown(P2_weakNess, false);
  SetShown(P2_fireWeakNess, true);
  StartCoroutine(WaitRunAffterChangePhase(kRunAfterChange));
}

// The phase change took away the walk step, so the mech stands until this trigger plays the run,
// whose clip event starts the next walk.
Routine Mech_Riot_EventAndEffect_Controller::WaitRunAffterChangePhase(float time) {
  co_await WaitForSeconds(time);
  if (botNet->Dead) co_return;
  if (atorController) atorController->RunAnimaton();
}

// The first shield needs no cool-down. Later ones need a full cool-down and also a health change
// to set them off, so a mech that isn't hit raises none.
void Mech_Riot_EventAndEffect_Controller::OnAdaptiveShieldSkill() {
  if (firstAdaptive) {
    firstAdaptive = false;
  } else if (countTime >= kShieldCooldown) {
    countTime = 0;
  } else {
    return;
  }
  StartCoroutine(ActiveShield(true));
  TimeAction.Add(Bind<&Mech_Riot_EventAndEffect_Controller::CountTime>(this));
}

// The cool-down runs from the moment the shield goes up, not from when it ends. After the step
// removes itself, countTime keeps its value, and that is what lets the next shield through.
void Mech_Riot_EventAndEffect_Controller::CountTime() {
  countTime += Time::DeltaTime();
  if (countTime >= kShieldCooldown) TimeAction.Remove(Bind<&Mech_Riot_EventAndEffect_Controller::CountTime>(this));
}

Routine Mech_Riot_EventAndEffect_Controller::ActiveShield(bool active) {
  if (!active) {
    SetShown(AdaptiveShield, false);
    co_return;
  }
  SetShown(AdaptiveShield, true);
  // onStartPhase3 turns false when phase 3 begins, so only shields of that phase heal the mech.
  if (!onStartPhase3) StartCoroutine(HealthRegen());
  SetBodyScale(kShieldScale);
  co_await WaitForSeconds(timeActiveShield);
  if (botNet->Dead) co_return;
  // bodyDamge is read after the wait, so a phase 3 that began under the shield gets its own scale.
  SetBodyScale(bodyDamge);
  SetShown(AdaptiveShield, false);
}

Routine Mech_Riot_EventAndEffect_Controller::HealthRegen() {
  SetShown(RecoverEffect, true);
  // Whole-number division: a full health of 2550 gives 25 per step, and one below 100 gives 0.
  const int step = FullHealth() / 100;
  // The first step comes at once and the rest a second apart: a shield time of 5 gives five steps,
  // and so does 4.5, since i = 4 is still below it.
  for (int i = 0; static_cast<float>(i) < timeActiveShield; ++i) {
    // Raised directly: the regeneration sends no health change.
    botNet->Health += step;
    co_await WaitForSeconds(1);
    if (botNet->Dead) co_return;
  }
  SetShown(RecoverEffect, false);
}

// Only the latest rocket is watched, as a new one replaces the one before. If a null arrives, a
// watch still in the chain removes itself on its next run.
void Mech_Riot_EventAndEffect_Controller::OnIsTargetOfRocket(const Ref<Transform>& rocketTrans) {
  rocketTarget = rocketTrans;
  rocketObj = rocketTrans ? rocketTrans->GetGameObject() : Ref<GameObject>();
  if (rocketObj) BlockBzkAction.Add(Bind<&Mech_Riot_EventAndEffect_Controller::BlockBzkPlayer>(this));
}

void Mech_Riot_EventAndEffect_Controller::BlockBzkPlayer() {
  // A pooled rocket that has gone back to its pool counts as gone.
  if (!rocketObj || !rocketObj->ActiveInHierarchy()) {
    BlockBzkAction.Remove(Bind<&Mech_Riot_EventAndEffect_Controller::BlockBzkPlayer>(this));
    return;
  }
  const float d = Vector3::Distance(rocketObj->GetTransform()->Position(), GetTransform()->Position());
  // The watch goes on while the rocket is too far away or the shield is down, so a shield raised
  // during the flight still counts.
  if (d > kReflectWithin || !AdaptiveShield || !AdaptiveShield->ActiveSelf()) return;
  // Removed before the damage is dealt, so one rocket is sent back once and not on every frame it
  // spends in range.
  BlockBzkAction.Remove(Bind<&Mech_Riot_EventAndEffect_Controller::BlockBzkPlayer>(this));
  // The rocket flies on; the shield sends its damage to the player. One without a warhead does nothing.
  Ref<Grenade> warhead = rocketObj->GetComponent<Grenade>();
  if (!warhead) return;
  // The fraction is dropped, so a damage of 75.9 counts as 75. Without a profile the house is
  // given as 0.
  TUtilities::ProcessBulletsHitNonRaycast(TruncToInt32(warhead->damage),
                                          botNet->Profile ? botNet->Profile->CurrentHouseID : 0);
}

void Mech_Riot_EventAndEffect_Controller::OnDead() {
  TUtilities::SpawmExplosion(deadEffect, 0, 0, GetTransform()->Position(), false, TUtilities::ShooterId(botNet), false,
                             kDeathStrength, kDeathShakeDistance, 1);
  // Disabling the bridge runs its OnDisable, which stops rocket volleys in progress; disabling the
  // mover further down empties its step chain in the same way.
  if (atorController) atorController->SetEnabled(false);
  SetShown(deadAnim, true);
  SetShown(bodyRoot, false);
  if (mechController) mechController->SetEnabled(false);
  // Nothing of a dead mech keeps running: its shield, regeneration, cool-down and rocket watches end.
  StopAllCoroutines();
  TimeAction.Clear();
  BlockBzkAction.Clear();
  SetShown(AdaptiveShield, false);
  SetShown(RecoverEffect, false);
}
