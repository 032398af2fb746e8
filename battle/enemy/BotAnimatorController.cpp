/*
 * Turns a bot's movement, attack state and messages into animator flags, triggers and controller
 * swaps. Awake caches the components and parameter hashes, Start subscribes to the bot's messages,
 * and Update samples position and attack state to choose between moving, standing, crouching and
 * prone. Reactions go through one replaceable coroutine that holds the agent still, while
 * IsOtherAction keeps Update and hit reactions out as long as a borrowed controller is installed.
 * A separate chain of timed checks, restarted at each enabling, removes a bot that has ended up
 * off the mesh.
 */
#include "battle/enemy/BotAnimatorController.h"

#include <cmath>

#include "battle/flow/BotNetwork.h"
#include "battle/flow/StanceRandom.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
// These values index the pose lists of BotPlayerAnimation and are also written to the animator as
// the death style, so renumbering them changes both.
constexpr int kStand = 0, kCrouch = 1, kProne = 2;

template <class T>
bool Entry(const std::vector<T>& list, int index, T& out) {
  // A negative or too large index leaves `out` untouched, so callers must test the result before
  // using it.
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  out = list[static_cast<size_t>(index)];
  return true;
}
}  // namespace

bool BotPlayerAnimation::GetLocalPosition(int index, Vector3& out) const { return Entry(localPositions, index, out); }
bool BotPlayerAnimation::GetLocalEulerAngles(int index, Vector3& out) const {
  return Entry(localEulerAngles, index, out);
}

void BotAnimatorController::Awake() {
  bot = GetComponent<BotNetwork>();
  if (!bot) bot = GetComponentInChildren<BotNetwork>(true);
  myTransform = GetTransform();
  if (!animator) animator = GetComponentInChildren<Animator>(true);
  WalkAngle = Animator::StringToHash("WalkAngle");
  IsHit1 = Animator::StringToHash("IsHit1");
  IsHit2 = Animator::StringToHash("IsHit2");
  IsHit3 = Animator::StringToHash("IsHit3");
  IsDead = Animator::StringToHash("IsDead");
  IsMoving = Animator::StringToHash("IsMoving");
  IsRunning = Animator::StringToHash("IsRunning");
  IsCrouching = Animator::StringToHash("IsCrouching");
  IsProneing = Animator::StringToHash("IsProneing");
  StartReload = Animator::StringToHash("StartReload");
  ThrowGrenade = Animator::StringToHash("ThrowGrenade");
  DeadStyle = Animator::StringToHash("DeadStyle");
  standReloadHash = Animator::StringToHash("TPP_Bot_Rifle_Stand_Reload");
  // Every swap returns to this copy of the bot's own controller.
  if (!defaultController && animator && animator->RuntimeController()) {
    // A plain controller is wrapped in an override controller of this bot's own under the same
    // name; any other kind is kept as it is.
    if (auto own = std::dynamic_pointer_cast<AnimatorController>(animator->RuntimeController()))
      defaultController = std::make_shared<AnimatorOverrideController>(own, own->Name());
    else
      defaultController = animator->RuntimeController();
    // Installed at once because Install compares pointers: from here on the default counts as the
    // current controller until another is borrowed.
    animator->SetRuntimeController(defaultController);
  }
}

void BotAnimatorController::Start() {
  if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
  Subscribe(true);
  MoveWeaponMount(kStand);
}

void BotAnimatorController::OnDestroy() { Subscribe(false); }

