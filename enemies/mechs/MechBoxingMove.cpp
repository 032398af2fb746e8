/*
 * The animation clips set the pace here: they publish events through MechBoxingAtorEvents, and
 * OnListenerAtorEvent turns them into walks, shots and turns. After the landing the mech
 * alternates between walking and attacking. A finished walk leaves lastAction at ToDesPostion, the
 * next ReadyNewAction turns the mech to the player, and RotaToTargetAndAttack then either picks an
 * attack by health or, after anything else, starts a new walk. SetRevover and OnDead break into
 * this cycle by clearing the actions, coroutines and delayed calls it runs on.
 */
#include "enemies/mechs/MechBoxingMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int32_t kRocketKind = static_cast<int32_t>(RocketMove::ObjectType::Rocket);
constexpr int32_t kCurveKind = static_cast<int32_t>(RocketMove::ObjectType::CurveRocket);
// Past the rocket's known kinds: its set-up flies it as a plain rocket.
constexpr int32_t kFlyKind = 200;
constexpr float kStraightSpeed = 60, kCurveSpeed = 40, kFlySpeed = 40;
constexpr float kShieldTime = 0.5f, kShieldDropTime = 0.3f;
constexpr float kAttackTurn = 800, kRecoverTurn = 150, kSlideTurn = 200, kTurnDone = 3;

void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

// ---- the animation bridge -------------------------------------------------------------------------

void MechBoxingAtorEvents::PlayPair(const Ref<Animator>& r, const Ref<Animator>& l, const char* state, bool atEnd) {
  for (const Ref<Animator>& a : {r, l}) {
    if (!a) continue;
    // Entering at 0.99 of the clip puts the arms almost at once into its final pose, without
    // showing the change.
    if (atEnd)
      a->Play(state, 0, 0.99f);
    else
      a->Play(state);
  }
}

void MechBoxingAtorEvents::OnEnable() {
  // The punch arms take the end pose of their "End" clip, while the other three pairs take that of
  // their "Start" clip. The punch arms are shown a moment later by ShowPunchArms.
  PlayPair(atorPunchR, atorPunchL, "ChangeArmEnd", true);
  PlayPair(atorGunR, atorGunL, "ChangeGunStart", true);
  PlayPair(atorRocketR, atorRocketL, "ChangeRocketStart", true);
  PlayPair(atorBigRocketR, atorBigRocketL, "ChangeBigRocketStart", true);
  Invoke("ShowPunchArms", 0.1f);
}

void MechBoxingAtorEvents::ShowPunchArms() {
  for (const Ref<Animator>& a : {atorPunchR, atorPunchL})
    if (a) a->GetGameObject()->SetActive(true);
}

void MechBoxingAtorEvents::AtorEvent(int boxingAnimEvents) {
  // The number from the clip is cast without a range check, so clips must use the values of the
  // enum; the mover's switch does nothing for a value it has no case for.
  AtorEvents.Publish(static_cast<MechBoxingAnimEvents>(boxingAnimEvents));
}

namespace {
// A non-zero isStart plays the clip named as the end, and zero the one named as the start. The
// arms are activated first, so that the clip also plays on a pair hidden until then.
void ChangePair(const Ref<Animator>& r, const Ref<Animator>& l, int isStart, const char* end, const char* start) {
  for (const Ref<Animator>& a : {r, l}) {
    if (!a) continue;
    a->GetGameObject()->SetActive(true);
    a->Play(isStart != 0 ? end : start);
  }
}
}  // namespace

void MechBoxingAtorEvents::ChangePunch(int isStart) {
  ChangePair(atorPunchR, atorPunchL, isStart, "ChangeArmEnd", "ChangeArmStart");
}
void MechBoxingAtorEvents::ChangeGun(int isStart) {
  ChangePair(atorGunR, atorGunL, isStart, "ChangeGunEnd", "ChangeGunStart");
}
void MechBoxingAtorEvents::ChangeRocket(int isStart) {
  ChangePair(atorRocketR, atorRocketL, isStart, "ChangeRocketEnd", "ChangeRocketStart");
}
void MechBoxingAtorEvents::ChangeBigRocket(int isStart) {
  ChangePair(atorBigRocketR, atorBigRocketL, isStart, "ChangeBigRocketEnd", "ChangeBigRocketStart");
}

