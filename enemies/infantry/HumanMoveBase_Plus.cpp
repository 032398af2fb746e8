/*
 * Takes a soldier from riding a carrier to walking by himself, and lets him strike the player on
 * the way. Per-frame work hangs on botAction, which Update invokes; delayed work runs through
 * Invoke by name or through coroutines. A ride ends in JumpOutDone, which leaves the bot without a
 * parent and in state None, the two things CheckParent waits for before it calls SetBotMove.
 * SetBotMove fixes endDestination, CalculatePath fills m_Path from it, and BotMoveAction follows
 * the corners with pathIter. OnDisable undoes timers, listeners and parent so that a pooled bot
 * can be enabled again.
 */
#include "enemies/infantry/HumanMoveBase_Plus.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/PathPlanning.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// A corner counts as reached this far beyond the agent's radius.
constexpr float kCornerReach = 0.8f;
// Planned ends at or above this height mean no destination.
constexpr float kNoDestinationHeight = 1000;
}  // namespace

void HumanMoveBase_Plus::Awake() {
  myTrans = GetTransform();
  botAction.Clear();
}

void HumanMoveBase_Plus::OnEnable() {
  // The agent stays off while the bot rides; JumpOutDone or CheckParent turns it on once he is
  // free.
  if (botAgent) botAgent->SetEnabled(false);
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (!botAgent) {
    botAgent = GetComponent<NavMeshAgent>();
    if (botAgent) botAgent->SetEnabled(false);
  }
  if (botNet && botNet->Enabled() && PlayerManager::myPlayer) target = PlayerManager::myPlayer;
  // Every controller swap returns to this copy of the bot's own controller.
  if (!defaultAtor && ator && ator->RuntimeController()) {
    // Done once per object: defaultAtor survives pooling, so a second enable does not wrap the
    // wrapper again. A plain controller gets an override copy under its own name; any other kind
    // is kept as it is.
    if (auto own = std::dynamic_pointer_cast<AnimatorController>(ator->RuntimeController()))
      defaultAtor = std::make_shared<AnimatorOverrideController>(own, own->Name());
    else
      defaultAtor = ator->RuntimeController();
    ator->SetRuntimeController(defaultAtor);
  }
  countTimeMakeDame = 0;
  bonusMoveSpeed = 1;
  // The listeners are attached when InitBot runs, 0.1 s from now. If the bot is disabled before
  // that, CancelInvoke in OnDisable drops the call and Subscribe(false) finds nothing to remove.
  Invoke("InitBot", 0.1f);
  SetParam(JumpOutHash, "JumpOutVehicle");
  SetParam(DeadTypeHash, "DeadType");
  SetParam(IdleOnVehicleHash, "IdleOnVehicle");
  SetParam(LandedHash, "Landed");
  SetParam(DroppingHash, "DropMH6");
  SetParam(IsDeadHash, "IsDead");
}

void HumanMoveBase_Plus::InitBot() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (stats && stats->moveSpeed != 0) moveSpeed = tempMoveSpeed = stats->moveSpeed;
  Subscribe(true);
}

// The subscribed_ flag makes repeated calls harmless: OnDead unsubscribes, OnDisable asks again,
// and the second call returns at once. A listener added here needs its matching removal below.
void HumanMoveBase_Plus::Subscribe(bool on) {
  if (!botNet || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    botNet->IsDead.AddListener(Bind<&HumanMoveBase_Plus::OnDead>(this));
    botNet->IsHit1.AddListener(Bind<&HumanMoveBase_Plus::OnHit1>(this));
    botNet->IsHit2.AddListener(Bind<&HumanMoveBase_Plus::OnHit2>(this));
    return;
  }
  botNet->IsDead.RemoveListener(Bind<&HumanMoveBase_Plus::OnDead>(this));
  botNet->IsHit1.RemoveListener(Bind<&HumanMoveBase_Plus::OnHit1>(this));
  botNet->IsHit2.RemoveListener(Bind<&HumanMoveBase_Plus::OnHit2>(this));
}

void HumanMoveBase_Plus::OnDisable() {
  // CheckParent and ReCalculatorPath re-arm themselves, so without this a pending call would carry
  // on into the bot's next life.
  CancelInvoke();
  StopAllCoroutines();
  // A pooled bot starts its next life without this life's actions and listeners.
  botAction.Clear();
  Subscribe(false);
  DropVehicleListener();
  currentState = HumanState::None;
  ChangeAnimOverride(kOverrideDefault, nullptr);
  GetTransform()->SetParent(nullptr);
}

