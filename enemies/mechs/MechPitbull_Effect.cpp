/*
 * Runs the pitbull mech's damage stages, passes named calls on to its mover and plays its sounds.
 * A broken weak point arrives through OffWeakPoint, sets the mover's phaseId and throws off a body
 * piece. Death sets off the Dead trigger through the bridge, and the named calls ChangeAnimBreak
 * and ChangeFinalDeadStep then bring on the wreck and the last blast. InitiBot must run again
 * after a disable, because OnDisable drops the listener and takes the pieces back without hiding
 * them. Sounds go through one static instance, so callers need no reference to the player.
 */
#include "enemies/mechs/MechPitbull_Effect.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/mechs/MechPitbull_Move.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

// ---- the effect

void MechPitbull_Effect::SetBodyTexture(const std::shared_ptr<Texture>& texture) {
  for (const Ref<Renderer>& r : bodyPartRends)
    if (r) r->GetMaterial()->SetMainTexture(texture);
}

// Returns the mech to its unbroken look and refills its weak points. The mover's phase and speed
// are not touched here; the mover's own enable step resets them.
void MechPitbull_Effect::InitiBot() {
  LauncherKit::SetShown(deadStep, false);
  LauncherKit::SetShown(bodyObj, true);
  LauncherKit::SetShown(smokeLeft, false);
  LauncherKit::SetShown(smokeRight, false);
  SetBodyTexture(liveTexture);
  // The launcher is closed 0.2 s later, not within this call, since the routine waits before it
  // changes the tag.
  StartCoroutine(TurnWeakPointOnOff(false));
  // The flag keeps a second InitiBot without a disable in between from subscribing twice, which
  // would handle one break two times.
  if (enemyHealth && !listening_) {
    enemyHealth->OffWeakPoint.AddListener(Bind<&MechPitbull_Effect::OnWeakPointBreak>(this));
    listening_ = true;
  }
  struct Piece {
    const Ref<GameObject>& piece;
    Vector3 at;
  };
  // Reattach changes the parent alone, so the place and turn under it are restored here. The
  // pieces stay hidden until Detach shows them.
  for (const Piece& p : {Piece{bazokaBreak, {0, -1.1f, -0.4f}}, Piece{lazeBreak, {0.5f, 0.5f, 0.1f}}}) {
    if (!p.piece) continue;
    p.piece->GetTransform()->SetLocalPosition(p.at);
    p.piece->GetTransform()->SetLocalRotation(Quaternion::Identity());
    p.piece->SetActive(false);
  }
  // Each weak point takes 30 % of the mech's health to break.
  const auto stats = botNet ? botNet->Kind() : nullptr;
  if (!stats || !stats->Weaknesses) return;
  // Taken from the current Health, so that must already be full here. The fraction is cut off:
  // 1005 health gives 301.
  const int share = static_cast<int>(static_cast<float>(botNet->Health) * kWeakPointShare);
  // The first two entries get the share; a shorter list or an empty entry is passed over.
  for (size_t i = 0; i < 2 && i < stats->Weaknesses->size(); ++i)
    if (const auto& w = (*stats->Weaknesses)[i]) w->CurrentHealth = share;
}

// Opens or closes the launcher as a weak point by its tag and by showing or hiding the collider's
// first child. The collider itself stays enabled either way.
Routine MechPitbull_Effect::TurnWeakPointOnOff(bool on) {
  co_await WaitForSeconds(0.2f);
  if (!rocketColli) co_return;
  rocketColli->GetGameObject()->SetTag(on ? "WeakPoint" : "Body");
  const Ref<Transform>& t = rocketColli->GetTransform();
  if (t->ChildCount() > 0) t->GetChild(0)->GetGameObject()->SetActive(on);
}

// Shows the broken piece and takes it out of the mech's hierarchy, so it no longer follows the
// mech's movement.
void MechPitbull_Effect::Detach(const Ref<GameObject>& piece) {
  if (!piece) return;
  piece->SetActive(true);
  piece->GetTransform()->SetParent(nullptr, true);
}

void MechPitbull_Effect::Reattach(const Ref<GameObject>& piece) {
  if (piece && gunBreakParent) piece->GetTransform()->SetParent(gunBreakParent, true);
}

void MechPitbull_Effect::OnWeakPointBreak(const Ref<Transform>& obj) {
  if (!obj) return;
  // The blast names the mech as its shooter, so it hurts what stands by the weak point, not the mech.
  TUtilities::SpawmExplosion(explosionObject, botNet, obj->Position(), 0, false, false, 1, 0, 1);
  // The stage follows from the object's name alone, not from the current phaseId. The laser branch
  // returns early, so the phase 3 changes below are left to the launcher.
  if (obj->GetGameObject()->Name() == kLaserWeakPoint) {
    if (moveSc) moveSc->phaseId = 2;
    Detach(lazeBreak);
    StartCoroutine(TurnWeakPointOnOff(true));
    return;
  }
  // Walk and animator get the same factor, so the steps keep pace with the faster body. The dodge
  // cooldown drops from the 20 of StartUp to 10.
  if (moveSc) {
    moveSc->phaseId = 3;
    moveSc->bonusMoveSpd = MechPitbull_Move::kPhase3Speed;
    if (moveSc->evadeSc) moveSc->evadeSc->evadeCooldown = 10;
  }
  if (ator) ator->SetSpeed(MechPitbull_Move::kPhase3Speed);
  Detach(bazokaBreak);
}

