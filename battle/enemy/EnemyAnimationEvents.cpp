/*
 * Turns named animation clip events into shots, effect switches and weapon turns. CallOperation
 * looks the name up in a table of its class and hands unknown names to Component. Both gun classes
 * share a base that listens to the hub's death while enabled; its death coroutine reaches either
 * gun setup through SetSounds and HideMuzzles. Speed, delay and bomb ability come from the enemy's
 * kind, read through the hub's state. The reload class returns its props to rest on enable and
 * disable, and the flame class keeps the chosen effect in temp for its later calls.
 */
#include "battle/enemy/EnemyAnimationEvents.h"

#include "battle/enemy/EnemyAttachments.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/FlameThrow.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/BulletCamera.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Gives null when the hub, its state or the kind is missing, so callers need just one check.
Ref<Korvane::ConfigData::Models::EnemyStats> KindOf(const Ref<BotNetwork>& bot) {
  return bot && bot->state ? bot->state->enemyStats : nullptr;
}
void Show(const Ref<GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
int RandomBelow(int n) { return BattleRandom::Source().Range(0, n); }
}  // namespace

// ---- shared by the single and the double gun

bool EnemyFireEventsBase::MoveSpeed(float& out) const {
  // On false, out is left untouched, so the animator speed must be set only after a true result.
  auto kind = KindOf(bot);
  if (!kind) return false;
  out = kind->moveSpeed;
  return true;
}

void EnemyFireEventsBase::OnEnable() {
  // The flag keeps the listener from being added twice and lets OnDisable remove only what was
  // really added.
  if (bot && !linked_) {
    bot->IsDead.AddListener(Bind<&EnemyFireEventsBase::SetIsDead>(this));
    linked_ = true;
  }
}

void EnemyFireEventsBase::OnDisable() {
  if (linked_ && bot) bot->IsDead.RemoveListener(Bind<&EnemyFireEventsBase::SetIsDead>(this));
  linked_ = false;
}

void EnemyFireEventsBase::StartIdleEvent() {
  auto kind = KindOf(bot);
  // Without a kind or turret attribute the delay is 0 and the fire trigger is still set.
  StartCoroutine(Idle(kind && kind->TurretAttribute ? kind->TurretAttribute->DelayTime : 0));
}

Routine EnemyFireEventsBase::Idle(float delay) {
  co_await WaitForSeconds(delay);
  if (moveAnimator) moveAnimator->SetTrigger(IsFire);
}

void EnemyFireEventsBase::SetIsDead(bool v) { StartCoroutine(Death(v)); }

Routine EnemyFireEventsBase::Death(bool v) {
  // Sounds change before the first wait, so they stop even while the bullet camera holds up the
  // rest. A false value takes the same path and switches sounds and animator back on, but muzzle
  // flashes stay as they are.
  SetSounds(!v);
  // The shot the bullet camera follows plays out before the enemy stops.
  while (BulletCameraOn()) co_await WaitForNextFrame();
  if (moveAnimator) moveAnimator->SetEnabled(!v);
  if (flyAnimator) flyAnimator->SetBool(IsDead, v);
  if (v) HideMuzzles();
}

// ---- one gun

void EnemyFireAnimationEvent::Start() {
  if (moveAnimator) {
    // The entrance drawn by EnemyHandleGoInAnimation in its Awake wins over a draw made here, so
    // its GoIn stays the one in use. Without that component, a MaxAnimation of 0 leaves the
    // animator's parameter alone.
    if (enemyHandleGoInAnimation)
      moveAnimator->SetFloat(GoIn, static_cast<float>(enemyHandleGoInAnimation->GoIn));
    else if (MaxAnimation != 0)
      moveAnimator->SetFloat(GoIn, static_cast<float>(RandomBelow(MaxAnimation)));
  }
  // An enemy that can drop bombs keeps its bomb in sight.
  if (!CanBomb()) Show(BomOjbect, false);
}

void EnemyFireAnimationEvent::OnEnable() {
  // This override hides the base version, so without this call the death listener would not be
  // registered.
  EnemyFireEventsBase::OnEnable();
  if (float speed = 0; moveAnimator && MoveSpeed(speed)) moveAnimator->SetSpeed(speed);
}

bool EnemyFireAnimationEvent::CanBomb() const {
  // A true result also proves that bot is set, because KindOf gives null without it; Aim_BombEvent
  // relies on this when it uses bot unchecked.
  auto kind = KindOf(bot);
  return Muzzle_EnemyShooter && kind && kind->AmmoAttribute;
}

void EnemyFireAnimationEvent::SetSounds(bool on) {
  if (audioSource) audioSource->SetEnabled(on);
  if (fireAudioSource) fireAudioSource->SetEnabled(on);
}

void EnemyFireAnimationEvent::EnableBholeEvent() {
  Show(Bhole, true);
  ActiveMuzzle(true);
}