void HumanMoveBase_Plus::Update() {
  if (!botAction.Empty()) botAction.Invoke();
}

void HumanMoveBase_Plus::Install(const Controller& controller) {
  if (ator && controller && ator->RuntimeController() != controller) ator->SetRuntimeController(controller);
}

void HumanMoveBase_Plus::ChangeAnimOverride(int overrideType, const Controller& newAtor) {
  switch (overrideType) {
    case kOverrideDefault:
      Install(defaultAtor);
      break;
    case kOverrideGiven:
      Install(newAtor);
      break;
    case kOverrideParachute:
    case kOverrideHangglider: {
      // The state changes only if the controller exists. Both hanging kinds share OnParachute, and
      // as that is not None, CheckParent keeps polling until JumpOutDone resets it.
      const Controller& hanging = overrideType == kOverrideParachute ? parachuteAtorOverride : hanggliderAtorOverride;
      if (!hanging) break;
      Install(hanging);
      currentState = HumanState::OnParachute;
      break;
    }
    default:
      break;
  }
}

// ---- riding and jumping

void HumanMoveBase_Plus::SetBotStartOnCar(const std::string& animName, int deadTypeOnCar,
                                          const Ref<BotNetwork>& vehicleBotnet, float delayJumpOutTime) {
  SetAnimBool(IdleOnVehicleHash, true);
  if (ator) ator->Play(animName);
  if (deadTypeOnCar > 5) SetAnimFloat(DeadTypeHash, static_cast<float>(deadTypeOnCar));
  if (vehicleBotnet) {
    // The previous vehicle is released first, or its explosion would still throw this rider off
    // the new one.
    DropVehicleListener();
    vehicle_ = vehicleBotnet;
    vehicle_->IsDead.AddListener(Bind<&HumanMoveBase_Plus::OnVehicleExplosion>(this));
  }
  if (delayJumpOutTime > 0) SetBotJumpOut(delayJumpOutTime, nullptr);
}

void HumanMoveBase_Plus::OnVehicleExplosion(bool isDead) {
  if (!isDead) return;
  // The vehicle went first: the rider is off at once.
  DropVehicleListener();
  JumpOutDone();
}

void HumanMoveBase_Plus::DropVehicleListener() {
  if (vehicle_) vehicle_->IsDead.RemoveListener(Bind<&HumanMoveBase_Plus::OnVehicleExplosion>(this));
  vehicle_ = nullptr;
}

void HumanMoveBase_Plus::SetBotJumpOut(float delayTime, const Ref<GameObject>& objToDestroy) {
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(SetBotJumpOutDelay(delayTime, objToDestroy));
}

// The object is passed by value so that the coroutine holds its own reference; the caller's may be
// gone by the time the wait ends.
Routine HumanMoveBase_Plus::SetBotJumpOutDelay(float delayTime, Ref<GameObject> objToDestroy) {
  co_await WaitForSeconds(delayTime);
  SetAnimTrigger(JumpOutHash);
  StartCoroutine(OnJump(std::move(objToDestroy)));
}

Routine HumanMoveBase_Plus::OnJump(Ref<GameObject> objToDestroy) {
  // The pause lets the trigger take the animator into the jump state, whose length is read next.
  // With a 1.5 s clip the waits are 0.1 s and 1.35 s, so the rider is released 0.05 s before the
  // clip's length has passed.
  co_await WaitForSeconds(0.1f);
  const float length = ator && ator->LayerCount() > 0 ? ator->GetCurrentAnimatorStateInfo(0).length : 0;
  co_await WaitForSeconds(length - 0.15f);
  // A rider killed during the jump stays where he is.
  if (IsBotDead()) co_return;
  SetAnimFloat(DeadTypeHash, static_cast<float>(BattleRandom::Source().Range(1, 3)));
  if (objToDestroy) Destroy(objToDestroy);
  JumpOutDone();
}

void HumanMoveBase_Plus::JumpOutDone() {
  ChangeAnimOverride(kOverrideDefault, nullptr);
  if (botAgent) botAgent->SetEnabled(true);
  GetTransform()->SetParent(nullptr);
  SetAnimBool(IdleOnVehicleHash, false);
  OnJumpOutDone.Publish();
  currentState = HumanState::None;
}

void HumanMoveBase_Plus::SetBotAttackOnVehicle(const std::string& animAttack, int makeDmgType, float timeIntervalDame,
                                               float totalTimeMakeDmg) {
  if (ator) ator->Play(animAttack);
  if (makeDmgType == kDamageOverTime)
    SetUpDmgOverTime(timeIntervalDame, totalTimeMakeDmg);
  else if (makeDmgType == kDamageOnce)
    Invoke("MakeDamage", 0.3f);
  if (EffectFire) EffectFire->SetActive(true);
}