// Firing loops through the gun's turning state; ceasing fire jumps to the last pose of the change
// clip, which leaves the guns out and still.
void MechBoxingAtorEvents::FireGun(bool isFire) {
  for (const Ref<Animator>& a : {atorGunR, atorGunL}) {
    if (!a) continue;
    a->GetGameObject()->SetActive(true);
    if (isFire)
      a->Play("MechBoxing_GunRota");
    else
      a->Play("ChangeGunEnd", 0, 0.99f);
  }
}

void MechBoxingAtorEvents::PlayClip(const AudioClipRef& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

// The clips and Invoke reach methods by name, so a method called that way must be listed here
// under exactly that name. Unlisted names go on to the base class.
bool MechBoxingAtorEvents::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<MechBoxingAtorEvents> table{{"AtorEvent", &MechBoxingAtorEvents::AtorEvent},
                                                          {"ChangePunch", &MechBoxingAtorEvents::ChangePunch},
                                                          {"ChangeGun", &MechBoxingAtorEvents::ChangeGun},
                                                          {"ChangeRocket", &MechBoxingAtorEvents::ChangeRocket},
                                                          {"ChangeBigRocket", &MechBoxingAtorEvents::ChangeBigRocket},
                                                          {"ShowPunchArms", &MechBoxingAtorEvents::ShowPunchArms}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the mover: start-up and landing ------------------------------------------------------------

void MechBoxingMove::OnEnable() {
  OnAction = false;
  Show(MoveBody, true);
  Show(DeadFlyBody, false);
  Show(DeadOnLandBody, false);
  // This is not ToDesPostion, so the first ReadyNewAction leads to a walk and not to an attack.
  lastAction = BotAction::DropOnStart;
  GetHashAtor();
  myTrans = GetTransform();
  target = TUtilities::TargetTrans();
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  // The agent is off because the group's tween moves the mech during the drop; StartDropDone turns
  // it on after landing.
  if (botAgent) botAgent->SetEnabled(false);
  if (ator) ator->Rebind();
  Invoke("Init", 0.1f);
}

void MechBoxingMove::OnDisable() {
  // The two flags pair each removal with an earlier registration, since Init may not have run yet
  // when the mech is disabled.
  if (mechBoxingAtorEvents && atorListening_)
    mechBoxingAtorEvents->AtorEvents.RemoveListener(Bind<&MechBoxingMove::OnListenerAtorEvent>(this));
  atorListening_ = false;
  if (botNet && deadListening_) botNet->IsDead.RemoveListener(Bind<&HumanMoveBase::OnDead>(this));
  deadListening_ = false;
  HumanMoveBase::OnDisable();
}

void MechBoxingMove::GetHashAtor() {
  HumanMoveBase::GetHashAtor();
  // Start of the message reported for a missing animator parameter; the name is appended to it.
  const std::string miss = "Không tìm thấy Param ";
  // Each entry pairs the address of a hash member with its parameter name, so one loop can fill
  // them all. A new parameter needs only a new entry.
  const std::pair<int*, const char*> params[] = {{&DropDoneHash, "DropDone"},
                                                 {&RecoverTimeHash, "RecoverTime"},
                                                 {&PunchFireRocketHash, "PunchFireRocket"},
                                                 {&GunAttackHash, "GunAttack"},
                                                 {&FlyAttackHash, "FlyAttack"},
                                                 {&StartSlideHash, "StartSlide"},
                                                 {&ChangeToGunHash, "ChangeToGun"},
                                                 {&ChangeToRocketHash, "ChangeToRocket"},
                                                 {&ChangeToBigRocketHash, "ChangeToBigRocket"},
                                                 {&StopGunAttackHash, "StopGunAttack"},
                                                 {&IsMoveingHash, "IsMoveing"},
                                                 {&EndSlideHash, "EndSlide"}};
  for (const auto& [hash, name] : params) CheckAndSetParam(*hash, name, miss + name);
}

void MechBoxingMove::Init() {
  HumanMoveBase::Init();
  if (botNet && botNet->Enabled() && PlayerManager::myPlayer && !deadListening_) {
    botNet->IsDead.AddListener(Bind<&HumanMoveBase::OnDead>(this));
    deadListening_ = true;
  }
  botAction.Clear();
  // This pace stays only when the bot has no kind; otherwise the values below replace it.
  tempMoveSpeed = 4;
  if (botNet && botNet->Kind()) {
    // The mech walks at its own pace whatever its statistics say.
    moveSpeed = tempMoveSpeed = 15;
    // At a speed of 15 a slide from 22.5 units out lasts about 1.5 seconds.
    distanStartSlide = 22.5f;
  }
  // The mech is still in the air; StartDropDone brings the shadow back on the ground.
  if (botNet) botNet->ShowShadow(false);
  StartCoroutine(ReCalculatorPath());
  if (mechBoxingAtorEvents && !atorListening_) {
    mechBoxingAtorEvents->AtorEvents.AddListener(Bind<&MechBoxingMove::OnListenerAtorEvent>(this));
    atorListening_ = true;
  }
  // The energy shield is only flattened and stays active, so ChooseAttack merely has to scale it
  // up. The vortex shield is also deactivated, and its active state matters: an interceptor
  // holding the same object stands down while it is active.
  if (EnergyShield) EnergyShield->GetTransform()->SetLocalScale({0, 0, 1});
  if (VortexShield) {
    VortexShield->GetTransform()->SetLocalScale(Vector3::Zero());
    VortexShield->SetActive(false);
  }
}

void MechBoxingMove::StartDropDone() {
  if (botNet) botNet->ShowShadow(true);
  Trigger(DropDoneHash);
  if (botAgent) botAgent->SetEnabled(true);
  lastAction = BotAction::DropOnStart;
  HideGunMuzzles();
}

float MechBoxingMove::HealthFraction() const {
  // Unknown health counts as full, which selects the gun attack and raises no shield.
  if (!botNet || !botNet->Kind() || botNet->Kind()->health <= 0) return 1;
  return static_cast<float>(botNet->Health) / static_cast<float>(botNet->Kind()->health);
}

Vector3 MechBoxingMove::PlayerAtOwnHeight() const {
  // Without a target a point straight ahead is returned, so a turn towards it is already complete.
  // Using the mech's own height keeps it upright.
  const Vector3 p = target ? target->Position() : myTrans->Position() + myTrans->Forward();
  return {p.x, myTrans->Position().y, p.z};
}

// ---- the clips' events ----------------------------------------------------------------------------

void MechBoxingMove::OnListenerAtorEvent(MechBoxingAnimEvents eventType) {
  // Clips may still send events after death; none of them may start a new action.
  if (IsBotDead()) return;
  switch (eventType) {
    case MechBoxingAnimEvents::StartPerformances:
      if (weakPointMask) {
        ShowWeakPoint(true);
        Invoke("HideWeakPoint", 10);
      }
      break;
    case MechBoxingAnimEvents::PerformancesDone:
      if (botAgent) botAgent->SetEnabled(true);
      SetBotMoveAdd();
      break;
    case MechBoxingAnimEvents::ReadyNewAction:
      // For 0.3 s after an accepted event further ones are dropped, so the turn is not queued
      // twice: events at 0 and 0.2 s give one action, while one at 0.4 s is accepted again.
      if (OnAction) break;
      // Ending the slide here lets the next walk start in its normal gait and slide again.
      slideTime = false;
      OnAction = true;
      SlideDust(false);
      botAction.Add(Bind<&MechBoxingMove::RotaToTargetAndAttack>(this));
      Invoke("ClearOnAction", 0.3f);
      break;
    case MechBoxingAnimEvents::SpawmStraightRocketR:
      SpawmStraightRocket(StraightRocketPosR, rocketEffectDauLongR);
      break;
    case MechBoxingAnimEvents::SpawmStraightRocketL:
      SpawmStraightRocket(StraightRocketPosL, rocketEffectDauLongL);
      break;
    case MechBoxingAnimEvents::SpawmCurveRocketR:
      SpawmCurveRocket(CuverRocketPosR, rocketEffectDauLongR);
      break;
    case MechBoxingAnimEvents::SpawmCurveRocketL:
      SpawmCurveRocket(CuverRocketPosL, rocketEffectDauLongL);
      break;
    case MechBoxingAnimEvents::SpawmRocketOnFly:
      Show(rocketEffectDauLongR, true);
      Show(rocketEffectDauLongL, true);
      SpawmRocketOnFly();
      break;
    case MechBoxingAnimEvents::StartGunAttack:
      StartCoroutine(GunAttack());
      break;
    case MechBoxingAnimEvents::SpawmBigRocket:
      break;
  }
}

void MechBoxingMove::ShowWeakPoint(bool shown) { Show(weakPointMask, shown); }

// ---- walking --------------------------------------------------------------------------------------

void MechBoxingMove::SetBotMoveAdd() {
  // Muzzles and shields go before the walk, so the shields raised by ChooseAttack do not last
  // beyond the attack.
  StopAllAction();
  SetBool(IsMoveingHash, true);
  Invoke("DelayedWalk", 0.1f);
}

void MechBoxingMove::DelayedWalk() { SetBotMove(nullptr); }

void MechBoxingMove::SetBotMove(const Ref<Vector3D>& inputDestination) {
  // Zero keeps the first frame of a walk from looking like a crossing of the slide distance.
  lastDistance = 0;
  SetBool(EndSlideHash, false);
  HumanMoveBase::SetBotMove(inputDestination);
}

void MechBoxingMove::StopAllAction() {
  HideGunMuzzles();
  if (EnergyShield) Tween::Scale(EnergyShield, {0, 0, 1}, kShieldDropTime);
  if (VortexShield) {
    // The callback holds its own reference to the shield, so it needs nothing from the mover when
    // the shrinking ends.
    Ref<GameObject> vortex = VortexShield;
    Tween::Scale(VortexShield, Vector3::Zero(), kShieldDropTime).OnComplete([vortex] {
      if (vortex) vortex->SetActive(false);
    });
  }
}

void MechBoxingMove::SlideDust(bool on) {
  // The rate is per distance travelled, so the dust follows the slide's speed and stops when the
  // mech stands still.
  for (const Ref<ParticleSystem>& dust : driftSmove)
    if (dust) dust->Emission().rateOverDistance = on ? 3.0f : 0.0f;
}

void MechBoxingMove::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  // With no corners left the mech has either arrived, within its radius plus 1 of the end, or
  // needs a new path.
  if (corners.empty() || pathIter >= static_cast<int>(corners.size())) {
    if (Vector3::Distance(myTrans->Position(), endDestination) <= botAgent->radius + 1)
      OnBotStopMove();
    else
      SetBotMove(nullptr);
    return;
  }
  destination = corners[static_cast<size_t>(pathIter)];
  const float d = Vector3::Distance(myTrans->Position(), destination);
  // Late in the slide the body turns to the player while the mech still moves to its corner. This
  // works because a slide moves by direction and not by the mech's heading.
  if (slideTime && d < kSlideFacing * distanStartSlide)
    TUtilities::RotaToTarget(myTrans, PlayerAtOwnHeight(), kSlideTurn);
  else
    TUtilities::RotaToTarget(myTrans, destination, rotaSpeed);
  const bool last = pathIter == static_cast<int>(corners.size()) - 1;
  // The slide starts on the frame that crosses the limit, for example from 22.6 to 22.4 units. A
  // last leg that begins 20 units from its end never meets the first test and is walked to the
  // end.
  if (last && lastDistance > distanStartSlide && d < distanStartSlide && !slideTime) {
    slideTime = true;
    SlideDust(true);
    Trigger(StartSlideHash);
  }
  if (d <= botAgent->radius + 0.1f) {
    if (++pathIter >= static_cast<int>(corners.size())) OnBotStopMove();
  } else if (slideTime) {
    // Sliding sets the position directly towards the corner, whereas walking moves the agent along
    // the mech's own heading. At a speed of 15 and 60 frames a second either step is 0.25 units.
    movement = (destination - myTrans->Position()).Normalized() * (Time::DeltaTime() * tempMoveSpeed);
    myTrans->SetPosition(myTrans->Position() + movement);
  } else if (botAgent->Enabled() && botAgent->IsOnNavMesh()) {
    movement = myTrans->Forward() * (Time::DeltaTime() * tempMoveSpeed);
    botAgent->Move(movement);
  }
  // Stored last, because the crossing test above needs the distance of the previous frame.
  lastDistance = d;
}

void MechBoxingMove::OnStopMove() {
  SetBool(IsMoveingHash, false);
  SetBool(EndSlideHash, true);
  // This value is what lets the next ReadyNewAction end in ChooseAttack.
  lastAction = BotAction::ToDesPostion;
}

// ---- attacks --------------------------------------------------------------------------------------

void MechBoxingMove::RotaToTargetAndAttack() {
  if (!TUtilities::RotaToTargetReturn(myTrans, PlayerAtOwnHeight(), kAttackTurn, kTurnDone)) return;
  // Removed before acting, so that one completed turn gives one attack or one walk.
  botAction.Remove(Bind<&MechBoxingMove::RotaToTargetAndAttack>(this));
  switch (lastAction) {
    case BotAction::ToDesPostion:
      ChooseAttack();
      break;
    case BotAction::ChangeToRocket:
      break;
    // After a landing, an attack or a repair the mech walks first, so two attacks never follow
    // each other directly.
    default:
      SetBotMoveAdd();
  }
}

void MechBoxingMove::ChooseAttack() {
  // Health is read afresh for each attack, so a repair can bring back the arms and the shield of
  // an earlier band.
  const float h = HealthFraction();
  if (h <= kBigRocketBand) {
    // The vortex shield is active from the start of its growth, not only at full size.
    if (VortexShield) {
      VortexShield->SetActive(true);
      Tween::Scale(VortexShield, Vector3::One(), kShieldTime);
    }
  } else if (h <= kGunBand && EnergyShield) {
    Tween::Scale(EnergyShield, Vector3::One(), kShieldTime);
  }
  if (h > kGunBand) {
    // currentRocketType remembers which arms are fitted, so the change is triggered only when the
    // band asks for others.
    if (currentRocketType == CurrentRocketType::Gun) {
      lastAction = BotAction::AttackGun;
      Trigger(GunAttackHash);
    } else {
      lastAction = BotAction::ChangeToGunAndAttack;
      Trigger(ChangeToGunHash);
      currentRocketType = CurrentRocketType::Gun;
    }
  } else if (h > kBigRocketBand) {
    if (currentRocketType != CurrentRocketType::Rocket) {
      lastAction = BotAction::ChangeToRocket;
      Trigger(ChangeToRocketHash);
      currentRocketType = CurrentRocketType::Rocket;
    }
    // This band sets the punch trigger in the same call as the change, while the other two bands
    // set only the change trigger when the arms are new.
    lastAction = BotAction::PunchFireRocket;
    Trigger(PunchFireRocketHash);
  } else if (currentRocketType == CurrentRocketType::BigRocket) {
    lastAction = BotAction::AttackFly;
    Trigger(FlyAttackHash);
  } else {
    lastAction = BotAction::ChangeToBigRocketAndAttack;
    Trigger(ChangeToBigRocketHash);
    currentRocketType = CurrentRocketType::BigRocket;
  }
}

void MechBoxingMove::SpawmStraightRocket(const Ref<Transform>& at, const Ref<GameObject>& flash) {
  // The flash is shown even if no rocket can be made, as its clip event has already come.
  Show(flash, true);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!at || !straightRocketSource || !pool || !target) return;
  // The mount is aimed first because the rocket takes over its rotation.
  at->LookAt(target->Position());
  Ref<GameObject> rocket = pool->PopFromPool(straightRocketSource);
  Ref<RocketMove> move = rocket ? rocket->GetComponent<RocketMove>() : Ref<RocketMove>();
  if (!move) return;
  rocket->GetTransform()->SetPositionAndRotation(at->Position(), at->Rotation());
  move->SetupRocket(target, botNet, false, false, kRocketKind, kStraightSpeed, false, -1, 1);
}