// Deaths by gun and by rocket land here too. The wreck is not shown yet; it waits for
// ActiveBreakStep.
void MechPitbull_Effect::OnDead(bool deadState) {
  if (!deadState) return;
  if (atorController) atorController->ChangeDeadAnim();
  Mech_SoundController::StopLoopSound();
}

void MechPitbull_Effect::ActiveBreakStep() {
  LauncherKit::SetShown(deadStep, true);
  TUtilities::SpawmExplosion(explosionObject, botNet, GetTransform()->Position(), 0, true, false, 1, 0, 1);
}

// The blast needs gunBreakParent for its place, while the texture changes even without it.
void MechPitbull_Effect::ActiveFinalDeadStep() {
  if (gunBreakParent)
    TUtilities::SpawmExplosion(explosionObject, 0, 100, gunBreakParent->Position(), false,
                               TUtilities::ShooterId(botNet), false, 50, 20, 1);
  SetBodyTexture(deadTexture);
}

// Clearing listening_ together with the listeners lets the next InitiBot subscribe again.
// Thrown-off pieces go back under their parent, so they belong to the mech at its next use.
void MechPitbull_Effect::OnDisable() {
  AirPlaneEffectBase::OnDisable();
  if (enemyHealth) enemyHealth->OffWeakPoint.RemoveAllListener();
  listening_ = false;
  Reattach(bazokaBreak);
  Reattach(lazeBreak);
}

// ---- the animation bridge

void MechAtorController::CheckAndSetParam(int& hashNumber, const std::string& paramName, const std::string&) {
  // A parameter the controller lacks leaves the hash at 0, which Trigger and ChangeMovingAnim take
  // as absent, so that animation is skipped.
  if (VMF_Helper::ContainsParam(ator, paramName)) hashNumber = Animator::StringToHash(paramName);
}

void MechAtorController::GetHashAtor() {
  struct Param {
    int* hash;
    const char* name;
  };
  // Each row ties a hash field to its parameter name, which must match the animator controller's
  // spelling. The mover reads these same fields through member pointers.
  const Param params[] = {{&isMovingHash, "IsMoving"},
                          {&EvadeHash, "Evade"},
                          {&StandHash, "Stand"},
                          {&StandFireHash, "StandFire"},
                          {&Walk_FireRightHash, "Walk_FireRight"},
                          {&Walk_FireLefthash, "Walk_FireLeft"},
                          {&SlideOnStopHash, "SlideOnStop"},
                          {&RunHash, "Run"},
                          {&FireLazeHash, "FireLaze"},
                          {&DeadHash, "Dead"},
                          {&FireBazokaHash, "FireBazoka"},
                          {&WalkLeftHash, "WalkLeft"},
                          {&WalkRightHash, "WalkRight"}};
  for (const Param& p : params) CheckAndSetParam(*p.hash, p.name, std::string(p.name) + " Param Miss !!!");
}

void MechAtorController::OnEnable() { GetHashAtor(); }

// Left alone during a dodge, so the dodge does not lose its IsMoving state.
void MechAtorController::ChangeMovingAnim() {
  if (moveSc && !moveSc->isEvading && ator && isMovingHash != 0) ator->SetBool(isMovingHash, false);
}

void MechAtorController::ChangeEvadeAnim() { Trigger(EvadeHash); }

void MechAtorController::ChangeAnimBreak() {
  if (effectSc) effectSc->ActiveBreakStep();
}

void MechAtorController::ChangeFinalDeadStep() {
  if (effectSc) effectSc->ActiveFinalDeadStep();
}

void MechAtorController::SpawnLaze() {
  if (!moveSc) return;
  moveSc->SpawnLaze();
  Mech_SoundController::PlaySound(moveSc->mechLaze, 1);
}

void MechAtorController::ChangeDeadAnim() { Trigger(DeadHash); }

void MechAtorController::SpawnNormalRocket() {
  if (moveSc) moveSc->SpawnNormalRocket();
}

// Ends the strafing turn: a new destination, the run clip, then the flag that returns
// BotMoveAction to its plain walk. Callers have already tested moveSc. The shot count stays as it
// is until PhaseAttack3 resets it.
void MechAtorController::EndStrafingWalk() {
  moveSc->ContinueMoving();
  Trigger(RunHash);
  moveSc->isPhase3OnThisTurn = false;
}

