/*
 * Runs the spider boss's breakable parts and links its animation events, sounds and rocket dodge
 * to the move script. InitiBot derives two health limits, and CheckHp compares the current health
 * with them to set the move script's phaseID and to break parts that are still shown. A part can
 * also break through the health component's OffWeakPoint event; both routes end in
 * OnWeakPointBreak, which decides which weak point opens next. The animation bridge forwards named
 * calls to the move script and plays its clips through one static sound player. A phaseID of 4 is
 * left alone by the health check and blocks dodging.
 */
#include "enemies/mechs/Boss_SpiderEffect.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "config/gen/battle_maps.h"
#include "enemies/mechs/Boss_SpiderMove.h"

using VelmorFW::EventDriven::Bind;

namespace {
void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
// Child `index` of the object's parent.
Ref<GameObject> ParentChild(const Ref<GameObject>& o, int index) {
  if (!o) return {};
  Ref<Transform> parent = o->GetTransform()->Parent();
  if (!parent || parent->ChildCount() <= index) return {};
  return parent->GetChild(index)->GetGameObject();
}
}  // namespace

// ---- the effect

Ref<GameObject> Boss_SpiderEffect::WeakPointObject(int index) const {
  if (index < 0 || index >= static_cast<int>(weakPointColli.size()) || !weakPointColli[index]) return {};
  return weakPointColli[index]->GetGameObject();
}

// Judged by the whole hierarchy, because a break hides the part's parent and leaves the part's own
// active flag set.
bool Boss_SpiderEffect::WeakPointShown(int index) const {
  Ref<GameObject> o = WeakPointObject(index);
  return o && o->ActiveInHierarchy();
}

void Boss_SpiderEffect::InitiBot() {
  if (enemyHealth && !listening_) {
    enemyHealth->OffWeakPoint.AddListener(Bind<&Boss_SpiderEffect::OnWeakPointBreak>(this));
    listening_ = true;
  }
  const int health = botNet ? botNet->Health : 0;
  // Taken from the health at this moment, so this has to run before any damage: 1000 gives limits
  // of 750 and 250, and each of the first four weaknesses gets 250.
  phase2Health = 0.75f * static_cast<float>(health);
  phase3Health = 0.25f * static_cast<float>(health);
  if (const auto stats = botNet ? botNet->Kind() : nullptr; stats && stats->Weaknesses) {
    int n = 0;
    for (const auto& w : *stats->Weaknesses) {
      if (n++ >= 4) break;
      if (w) w->CurrentHealth = static_cast<int32_t>(0.25f * static_cast<float>(health));
    }
  }
  StartCoroutine(TurnGunWPOnOff(false));
  StartCoroutine(TurnBazokaWPOnOff(false));
  isBzkWPActive = false;
  // Undoes the hiding done by OnWeakPointBreak, for a boss that is set up again.
  for (int i = kGunLeft; i <= kTurret; ++i)
    if (Ref<GameObject> o = WeakPointObject(i))
      if (Ref<Transform> parent = o->GetTransform()->Parent()) parent->GetGameObject()->SetActive(true);
}

void Boss_SpiderEffect::OnDisable() {
  AirPlaneEffectBase::OnDisable();
  if (enemyHealth && listening_)
    enemyHealth->OffWeakPoint.RemoveListener(Bind<&Boss_SpiderEffect::OnWeakPointBreak>(this));
  listening_ = false;
}

Routine Boss_SpiderEffect::TurnGunWPOnOff(bool on) {
  co_await WaitForSeconds(0.2f);
  for (int i = kGunLeft; i <= kGunRight; ++i) {
    Ref<GameObject> o = WeakPointObject(i);
    if (!o) continue;
    o->SetTag(on ? "WeakPoint" : "Body");
    Show(ParentChild(o, 1), on);
  }
}

Routine Boss_SpiderEffect::TurnBazokaWPOnOff(bool on) {
  // Set before the wait, so a gun breaking during the 0.2 seconds does not start the opening
  // twice.
  isBzkWPActive = on;
  co_await WaitForSeconds(0.2f);
  Ref<GameObject> o = WeakPointObject(kBazooka);
  if (!o) co_return;
  o->SetTag(on ? "WeakPoint" : "Body");
  Show(ParentChild(o, 0), on);
  o->SetActive(on);
}

void Boss_SpiderEffect::OnWeakPointBreak(const Ref<Transform>& obj) {
  if (!obj) return;
  TUtilities::SpawmExplosion(explosionObject, botNet, obj->Position(), 0, false, false, 1, 0, 0);
  if (Ref<Transform> parent = obj->Parent()) parent->GetGameObject()->SetActive(false);
  if (obj->GetGameObject()->Name() == "boxTurretGun") StartCoroutine(TurnGunWPOnOff(true));
  const Ref<GameObject>& o = obj->GetGameObject();
  // The bazooka opens when the last gun goes. If CheckHp breaks both, the left break still finds
  // the right gun shown and opens nothing; the right break then finds the left one hidden and
  // opens it. A missing gun counts as broken.
  const bool secondGun = (o == WeakPointObject(kGunLeft) && !WeakPointShown(kGunRight)) ||
                         (o == WeakPointObject(kGunRight) && !WeakPointShown(kGunLeft));
  if (secondGun && !isBzkWPActive) StartCoroutine(TurnBazokaWPOnOff(true));
}