void MechBoxingMove::SpawmCurveRocket(const Ref<Transform>& at, const Ref<GameObject>& flash) {
  Show(flash, true);
  if (!at || !target) return;
  for (int i = 0; i < 3; ++i) {
    Ref<RocketMove> rocket = TUtilities::SpwamRocket(CuverRocketSource, target, botNet, at->Position(), at->Rotation(),
                                                     false, true, kCurveKind, kCurveSpeed, -1, 1);
    // A rocket that could not be made is skipped, and the others of the three still fly.
    if (!rocket) continue;
    const float a = static_cast<float>(BattleRandom::Source().Range(-5, 5));
    const float b = static_cast<float>(BattleRandom::Source().Range(-5, 5));
    const float angle = static_cast<float>(BattleRandom::Source().Range(-50, 50));
    const float distance = static_cast<float>(BattleRandom::Source().Range(3, 5));
    // The path has three points: the mount, a point 20 units ahead of it, and one near the player.
    // With a = 3 and b = -2 the middle point shifts by (3, -2, 0) along the world axes, which
    // spreads the three rockets.
    rocket->SetListPos({at->Position(), at->Position() + at->Forward() * 20 + Vector3{a, b, 0},
                        TUtilities::GetPosAroundTarget(*target, angle, distance, 0)});
  }
}