void BotAnimatorController::Subscribe(bool on) {
  // The flag keeps a repeated call from adding the listeners twice or removing them twice. Each
  // removal rebuilds the binding used for adding, so a message added to one list needs its
  // counterpart in the other.
  if (!bot || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    bot->Suicide.AddListener(Bind<&BotAnimatorController::SetRun>(this));
    bot->IsHit1.AddListener(Bind<&BotAnimatorController::SetIsHit1>(this));
    bot->IsHit2.AddListener(Bind<&BotAnimatorController::SetIsHit2>(this));
    bot->IsDead.AddListener(Bind<&BotAnimatorController::OnDead>(this));
    bot->Grenade.AddListener(Bind<&BotAnimatorController::SetGrenade>(this));
    bot->Reload.AddListener(Bind<&BotAnimatorController::SetReload>(this));
    bot->SocketI_GetDeathStyle.Register(Bind<&BotAnimatorController::GetDeathStyle>(this));
    bot->SocketO_ConditionThrowGrenade.AddListener(Bind<&BotAnimatorController::ConditionThrowGrenade>(this));
    return;
  }
  bot->Suicide.RemoveListener(Bind<&BotAnimatorController::SetRun>(this));
  bot->IsHit1.RemoveListener(Bind<&BotAnimatorController::SetIsHit1>(this));
  bot->IsHit2.RemoveListener(Bind<&BotAnimatorController::SetIsHit2>(this));
  bot->IsDead.RemoveListener(Bind<&BotAnimatorController::OnDead>(this));
  bot->Grenade.RemoveListener(Bind<&BotAnimatorController::SetGrenade>(this));
  bot->Reload.RemoveListener(Bind<&BotAnimatorController::SetReload>(this));
  bot->SocketI_GetDeathStyle.UnRegister();
  bot->SocketO_ConditionThrowGrenade.RemoveListener(Bind<&BotAnimatorController::ConditionThrowGrenade>(this));
}

void BotAnimatorController::OnEnable() {
  IsAtorBellUHOverride = false;
  framesThisLife_ = 0;
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = bot ? bot->Kind() : nullptr;
  if (animator && bot && bot->state && stats) {
    // The rebind comes before the flags, so that they are written to the freshly bound animator
    // and not lost to it.
    animator->Rebind();
    IsOtherAction = false;
    animator->SetBool(IsDead, false);
    animator->SetBool(IsMoving, true);
    if (!stats->IsHeavy()) animator->SetBool(IsRunning, true);
  }
  // Each life of a pooled bot watches for being stranded again: a death cancels the checks.
  CheckParent();
}

void BotAnimatorController::OnDisable() {
  CancelInvoke();
  if (!hold_.IsNull()) StopCoroutine(hold_);
  // A stopped hold never reaches its own reset. Left true, the flag would make the first hold of
  // the next life restart an agent that the AI had stopped.
  agentHeld_ = false;
  if (!animator) return;
  Install(defaultController);
  SetIsProneAction(false);
  SetIsCrouchAction(false);
  animator->SetBool(IsMoving, true);
  animator->SetBool(IsRunning, true);
  IsOtherAction = false;
}

// Polls every half second while the bot has a parent. Released 1.2 s after enabling, it is noticed
// at 1.5 s, and the first mesh check follows at 16.5 s.
void BotAnimatorController::CheckParent() {
  if (myTransform && myTransform->Parent()) {
    Invoke("CheckParent", 0.5f);
    return;
  }
  Invoke("CheckOnNavMesh", kFirstMeshCheck);
}

void BotAnimatorController::CheckOnNavMesh() {
  // A bot under a borrowed controller is being carried, hung or set down by someone else, who
  // holds its agent off meanwhile: it is not stranded.
  if (bot && !bot->Dead && navMeshAgent && !navMeshAgent->IsOnNavMesh() && !myTransform->Parent() && !IsOtherAction) {
    // Health is cut to 10 first, so that the 1000 damage far exceeds what is left. This path
    // schedules no further check; the watch resumes with the next enabling.
    bot->Health = 10;
    bot->BotTakeDamage(false, 0, 1000, false);
    return;
  }
  Invoke("CheckOnNavMesh", kMeshCheckInterval);
}