// Once broken, a part is no longer shown, so CheckHp can call this repeatedly without a second
// explosion.
void Boss_SpiderEffect::BreakIfShown(int index) {
  if (WeakPointShown(index)) OnWeakPointBreak(WeakPointObject(index)->GetTransform());
}

void Boss_SpiderEffect::CheckHp() {
  if (BotDead() || !moveSc) return;
  const float health = static_cast<float>(botNet->Health);
  // With limits of 750 and 250, health from 750 down to 251 is phase 2, and from 250 down to 1 is
  // phase 3. Above 750, and at 0, nothing changes.
  if (phase3Health < health && health <= phase2Health) {
    if (moveSc->phaseID != 2 && moveSc->phaseID != 4) moveSc->phaseID = 2;
    BreakIfShown(kTurret);
  }
  if (0 < health && health <= phase3Health) {
    if (moveSc->phaseID != 3 && moveSc->phaseID != 4) moveSc->phaseID = 3;
    BreakIfShown(kGunLeft);
    BreakIfShown(kGunRight);
  }
}

void Boss_SpiderEffect::BreakLeftLeg() { BreakLeg(kLeftPiece); }

void Boss_SpiderEffect::BreakRightLeg() { BreakLeg(kRightPiece); }

void Boss_SpiderEffect::BreakLeg(int piece) {
  if (piece >= static_cast<int>(deadSteps.size()) || !deadSteps[piece]) return;
  SetStep(piece, true);
  // The world pose is kept, so the piece stays where the leg broke and no longer follows the boss.
  deadSteps[piece]->GetTransform()->SetParent(nullptr, true);
  StartCoroutine(MountLegPiece(piece));
}

Routine Boss_SpiderEffect::MountLegPiece(int piece) {
  co_await WaitForSeconds(2);
  if (BotDead() || !deadStepParent) co_return;
  Ref<Transform> t = deadSteps[piece]->GetTransform();
  t->SetParent(deadStepParent, false);
  const bool left = piece == kLeftPiece;
  t->SetLocalPosition({left ? -1.36f : 1.36f, 0, 1.36f});
  t->SetLocalRotation(Quaternion::Euler(0, left ? 0.0f : 180.0f, 0));
}

void Boss_SpiderEffect::OnDead(bool deadState) {
  if (!deadState) return;
  SetStep(kWreck, true);
  SetStep(kIntact, false);
  SetStep(kLeftPiece, false);
  SetStep(kRightPiece, false);
  HeliExplosion();
  // Cancels pending weak point switches and leg mounting, which could otherwise still change parts
  // after the wreck is shown.
  StopAllCoroutines();
  if (botNet) botNet->IsDead.RemoveListener(Bind<&AirPlaneEffectBase::OnDead>(this));
}

// ---- the animation bridge

void SpiderAnimController::OnEnable() {
  if (!ator) return;
  struct Param {
    int* hash;
    const char* name;
  };
  const Param params[] = {{&WalkHash, "Walk"},
                          {&StopWalkHash, "StopWalk"},
                          {&JumpStartHash, "JumpStart"},
                          {&BreakLeftHash, "BreakLeft"},
                          {&BreakRightHash, "BreakRight"},
                          {&EvadeHash, "Evade"},
                          {&IdleNormalHash, "IdleNormal"},
                          {&DanceHash, "Dance"}};
  // A parameter the animator lacks leaves its hash field as it was.
  for (const Param& p : params)
    if (ator->HasParameter(p.name)) *p.hash = Animator::StringToHash(p.name);
  if (moveSc) moveSc->ator = ator;
}

void SpiderAnimController::OnJump() {
  if (moveSc) moveSc->OnJump();
}

void SpiderAnimController::AttackPhase() {
  if (moveSc) moveSc->StartPhaseCase();
}

void SpiderAnimController::OnEvadeDone() {
  if (moveSc) moveSc->OnEvadeDone();
  TauntSoundOn();
}

// Cuts off whatever the one-shot source is playing, even when `clip` is empty and nothing follows.
// The left and right move sounds skip this and go straight to PlaySound, so they overlap instead.
void SpiderAnimController::OneShot(const AudioClipRef& clip) {
  Spider_Sound_Controller::StopSound();
  Spider_Sound_Controller::PlaySound(clip, 1);
}

void SpiderAnimController::JumpSoundOn() {
  if (moveSc) OneShot(moveSc->jumpSound);
}

void SpiderAnimController::EvadingSoundOn() {
  if (moveSc) OneShot(moveSc->evadingSound);
}

void SpiderAnimController::BreakLegSoundOn() {
  if (moveSc) OneShot(moveSc->breakLegSound);
}

void SpiderAnimController::TauntSoundOn() {
  if (moveSc) OneShot(moveSc->tauntSound);
}