void MechBoxingMove::SpawmRocketOnFly() {
  if (!target) return;
  for (const Ref<Transform>& at : flyRocketPos)
    if (at)
      TUtilities::SpwamRocket(FlyRocketSource, target, botNet, at->Position(), at->Rotation(), false, true, kFlyKind,
                              kFlySpeed, -1, 1);
}

void MechBoxingMove::HideGunMuzzles() {
  for (const Ref<GameObject>& m : GunMuzzle) Show(m, false);
}

Routine MechBoxingMove::GunAttack() {
  // makeDamageTime is a number of hits, not a duration: 3 seconds and 6 hits give one every 0.5 s.
  // A value of 2.5 gives three hits, for i = 0, 1 and 2. At zero the loop is skipped and the
  // attack ends at once.
  const float interval = makeDamageTime > 0 ? gunAttackTime / makeDamageTime : gunAttackTime;
  co_await WaitForSeconds(0.1f);
  if (mechBoxingAtorEvents) mechBoxingAtorEvents->FireGun(true);
  for (int i = 0; static_cast<float>(i) < makeDamageTime; ++i) {
    if (IsBotDead()) co_return;
    for (const Ref<GameObject>& m : GunMuzzle) {
      if (!m) continue;
      // The previous round's aiming tween is ended before a new one starts, so two never turn the
      // same muzzle.
      Tween::Kill(m);
      Ref<Transform> muzzle = m->GetTransform();
      Ref<Transform> aim = target;
      // The tween's value is unused; its step runs during the interval to keep the muzzle on the
      // moving player.
      Tween::Value(m, 0, 1, interval, [muzzle, aim](float) {
        if (muzzle && aim) muzzle->LookAt(aim->Position());
      });
      m->SetActive(true);
    }
    co_await WaitForSeconds(interval);
    // The mech may have died during the wait, and a dead one must not deal the hit.
    if (IsBotDead()) co_return;
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  }
  if (mechBoxingAtorEvents) mechBoxingAtorEvents->FireGun(false);
  HideGunMuzzles();
  Trigger(StopGunAttackHash);
}