void HumanMoveBase_Plus::SetUpDmgOverTime(float timeInterVal, float timeTotal) {
  timeIntervalMakeDame = timeInterVal;
  botAction.Add(Bind<&HumanMoveBase_Plus::MakeDamageOverTime>(this));
  // With timeTotal at 0 or below no stop is scheduled, and the hits go on until botAction is
  // cleared or SetStopDmgOverTime is called.
  if (timeTotal > 0) Invoke("SetStopDmgOverTime", timeTotal);
}

void HumanMoveBase_Plus::MakeDamageOverTime() {
  countTimeMakeDame += Time::DeltaTime();
  // The counter restarts from 0 and drops the surplus: with an interval of 0.5 s and frames of 0.2
  // s the hits fall at 0.6 s and 1.2 s.
  if (countTimeMakeDame > timeIntervalMakeDame) {
    countTimeMakeDame = 0;
    if (!IsBotDead()) MakeDamage();
  }
  if (EffectFire && target) EffectFire->GetTransform()->LookAt(target->Position());
}

void HumanMoveBase_Plus::SetStopDmgOverTime() {
  botAction.Remove(Bind<&HumanMoveBase_Plus::MakeDamageOverTime>(this));
  countTimeMakeDame = 0;
  if (EffectFire) EffectFire->SetActive(false);
}

void HumanMoveBase_Plus::MakeDamage() { TUtilities::ProcessBulletsHitNonRaycast(botNet, 1); }

void HumanMoveBase_Plus::SetBotDropOnAir(float timeToDropIdle) {
  SetAnimBool(DroppingHash, false);
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(DropOnAir(timeToDropIdle));
}

Routine HumanMoveBase_Plus::DropOnAir(float timeToDropIdle) {
  co_await WaitForSeconds(timeToDropIdle);
  SetAnimBool(DroppingHash, true);
}

// ---- release and walking

void HumanMoveBase_Plus::CheckParent() {
  if (!myTrans->Parent()) {
    // A dead bot with no parent stops polling.
    if (IsBotDead()) return;
    // SetBotMove refuses a disabled agent, so the agent goes on before the walk is asked for.
    if (botAgent) botAgent->SetEnabled(true);
    if (currentState == HumanState::None) {
      SetBotMove(nullptr);
      SetUpRootMotion(true);
      if (reCalcuratorPath) Invoke("ReCalculatorPath", reCalcuratorRate);
      return;
    }
  }
  SetUpRootMotion(false);
  Invoke("CheckParent", 0.1f);
}

std::vector<const BotNetwork*> HumanMoveBase_Plus::SameKind() { return PathPlanning::SameKindBots(botNet); }

void HumanMoveBase_Plus::SetBotMove(const Ref<Vector3D>& inputDestination) {
  if (IsBotDead() || !BotManager::Instance()) return;
  std::optional<Vector3> wanted =
      inputDestination ? std::optional<Vector3>(VelmorExtensions::ToVector3(inputDestination))
                       : TUtilities::GetBotDestinations(botNet, Bind<&HumanMoveBase_Plus::SameKind>(this), 20, 0.7f);
  if (wanted && (*wanted - myTrans->Position()).SqrMagnitude() < distanceCheckNearDestination)
    Debug::Log("Điểm Đến quá Gần Tìm điểm khác");
  NavMeshHit hit;
  // An empty path makes BotMoveAction do nothing, so if planning fails below, the bot does not
  // follow the corners of his former walk.
  m_Path = NavMeshPath();
  // The empty case is tested first because the next test reads the value. Distances are squared: a
  // point 3 m off gives 9, below 16, and is refused, while one 5 m off gives 25 and passes.
  // SamplePosition then looks for a spot on the mesh within 3 m.
  if (!wanted || (*wanted - myTrans->Position()).SqrMagnitude() < distanceCheckNearDestination || !botAgent ||
      !botAgent->Enabled() || !NavMesh::SamplePosition(*wanted, hit, 3, NavMesh::AllAreas)) {
    // The retry passes null, so a destination given by the caller is dropped in favour of one
    // picked by TUtilities.
    StartCoroutine(SetBotMoveDelay(1));
    return;
  }
  endDestination = hit.position;
  // CalculatePath returns at once for a stopped agent, so a bot that has finished a walk must be
  // released first.
  botAgent->SetIsStopped(false);
  CalculatePath();
  isLastPath = false;
  // Removing first keeps a single copy of the step when a walk is restarted.
  botAction.Remove(Bind<&HumanMoveBase_Plus::BotMoveAction>(this));
  botAction.Add(Bind<&HumanMoveBase_Plus::BotMoveAction>(this));
  currentState = HumanState::Moving;
}