void EnemyFireAnimationEvent::DisableBholeEvent() {
  Show(Bhole, false);
  ActiveMuzzle(false);
}

void EnemyFireAnimationEvent::ActiveMuzzle(bool isActive) { Show(MuzzleFlash, isActive); }

void EnemyFireAnimationEvent::FireEvent() {
  if (!bot) return;
  if (IsFireABullet)
    bot->FireBulletEvent();
  else
    bot->FireBzkEvent();
}

void EnemyFireAnimationEvent::Aim_BombEvent() {
  if (!CanBomb()) return;
  Show(BomOjbect, false);
  // The wait runs beside the shot: the carried bomb is hidden now, the hub fires right away, and
  // BombBack shows the bomb again 5 s later.
  StartCoroutine(BombBack());
  bot->FireBombEvent(Muzzle_EnemyShooter);
}

Routine EnemyFireAnimationEvent::BombBack() {
  co_await WaitForSeconds(kBombBackSeconds);
  Show(BomOjbect, true);
}

bool EnemyFireAnimationEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  // The table is built on the first call and shared by all instances. The strings are what the
  // clips send, so renaming a method must leave its string unchanged.
  static const OperationTable<EnemyFireAnimationEvent> table{
      {"EnableBholeEvent", &EnemyFireAnimationEvent::EnableBholeEvent},
      {"DisableBholeEvent", &EnemyFireAnimationEvent::DisableBholeEvent},
      {"StartIdleEvent", &EnemyFireAnimationEvent::StartIdleEvent},
      {"FireEvent", &EnemyFireAnimationEvent::FireEvent},
      {"Aim_BombEvent", &EnemyFireAnimationEvent::Aim_BombEvent}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- two guns

void EnemyDoubleFireAnimationEvent::Awake() {
  if (!moveAnimator) return;
  moveAnimator->SetFloat(GoIn, static_cast<float>(RandomBelow(3)));
  moveAnimator->SetFloat(Loop, static_cast<float>(RandomBelow(2)));
  if (float speed = 0; MoveSpeed(speed)) moveAnimator->SetSpeed(speed);
}

bool EnemyDoubleFireAnimationEvent::GunActive(int index) const {
  // The sign is tested before the cast, since a negative index would become a huge size_t. A slot
  // that is out of range, empty or switched off counts as a lost gun.
  return index >= 0 && index < static_cast<int>(Guns.size()) && Guns[static_cast<size_t>(index)] &&
         Guns[static_cast<size_t>(index)]->ActiveSelf();
}

void EnemyDoubleFireAnimationEvent::SetSounds(bool on) {
  if (audioSource) audioSource->SetEnabled(on);
  for (const Ref<AudioSource>& s : fireAudioSource)
    if (s) s->SetEnabled(on);
}

void EnemyDoubleFireAnimationEvent::HideMuzzles() {
  for (const Ref<GameObject>& flash : MuzzleFlashs) Show(flash, false);
}

void EnemyDoubleFireAnimationEvent::EnableBholeEvent(int index) {
  if (GunActive(index) && static_cast<size_t>(index) < Bholes.size()) Show(Bholes[static_cast<size_t>(index)], true);
}

void EnemyDoubleFireAnimationEvent::DisableBholeEvent(int index) {
  // Unlike enabling, this does not ask whether the gun is still active, so the hole of a gun lost
  // in mid-burst can still be hidden.
  if (index >= 0 && static_cast<size_t>(index) < Bholes.size()) Show(Bholes[static_cast<size_t>(index)], false);
}

void EnemyDoubleFireAnimationEvent::FireEvent() {
  // One clip event starts one shot sequence however many guns are left; it is skipped once both
  // are gone.
  if (bot && (GunActive(gun1) || GunActive(gun2))) bot->FireBulletEvent();
}

void EnemyDoubleFireAnimationEvent::ShowHolder(int index, bool on) {
  if (index < 0 || static_cast<size_t>(index) >= MuzzleFlashs.size() || !MuzzleFlashs[static_cast<size_t>(index)])
    return;
  // The parent is switched rather than the flash, so the flash keeps its own on or off state for
  // the Bhole and death code.
  if (Ref<Transform> holder = MuzzleFlashs[static_cast<size_t>(index)]->GetTransform()->Parent())
    holder->GetGameObject()->SetActive(on);
}

void EnemyDoubleFireAnimationEvent::RandomLoopEvent() {
  // With gun1 off and gun2 on, the loop index becomes 1, holder 0 is hidden and the animator's
  // Loop gets 1.0. With both guns on, or both off, the index is drawn at random, and the holders
  // are shown or hidden together.
  const bool first = GunActive(gun1), second = GunActive(gun2);
  if (first && second) {
    currentLoopIndex = RandomBelow(2);
    ShowHolder(gun1, true);
    ShowHolder(gun2, true);
  } else if (second) {
    currentLoopIndex = gun2;
    ShowHolder(gun1, false);
  } else if (first) {
    currentLoopIndex = gun1;
    ShowHolder(gun2, false);
  } else {
    currentLoopIndex = RandomBelow(2);
    ShowHolder(gun1, false);
    ShowHolder(gun2, false);
  }
  if (moveAnimator) moveAnimator->SetFloat(Loop, static_cast<float>(currentLoopIndex));
}

bool EnemyDoubleFireAnimationEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyDoubleFireAnimationEvent> table{
      {"EnableBholeEvent", &EnemyDoubleFireAnimationEvent::EnableBholeEvent},
      {"DisableBholeEvent", &EnemyDoubleFireAnimationEvent::DisableBholeEvent},
      {"StartIdleEvent", &EnemyDoubleFireAnimationEvent::StartIdleEvent},
      {"FireEvent", &EnemyDoubleFireAnimationEvent::FireEvent},
      {"RandomLoopEvent", &EnemyDoubleFireAnimationEvent::RandomLoopEvent}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- reload

void ReloadAnimatorEvents::Set(const Ref<GameObject>& obj, int isOn) { Show(obj, isOn == 1); }

void ReloadAnimatorEvents::ResetValue() {
  Show(BulletCabinOnGun, true);
  Show(BulletCabinOnHand, false);
  Show(BulletCabinOnStandAnim, false);
  Show(BulletCabinOnSitAnim, false);
  Show(WarheadOnHand, false);
  Show(WarheadOnWeapon, true);
}

void ReloadAnimatorEvents::OnEnable() {
  // Resetting here and in OnDisable means a reload cut off halfway does not leave a magazine or
  // warhead in the hand.
  ResetValue();
  if (weaponRota) weaponRota->SetLocalEulerAngles(weaponLocalRotation);
  if (!eShooter) eShooter = GetComponentInParent<EnemyShooter>(true);
}

void ReloadAnimatorEvents::OnDisable() {
  ResetValue();
  // A turn still running is ended here; the next OnEnable puts the rest angle back.
  if (weaponRota) Tween::Kill(weaponRota->GetGameObject());
}

void ReloadAnimatorEvents::ResetBullet() {
  if (eShooter) eShooter->ResetBullet();
}

// An unassigned warhead counts as not being on the weapon.
bool ReloadAnimatorEvents::CheckWarHeadOnWeapon() const { return WarheadOnWeapon && WarheadOnWeapon->ActiveSelf(); }

Routine ReloadAnimatorEvents::TurnWeapon(float z) {
  if (!weaponRota) co_return;
  Tween::RotateLocalZ(weaponRota->GetGameObject(), z, kTurnSeconds);
  // The hold is counted from the start of the turn: 0.5 s turning, 0.3 s still, then 0.4 s back,
  // 1.2 s in all.
  co_await WaitForSeconds(kHoldSeconds);
  Tween::RotateLocal(weaponRota->GetGameObject(), weaponLocalRotation, kBackSeconds);
}

bool ReloadAnimatorEvents::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<ReloadAnimatorEvents> table{
      {"ResetValue", &ReloadAnimatorEvents::ResetValue},
      {"SetCabinOnGun", &ReloadAnimatorEvents::SetCabinOnGun},
      {"SetCabinOnHand", &ReloadAnimatorEvents::SetCabinOnHand},
      {"SetCabinOnStandAnim", &ReloadAnimatorEvents::SetCabinOnStandAnim},
      {"SetCabinOnSitAnim", &ReloadAnimatorEvents::SetCabinOnSitAnim},
      {"SetRocketOnWeapon", &ReloadAnimatorEvents::SetRocketOnWeapon},
      {"SetRocketOnHand", &ReloadAnimatorEvents::SetRocketOnHand},
      {"ResetBullet", &ReloadAnimatorEvents::ResetBullet},
      {"StandRotaWeapon", &ReloadAnimatorEvents::StandRotaWeapon},
      {"SitRotaWeapon", &ReloadAnimatorEvents::SitRotaWeapon}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- flame

void EnemyFlame::ActiveFlameByBotType(int botType) {
  // Kinds 24 and 28 throw an arcing flame, 25 a flow, 26 a sweep; other kinds none.
  temp = nullptr;
  if (botType == 24 || botType == 28)
    temp = flamethrowerCurve;
  else if (botType == 25)
    temp = FlameFlow;
  else if (botType == 26)
    temp = flameSweep;
  // The choice must be made before this loop, which switches on the match and switches off the
  // others. With temp null, every assigned effect goes off.
  for (const Ref<FlameThrow>& effect : {flamethrowerCurve, FlameFlow, flameSweep})
    if (effect) effect->GetGameObject()->SetActive(effect == temp);
}

void EnemyFlame::StopFire() {
  // temp stays set after the stop, so GetLifeTime keeps answering for the same effect.
  if (temp) temp->StopFire();
}

float EnemyFlame::GetLifeTime() const { return temp ? temp->GetLifeTime() : kNoFlameLifeTime; }