void SpiderAnimController::LandingSoundOn() {
  if (!moveSc) return;
  OneShot(moveSc->landingSound);
  moveSc->ShakeCamera();
}

void SpiderAnimController::MoveSoundLeftOn() {
  if (moveSc) Spider_Sound_Controller::PlaySound(moveSc->movingSoundL, 1);
}

void SpiderAnimController::MoveSoundRightOn() {
  if (moveSc) Spider_Sound_Controller::PlaySound(moveSc->movingSoundR, 1);
}

void SpiderAnimController::TurnLeftEffectLeg() {
  if (moveSc) Show(moveSc->leftLegEffect, true);
  // This also shakes the camera, through the landing sound; the right leg's event does neither.
  LandingSoundOn();
}

void SpiderAnimController::TurnRightEffectLeg() {
  if (moveSc) Show(moveSc->rightLegEffect, true);
}

void SpiderAnimController::TurnBackEffectLeg() {
  if (!moveSc) return;
  for (const Ref<GameObject>& e : moveSc->backLegEffect) Show(e, true);
}

// Calls arrive by these strings, so a renamed method must keep its old string here. A name the
// table does not handle goes on to Component.
bool SpiderAnimController::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<SpiderAnimController> table{
      {"OnJump", &SpiderAnimController::OnJump},
      {"LandingSoundOn", &SpiderAnimController::LandingSoundOn},
      {"JumpSoundOn", &SpiderAnimController::JumpSoundOn},
      {"AttackPhase", &SpiderAnimController::AttackPhase},
      {"OnEvadeDone", &SpiderAnimController::OnEvadeDone},
      {"EvadingSoundOn", &SpiderAnimController::EvadingSoundOn},
      {"TauntSoundOn", &SpiderAnimController::TauntSoundOn},
      {"BreakLegSoundOn", &SpiderAnimController::BreakLegSoundOn},
      {"MoveSoundLeftOn", &SpiderAnimController::MoveSoundLeftOn},
      {"MoveSoundRightOn", &SpiderAnimController::MoveSoundRightOn},
      {"TurnLeftEffectLeg", &SpiderAnimController::TurnLeftEffectLeg},
      {"TurnRightEffectLeg", &SpiderAnimController::TurnRightEffectLeg},
      {"TurnBackEffectLeg", &SpiderAnimController::TurnBackEffectLeg}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the sound player

void Spider_Sound_Controller::Awake() {
  instance = std::static_pointer_cast<Spider_Sound_Controller>(shared_from_this());
}

void Spider_Sound_Controller::OnDestroy() {
  // Only the current player clears the slot, so destroying an older one does not silence its
  // successor.
  if (instance.Get() == this) instance = {};
}

void Spider_Sound_Controller::PlaySound(const AudioClipRef& sound, float volume) {
  if (instance && instance->audioSource && sound) instance->audioSource->PlayOneShot(sound, volume);
}

void Spider_Sound_Controller::PlayLoopSound(const AudioClipRef& loopSound, float volume) {
  if (!instance || !instance->audioloopSource) return;
  instance->audioloopSource->SetClip(loopSound);
  instance->audioloopSource->SetVolume(volume);
  instance->audioloopSource->Play();
}

void Spider_Sound_Controller::StopSound() {
  if (instance && instance->audioSource) instance->audioSource->Stop();
}

void Spider_Sound_Controller::StopLoopSound() {
  if (instance && instance->audioloopSource) instance->audioloopSource->Stop();
}

// ---- the leg

void SpiderLeftLeg::Start() {
  if (anim) anim->Play();
}

// ---- the rocket evasion

void SpiderEvadeRocket::EvadeAction() {
  // Ready only below zero, so a count of exactly 0 still refuses. A refusal leaves the point and
  // the cooldown untouched.
  if (!moveSc || !(moveSc->evadeCountTime < 0) || moveSc->phaseID == 4) return;
  moveSc->evadeCountTime = evadeCooldown;
  if (legalPoint && playerRocketTrans) {
    const Vector3 rocket = playerRocketTrans->Position();
    legalPoint->SetParent(nullptr, true);
    // Doubles the point's distance from the rocket along the same line: rocket at x = 10 and point
    // at x = 4 gives 10 + (4 - 10) * 2 = -2, twelve away instead of six. The point is detached
    // first so that it does not follow its parent during the dodge.
    newLegalPos = rocket + (legalPoint->Position() - rocket) * 2;
    legalPoint->SetPosition(newLegalPos);
  }
  StartCoroutine(Dodge());
}

Routine SpiderEvadeRocket::Dodge() {
  moveSc->isEvading = true;
  moveSc->OnEvading();
  co_await WaitForSeconds(kDodgeTime);
  if (legalPoint) {
    legalPoint->SetParent(legalParent, false);
    legalPoint->SetLocalPosition({0, 1.2f, 0});
    legalPoint->SetLocalRotation(Quaternion::Identity());
  }
  // Checked again because the move script may be gone after the wait; EvadeAction's check covers
  // only the start.
  if (moveSc) moveSc->isEvading = false;
}