Routine HumanMoveBase_Plus::SetBotMoveDelay(float delay) {
  co_await WaitForSeconds(delay);
  SetBotMove(nullptr);
}

void HumanMoveBase_Plus::TakeFirstCorner() {
  // Corner 0 is where the path starts, so the walk aims at corner 1. Fewer than two corners leave
  // the destination unchanged.
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.size() < 2) return;
  destination = corners[1];
  isLastPath = corners.size() == 2;
}

void HumanMoveBase_Plus::CalculatePath() {
  if (IsBotDead() || !botAgent || !botAgent->IsOnNavMesh() || botAgent->IsStopped()) return;
  // A failure keeps the old path; the periodic recalculation tries again.
  NavMeshPath fresh;
  if (!botAgent->CalculatePath(endDestination, fresh)) return;
  m_Path = fresh;
  pathIter = 1;
  TakeFirstCorner();
}

void HumanMoveBase_Plus::ReCalculatorPath() {
  // An endDestination that was never set is infinite and fails the height test. A skipped or
  // failed plan still re-arms the timer below, so planning resumes for a bot that was parented or
  // stopped for a while.
  if (!IsBotDead() && botAgent && botAgent->Enabled() && botAgent->IsOnNavMesh() && !botAgent->IsStopped() &&
      endDestination.y < kNoDestinationHeight && !myTrans->Parent()) {
    NavMeshPath fresh;
    if (botAgent->CalculatePath(endDestination, fresh)) {
      m_Path = fresh;
      pathIter = 1;
      TakeFirstCorner();
    }
  }
  if (!IsBotDead()) Invoke("ReCalculatorPath", reCalcuratorRate);
}

void HumanMoveBase_Plus::StopAgent() {
  if (botAgent && botAgent->Enabled() && botAgent->IsOnNavMesh()) botAgent->SetIsStopped(true);
}

void HumanMoveBase_Plus::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty()) return;
  const int count = static_cast<int>(corners.size());
  if (pathIter >= count) {
    destination = {kNone, kNone, kNone};
    StopAgent();
  }
  if (destination.x >= 10000) return;
  distanceToDes = Vector3::Distance(myTrans->Position(), destination);
  TUtilities::RotaToTarget(myTrans, destination, TurnAroundSpeed);
  // An agent of radius 0.5 counts a corner as reached within 1.3 m.
  const float reach = (botAgent ? botAgent->radius : 0) + kCornerReach;
  if (distanceToDes >= reach) return;
  if (++pathIter >= count) {
    // The step is taken off before OnBotStoped because an override may call SetBotMove there;
    // removing it afterwards would take away the new walk's step. Such a call also replaces
    // m_Path, so corners must not be read after it.
    botAction.Remove(Bind<&HumanMoveBase_Plus::BotMoveAction>(this));
    destination = {kNone, kNone, kNone};
    StopAgent();
    OnBotStoped();
    return;
  }
  destination = corners[static_cast<size_t>(pathIter)];
  isLastPath = pathIter == count - 1;
}

// ---- death

void HumanMoveBase_Plus::OnDead(bool isDead) {
  Tween::Kill(GetGameObject());
  if (isDead) botAction.Clear();
  Subscribe(false);
  OnJumpOutDone.RemoveAllListener();
  SetAnimBool(IdleOnVehicleHash, false);
  SetAnimBool(IsDeadHash, true);
}

bool HumanMoveBase_Plus::CallOperation(std::string_view name, const OperationArg& arg) {
  // The table holds the names this class gives to Invoke as text, so a renamed or added timer
  // method needs its row here. Pointers to virtual methods reach a kind's override. Unknown names
  // go on to Component.
  static const OperationTable<HumanMoveBase_Plus> table{{"InitBot", &HumanMoveBase_Plus::InitBot},
                                                        {"CheckParent", &HumanMoveBase_Plus::CheckParent},
                                                        {"ReCalculatorPath", &HumanMoveBase_Plus::ReCalculatorPath},
                                                        {"MakeDamage", &HumanMoveBase_Plus::MakeDamage},
                                                        {"SetStopDmgOverTime", &HumanMoveBase_Plus::SetStopDmgOverTime},
                                                        {"SelectAction", &HumanMoveBase_Plus::SelectAction},
                                                        {"SetDieOnLand", &HumanMoveBase_Plus::SetDieOnLand}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