// ---- repair and death -----------------------------------------------------------------------------

void MechBoxingMove::SetRevover() {
  botAction.Clear();
  Trigger(RecoverTimeHash);
  StopAllCoroutines();
  CancelInvoke();
  // CancelInvoke has just dropped any pending ClearOnAction. Without this reset OnAction could
  // stay true, and every later ReadyNewAction would be ignored.
  OnAction = false;
  SetBool(IsMoveingHash, false);
  lastAction = BotAction::Recover;
  // Also hides the muzzles, which a GunAttack stopped halfway no longer does itself.
  StopAllAction();
  botAction.Add(Bind<&MechBoxingMove::TurnToPlayerOnRecover>(this));
}

void MechBoxingMove::TurnToPlayerOnRecover() {
  if (TUtilities::RotaToTargetReturn(myTrans, PlayerAtOwnHeight(), kRecoverTurn, kTurnDone))
    botAction.Remove(Bind<&MechBoxingMove::TurnToPlayerOnRecover>(this));
}

void MechBoxingMove::OnDead(bool isDead) {
  if (!isDead) return;
  if (mechBoxingAtorEvents) mechBoxingAtorEvents->FireGun(false);
  for (const Ref<GameObject>& shield : {EnergyShield, VortexShield}) {
    if (!shield) continue;
    // A tween still running would change the scale again after it is set to zero.
    Tween::Kill(shield);
    shield->GetTransform()->SetLocalScale(Vector3::Zero());
    shield->SetActive(false);
  }
  botAction.Clear();
  StopAllCoroutines();
  CancelInvoke();
  Show(MoveBody, false);
  // A hip above kHipInAir means that the mech died off the ground. The flying body is set that
  // much below the hip, and the return skips the ground wreck and its explosion.
  if (HipTrans && HipTrans->LocalPosition().y > kHipInAir) {
    if (DeadFlyBody) {
      DeadFlyBody->GetTransform()->SetPosition(HipTrans->Position() + Vector3::Down() * kHipInAir);
      DeadFlyBody->SetActive(true);
    }
    return;
  }
  Show(BreakPartBody, true);
  Show(DeadOnLandBody, true);
  // Scheduled after CancelInvoke above, which would otherwise drop it too.
  Invoke("ExplodeWreck", 2.2f);
}

void MechBoxingMove::ExplodeWreck() {
  if (ExplosionSource && DeadOnLandBody)
    TUtilities::SpawmExplosion(ExplosionSource, 0, 0, DeadOnLandBody->GetTransform()->Position(), false,
                               TUtilities::ShooterId(botNet), false, 50, 20, 1);
}

bool MechBoxingMove::CallOperation(std::string_view name, const OperationArg& arg) {
  // These four are started through Invoke by name, so renaming one means changing both its entry
  // here and the call.
  static const OperationTable<MechBoxingMove> table{{"HideWeakPoint", &MechBoxingMove::HideWeakPoint},
                                                    {"ClearOnAction", &MechBoxingMove::ClearOnAction},
                                                    {"DelayedWalk", &MechBoxingMove::DelayedWalk},
                                                    {"ExplodeWreck", &MechBoxingMove::ExplodeWreck}};
  return table.Call(this, name, arg) || HumanMoveBase::CallOperation(name, arg);
}