// Looks at layer 0 only, and gives false when there is no animator or it has no layers.
bool BotAnimatorController::PlayingState(std::string_view name) const {
  return animator && animator->LayerCount() > 0 && animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

// The frame counter advances even when the rest is skipped, so a borrowed controller does not
// shift the rhythm of the samples.
void BotAnimatorController::Update() {
  // Every third frame of this life, counted from its enabling, so that a battle replays alike
  // whatever frame of the process it starts on.
  if (framesThisLife_++ % 3 != 0 || !animator || IsOtherAction) return;
  // During the standing reload the flags and lastPosition stay as they are, so the first sample
  // afterwards measures the distance covered over the whole reload.
  if (animator->LayerCount() > 0 && animator->GetCurrentAnimatorStateInfo(0).shortNameHash == standReloadHash) return;
  const Vector3 position = myTransform->Position();
  // The limit is on the squared distance, so it means 0.01 units since the last sample: a step of
  // 0.02 gives 0.0004 and counts as moving, 0.005 gives 0.000025 and does not.
  const bool moving = (lastPosition - position).SqrMagnitude() > 0.0001f;
  // A stop rolls the stance in here, so this must come before the two calls below, which read
  // IsCrouch and IsProne.
  if (moving != isMoveAction_) SetIsMoveAction(moving);
  const bool attacking = IsAttacking();
  // A stance needs the bot to be still and attacking, and each one requires the other's preference
  // to be off, so these two calls never turn both on.
  SetIsCrouchAction(!moving && attacking && IsCrouch && !IsProne);
  SetIsProneAction(!moving && attacking && IsProne && !IsCrouch);
  animator->SetBool(IsMoving, isMoveAction_);
  animator->SetBool(IsCrouching, isCrouchAction_);
  animator->SetBool(IsProneing, isProneAction_);
  lastPosition = position;
}

void BotAnimatorController::RandomStance() {
  Ref<Korvane::ConfigData::Models::EnemyStats> s = bot ? bot->Kind() : nullptr;
  // These kinds return before any roll, leaving IsCrouch and IsProne as they were.
  if (!s || s->IsHeavy() || s->IsFlamer() || s->IsFlowFlamer() || s->IsThrowerFlamer() || s->IsBallFlamer() ||
      s->IsSpecialFlamer())
    return;
  IsCrouch = StanceRandom().Range(0.0f, 1.0f) < 0.3f;
  if (IsCrouch) return;
  // The second roll happens only when the first fails. Type 3 and friends therefore crouch with a
  // chance of 0.3 + 0.7 * 0.3 = 0.51, while for the others the prone roll succeeds in 0.7 * 0.3 =
  // 0.21 of stops.
  if (s->Type == 3 || s->IsFriend)
    IsCrouch = StanceRandom().Range(0.0f, 1.0f) < 0.3f;
  else
    IsProne = StanceRandom().Range(0.0f, 1.0f) < 0.3f;
}

void BotAnimatorController::SetIsMoveAction(bool v) {
  if (v == isMoveAction_) return;
  isMoveAction_ = v;
  // Only the change from moving to still rolls, so the preference holds for the whole stop.
  if (!v) RandomStance();
}

void BotAnimatorController::SetIsCrouchAction(bool v) {
  if (v == isCrouchAction_) return;
  isCrouchAction_ = v;
  if (v) {
    MoveWeaponMount(kCrouch);
    return;
  }
  // Only leaving the stance holds the agent, giving the bot time to rise before it walks; Update
  // enters a stance only when the bot is already still.
  PauseNavWithMode(kWaitCrouch2Idle);
  if (!isProneAction_) MoveWeaponMount(kStand);
}

void BotAnimatorController::SetIsProneAction(bool v) {
  if (v == isProneAction_) return;
  isProneAction_ = v;
  if (v) {
    MoveWeaponMount(kProne);
    return;
  }
  PauseNavWithMode(kWaitProne2Idle);
  // When Update goes from prone to crouching, the crouch call has already placed the mount, and
  // this test keeps it there.
  if (!isCrouchAction_) MoveWeaponMount(kStand);
}

void BotAnimatorController::MoveWeaponMount(int index) {
  if (!botPlayerAnimation || !bot || !bot->WeaponRoot) return;
  Vector3 position, euler;
  // Both entries are read before either is applied, so a table lacking one of them never leaves
  // the mount with a mixed pose.
  if (!botPlayerAnimation->GetLocalPosition(index, position) || !botPlayerAnimation->GetLocalEulerAngles(index, euler))
    return;
  bot->WeaponRoot->SetLocalPosition(position);
  bot->WeaponRoot->SetLocalRotation(Quaternion::Euler(euler));
}

void BotAnimatorController::PauseNavWithMode(float wait) {
  if (!IsActiveAndEnabled()) return;
  // Holds do not add up: a hit 1 s into another hit's 1.4 s restarts the wait, and the agent is
  // released about 2.4 s after the first.
  if (!hold_.IsNull()) StopCoroutine(hold_);
  // A hold cut short leaves the AI's hit flag to the new one.
  hold_ = StartCoroutine(PauseNav(wait));
}

Routine BotAnimatorController::PauseNav(float wait) {
  co_await WaitForNextFrame();
  auto agentUsable = [this] { return navMeshAgent && navMeshAgent->Enabled() && navMeshAgent->IsOnNavMesh(); };
  // The holds give the agent back as they found it: one the AI had stopped stays stopped. A hold
  // that replaces another keeps what the first found.
  if (bot && !bot->Dead && agentUsable()) {
    if (!navMeshAgent->IsStopped()) agentHeld_ = true;
    navMeshAgent->SetVelocity(Vector3::Zero());
    navMeshAgent->SetIsStopped(true);
    if (bot->state) bot->state->hitAnimPlay = true;
  }
  co_await WaitForSeconds(wait);
  if (bot && bot->state) bot->state->hitAnimPlay = false;
  // The agent is tested again because it may have been disabled or have left the mesh during the
  // wait.
  if (agentHeld_ && agentUsable()) navMeshAgent->SetIsStopped(false);
  agentHeld_ = false;
}

void BotAnimatorController::PlayHit(int trigger) {
  if (IsOtherAction || PlayingState("BoadIdle") || PlayingState("BoadJump") || !animator) return;
  PauseNavWithMode(kWaitHit);
  // A prone bot plays IsHit3 whichever hit was reported.
  animator->SetTrigger(isProneAction_ ? IsHit3 : trigger);
}

void BotAnimatorController::SetRun() {
  if (animator) animator->SetBool(IsRunning, true);
}

void BotAnimatorController::SetGrenade() {
  if (animator) animator->SetTrigger(ThrowGrenade);
}

void BotAnimatorController::SetReload() {
  if (animator) animator->SetTrigger(StartReload);
}

void BotAnimatorController::OnDead(bool v) {
  CancelInvoke();
  // The listeners stay attached while the component is disabled, so a death can arrive when no
  // coroutine should be started; it is then applied at once.
  if (v && IsActiveAndEnabled()) {
    StartCoroutine(DelayedDeath());
    return;
  }
  SetIsDead(v, true);
}

Routine BotAnimatorController::DelayedDeath() {
  if (!isProneAction_) {
    co_await WaitForNextFrame();
    co_await WaitForNextFrame();
  }
  // The style is written before the IsDead flag, so the death transition finds it ready. After the
  // two frames' wait it also reflects what the stance and DeadByExplosion have become meanwhile.
  SetIsDead(true, false);
  if (animator) animator->SetBool(IsDead, true);
}

void BotAnimatorController::SetIsDead(bool v, bool setIsDead) {
  if (v && navMeshAgent && navMeshAgent->Enabled() && navMeshAgent->IsOnNavMesh()) navMeshAgent->SetIsStopped(true);
  // The swap comes before the style and the flag, so that both are written under the controller
  // that will play the death.
  if (v && IsAtorBellUHOverride && PlayingState("BoadJump")) Install(defaultController);
  if (v) {
    // Rounded to one decimal: 0.26 becomes 0.3, while 0.04 becomes 0 and counts as no blast. A
    // blast value replaces the standing or crouching style, but a prone bot keeps 2.
    const float blast = bot ? std::round(bot->DeadByExplosion * 10) / 10 : 0;
    if (isCrouchAction_)
      deathStyle = blast != 0 ? blast : kCrouch;
    else if (isProneAction_)
      deathStyle = kProne;
    else
      deathStyle = blast != 0 ? blast : kStand;
    if (animator) animator->SetFloat(DeadStyle, deathStyle);
  }
  if (setIsDead && animator) animator->SetBool(IsDead, v);
}

void BotAnimatorController::Install(const std::shared_ptr<RuntimeAnimatorController>& controller) {
  // A null controller, such as a parachuteController that was not assigned, leaves the present one
  // in place.
  if (animator && controller && animator->RuntimeController() != controller) animator->SetRuntimeController(controller);
}

void BotAnimatorController::SetLocomotion(bool moving, bool crouching, bool prone) {
  if (!animator) return;
  animator->SetBool(IsMoving, moving);
  animator->SetBool(IsCrouching, crouching);
  animator->SetBool(IsProneing, prone);
}

void BotAnimatorController::ReturnDefaultAnimController() {
  Install(defaultController);
  if (!animator) return;
  animator->SetBool(IsRunning, true);
  // Only a starting value: the next full pass of Update overwrites IsMoving, whereas it never
  // touches IsRunning.
  animator->SetBool(IsMoving, true);
}

void BotAnimatorController::ChangeParachuteController(bool isParachute) {
  // A dead bot ignores both the borrowing and the return, so the controller showing its death is
  // not replaced.
  if (IsBotDead()) return;
  IsOtherAction = isParachute;
  if (!isParachute) {
    ReturnDefaultAnimController();
    return;
  }
  Install(parachuteController);
  // Update no longer writes these flags once IsOtherAction is set, so they are cleared here or
  // they would keep their last values.
  SetLocomotion(false, false, false);
}

void BotAnimatorController::ChangeHanggliderController(bool isHangglider) {
  if (IsBotDead()) return;
  IsOtherAction = isHangglider;
  if (!isHangglider) {
    ReturnDefaultAnimController();
    return;
  }
  Install(hanggliderController);
  SetLocomotion(false, false, false);
}

void BotAnimatorController::ChangeJumpController(bool isJump) {
  if (IsBotDead()) return;
  IsOtherAction = isJump;
  if (isJump) {
    if (animator) animator->SetApplyRootMotion(true);
    Install(jumpController);
    SetLocomotion(false, false, false);
    return;
  }
  if (animator) {
    // Root motion may have moved the animator's transform away from its parent, so it is put back
    // before normal walking resumes.
    animator->GetTransform()->SetLocalPosition(Vector3::Zero());
    animator->GetTransform()->SetLocalRotation(Quaternion::Identity());
    animator->SetApplyRootMotion(false);
  }
  ReturnDefaultAnimController();
}

void BotAnimatorController::ChangeBoadController(bool isBoad,
                                                 std::shared_ptr<RuntimeAnimatorController> animatorOverride) {
  if (IsBotDead()) return;
  IsOtherAction = isBoad;
  if (!isBoad) {
    ReturnDefaultAnimController();
    return;
  }
  if (!animator) return;
  // Without an override the bot keeps its default controller, yet IsOtherAction still suspends
  // Update and hit reactions.
  Install(animatorOverride ? animatorOverride : defaultController);
  SetLocomotion(false, false, false);
}

void BotAnimatorController::SetCrouch() {
  // Sets the animator flag alone, not isCrouchAction_, so it lasts only until the next full pass
  // of Update.
  if (animator) animator->SetBool(IsCrouching, true);
}

void BotAnimatorController::PlayAnim(const std::string& animName) {
  if (animator) animator->Play(animName);
}

void BotAnimatorController::SetAtorTrigger(const std::string& animName) {
  if (animator) animator->SetTrigger(animName);
}

void BotAnimatorController::SetAtorBool(const std::string& animName, bool value) {
  if (animator) animator->SetBool(animName, value);
}

Vector3 BotAnimatorController::GetAnimatorPosition() const {
  return animator ? animator->GetTransform()->Position() : Vector3::Zero();
}

// A missing BotNetwork counts as dead, which makes the controller changes above do nothing.
bool BotAnimatorController::IsBotDead() const { return !bot || bot->Dead; }

bool BotAnimatorController::IsAttacking() const { return bot && bot->state && bot->state->isAttacking; }

bool BotAnimatorController::CallOperation(std::string_view name, const OperationArg& arg) {
  // Invoke passes method names as text and they are looked up here, so a new timed method needs a
  // row with exactly the same name.
  static const OperationTable<BotAnimatorController> table{{"CheckParent", &BotAnimatorController::CheckParent},
                                                           {"CheckOnNavMesh", &BotAnimatorController::CheckOnNavMesh}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