// Counts first and compares afterwards. With a kShotsOnMove of 4, counts 1 to 3 would trigger the
// next shot and the fourth call would end the walk.
void MechAtorController::RepeatFireOnMove(int hash) {
  if (!moveSc || moveSc->isEvading) return;
  if (++moveSc->numberOfFireTimeOnMove < MechPitbull_Move::kShotsOnMove)
    Trigger(hash);
  else
    EndStrafingWalk();
}

// Picks the side for the strafing shots without counting one. RepeatFireOnMoveLeft and
// RepeatFireOnMoveRight then stay with their own side.
void MechAtorController::ChangeFireAnimOnMove() {
  if (!moveSc || moveSc->phaseId != 3 || moveSc->isEvading) return;
  if (moveSc->numberOfFireTimeOnMove < MechPitbull_Move::kShotsOnMove)
    Trigger(moveSc->IsMoveLeft() ? Walk_FireLefthash : Walk_FireRightHash);
  else
    EndStrafingWalk();
}

void MechAtorController::SmokeOnSlideLeft() {
  if (effectSc) LauncherKit::SetShown(effectSc->smokeLeft, true);
}

// The braking sound belongs to this side alone, so a slide with smoke on both sides plays it once.
// Stopping first cuts off a running step sound.
void MechAtorController::SmokeOnSlideRight() {
  if (effectSc) LauncherKit::SetShown(effectSc->smokeRight, true);
  if (!moveSc) return;
  Mech_SoundController::StopSound();
  Mech_SoundController::PlaySound(moveSc->mechStopMove, 1);
}

void MechAtorController::DisableSupporterPlayer() {
  if (moveSc) StartCoroutine(moveSc->DisableSupporter());
}

void MechAtorController::ResetAnim() {
  if (moveSc) moveSc->ResetAnim();
}

// A mech already standing is left out, since a second stop would queue its turn to the player
// again.
void MechAtorController::StopOnRun() {
  if (moveSc && moveSc->currentAction != MechPitbull_Move::BotAction::Standing) moveSc->OnBotStopMove();
}

void MechAtorController::PlayRunSound() {
  if (moveSc) moveSc->PlayRunSound();
}

void MechAtorController::PlayDodgeSound() {
  if (moveSc) Mech_SoundController::PlaySound(moveSc->mechRollDoge, 1);
}

void MechAtorController::PlayDeadSound() {
  if (!moveSc) return;
  Mech_SoundController::StopSound();
  Mech_SoundController::PlaySound(moveSc->mechDead, 1);
}

// Names are looked up in the table first and go to the base when it has no match. A new clip event
// needs its own row here.
bool MechAtorController::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<MechAtorController> table{
      {"ChangeMovingAnim", &MechAtorController::ChangeMovingAnim},
      {"ChangeEvadeAnim", &MechAtorController::ChangeEvadeAnim},
      {"ChangeAnimBreak", &MechAtorController::ChangeAnimBreak},
      {"ChangeFinalDeadStep", &MechAtorController::ChangeFinalDeadStep},
      {"SpawnLaze", &MechAtorController::SpawnLaze},
      {"ChangeDeadAnim", &MechAtorController::ChangeDeadAnim},
      {"SpawnNormalRocket", &MechAtorController::SpawnNormalRocket},
      {"RepeatFireOnMoveLeft", &MechAtorController::RepeatFireOnMoveLeft},
      {"RepeatFireOnMoveRight", &MechAtorController::RepeatFireOnMoveRight},
      {"ChangeFireAnimOnMove", &MechAtorController::ChangeFireAnimOnMove},
      {"SmokeOnSlideLeft", &MechAtorController::SmokeOnSlideLeft},
      {"SmokeOnSlideRight", &MechAtorController::SmokeOnSlideRight},
      {"DisableSupporterPlayer", &MechAtorController::DisableSupporterPlayer},
      {"ResetAnim", &MechAtorController::ResetAnim},
      {"StopOnRun", &MechAtorController::StopOnRun},
      {"PlayRunSound", &MechAtorController::PlayRunSound},
      {"PlayDodgeSound", &MechAtorController::PlayDodgeSound},
      {"PlayDeadSound", &MechAtorController::PlayDeadSound}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the sound player

void Mech_SoundController::Awake() { instance = std::static_pointer_cast<Mech_SoundController>(shared_from_this()); }

// A later player may have taken the slot in its Awake, so this one clears it just when it still
// holds it.
void Mech_SoundController::OnDestroy() {
  if (instance.Get() == this) instance = {};
}

// Does nothing without an instance, a source or a clip, so callers may pass an unset sound.
void Mech_SoundController::PlaySound(const AudioClipRef& sound, float volume) {
  if (instance && instance->audioSource && sound) instance->audioSource->PlayOneShot(sound, volume);
}

void Mech_SoundController::PlayLoopSound() {
  if (instance && instance->audioloopSource) instance->audioloopSource->Play();
}

void Mech_SoundController::StopSound() {
  if (instance && instance->audioSource) instance->audioSource->Stop();
}

void Mech_SoundController::StopLoopSound() {
  if (instance && instance->audioloopSource) instance->audioloopSource->Stop();
}
