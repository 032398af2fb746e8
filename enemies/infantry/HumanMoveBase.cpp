/*
 * Walks a foot soldier from its release to its arrival and settles its body when it dies. Enabling
 * starts a poll that waits until the bot has no parent; SetBotMove then picks a point, WalkTo
 * plans the path, and Update runs BotMoveAction through botAction until the last corner. The walk
 * lives in endDestination, m_Path and pathIter, which have to change together. A death clears
 * botAction and chooses by the animator's DeadType what happens to the body, so whoever seats or
 * frees the bot has to keep that parameter current.
 */
#include "enemies/infantry/HumanMoveBase.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/PathPlanning.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The blast bearing code: 3 ahead, rising 1 for each 90 degrees clockwise.
constexpr float kBearingPerDegree = 0.01111f;
// Values 0 to 3 have no constant here; OnDead takes them in its default branch.
constexpr int kDeadSkid = 4, kDeadHanging = 5, kDeadJeep = 6, kDeadBlast = 7, kDeadRope = 8, kDeadBoatBlast = 9;
}  // namespace

void HumanMoveBase::CheckAndSetParam(int& hashNumber, const std::string& paramName, const std::string&) {
  hashNumber = Animator::StringToHash(paramName);
}

// The hashes start at 0, so this has to run before any parameter is set; OnEnable calls it first.
void HumanMoveBase::GetHashAtor() {
  const std::string miss = "Không tìm thấy Param ";
  CheckAndSetParam(DeadTypeHash, "DeadType", miss + "DeadType");
  CheckAndSetParam(JumpOutBoatHash, "JumpOutBoat", miss + "JumpOutBoat");
  CheckAndSetParam(LandedHash, "Landed", miss + "Landed");
  CheckAndSetParam(LandedTypeHash, "LandType", miss + "LandType");
  CheckAndSetParam(DeadHash, "Dead", miss + "Dead");
  CheckAndSetParam(ExplosionDeadHash, "ExplosionDead", miss + "ExplosionDead");
  CheckAndSetParam(CarTypeHash, "CarType", miss + "CarType");
  CheckAndSetParam(GetHitHash, "GetHit", miss + "GetHit");
}

void HumanMoveBase::CheckInput() {
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
  TUtilities::CheckInput(botAgent, GetGameObject(), "NavMeshAgent");
  if (!ator) ator = GetComponentInChildren<Animator>(true);
  if (!ator) Debug::LogError("Không tìm thấy Ator trong Bot");
}

// subscribed_ makes repeated calls harmless: a second "on" adds no second set of listeners, which
// would handle one hit or death twice, and an "off" without an "on" does nothing.
void HumanMoveBase::Subscribe(bool on) {
  if (!botNet || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    botNet->IsDead.AddListener(Bind<&HumanMoveBase::OnDead>(this));
    botNet->IsHit1.AddListener(Bind<&HumanMoveBase::OnGetHit>(this));
    botNet->IsHit2.AddListener(Bind<&HumanMoveBase::OnGetHit>(this));
    botNet->IsHit3.AddListener(Bind<&HumanMoveBase::OnGetHit>(this));
    return;
  }
  botNet->IsDead.RemoveListener(Bind<&HumanMoveBase::OnDead>(this));
  botNet->IsHit1.RemoveListener(Bind<&HumanMoveBase::OnGetHit>(this));
  botNet->IsHit2.RemoveListener(Bind<&HumanMoveBase::OnGetHit>(this));
  botNet->IsHit3.RemoveListener(Bind<&HumanMoveBase::OnGetHit>(this));
}

void HumanMoveBase::EnableCommon(float speedScale) {
  myTrans = GetTransform();
  if (botNet && botNet->Enabled() && PlayerManager::myPlayer) {
    target = PlayerManager::myPlayer;
    Subscribe(true);
  }
  botAction.Clear();
  // A soldier without a kind walks at 4; a kind's speed holds whatever it is, so a kind of speed 0
  // stands where it is put.
  tempMoveSpeed = 4;
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (stats) {
    moveSpeed = stats->moveSpeed;
    // The walk uses the scaled value: a kind of speed 6 with a scale of 0.5 keeps moveSpeed 6 and
    // walks at 3.
    tempMoveSpeed = moveSpeed * speedScale;
  }
  // A pause cut short by OnDisable never reaches its own end. Were the flag left set, the next
  // pause would restore the speed saved in the earlier life.
  stopping_ = false;
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  // Off until Released finds the bot free, so the agent does not work against a carrier that moves
  // it.
  if (botAgent) botAgent->SetEnabled(false);
  Landed = false;
}

void HumanMoveBase::OnEnable() {
  GetHashAtor();
  EnableCommon(1);
  if (ator) ator->Rebind();
  // The first parent check comes 0.2 s after the kind's Init, so Init has run before the walk can
  // start.
  Invoke("CheckParent", 0.3f);
  Invoke("Init", 0.1f);
}

void HumanMoveBase::OnDisable() {
  // Timers, tasks and tweens are all ended here, since any of them could otherwise still move or
  // detach the bot after it is disabled or enabled again.
  CancelInvoke();
  StopAllCoroutines();
  Tween::Kill(GetGameObject());
  botAction.Clear();
  Subscribe(false);
  DropCarListener();
}

void HumanMoveBase::Update() {
  if (!botAction.Empty()) botAction.Invoke();
}

bool HumanMoveBase::Released() {
  if (!myTrans) return false;
  if (myTrans->Parent()) {
    // A bot that dies on board stops polling; the death handles its body.
    if (!IsBotDead()) Invoke("CheckParent", 0.1f);
    return false;
  }
  if (IsBotDead()) return false;
  // SetBotMove kills a bot whose agent is not on the mesh, and a disabled agent counts as such, so
  // the agent has to be on before CheckParent starts the walk.
  if (botAgent) botAgent->SetEnabled(true);
  return true;
}

void HumanMoveBase::CheckParent() {
  if (!Released()) return;
  SetBotMove(nullptr);
  // Ends at once unless reCalcuratorPath is set.
  StartCoroutine(ReCalculatorPath());
  OnOutParentDone();
}

Routine HumanMoveBase::WaitInit() {
  co_await WaitForSeconds(0.1f);
  Init();
}

void HumanMoveBase::SetBotMove(const Ref<Vector3D>& inputDestination) {
  // IsBotDead is also true without a hub, so botNet can be used below without another check.
  if (IsBotDead() || !BotManager::Instance()) return;
  if (!botAgent || !botAgent->IsOnNavMesh()) {
    // A soldier that cannot walk from where it stands dies (credited to the player).
    botNet->Health = kOffMeshHealth;
    botNet->BotTakeDamage(true, 1, kOffMeshDamage, false);
    return;
  }
  std::optional<Vector3> wanted =
      inputDestination ? std::optional<Vector3>(VelmorExtensions::ToVector3(inputDestination))
                       : TUtilities::GetBotDestinations(botNet, Bind<&HumanMoveBase::SameKind>(this), 20, 0.7f);
  // A destination too near, or an agent switched off, is retried with the walk under way kept; a
  // destination off the mesh is retried with the path given up.
  NavMeshHit hit;
  if (!wanted || Vector3::Distance(*wanted, myTrans->Position()) < 1 || !botAgent->Enabled()) {
    // The retry passes null, so a destination given by the caller is not tried again; the next one
    // of the house takes its place.
    StartCoroutine(SetBotMoveDelay(1));
    return;
  }
  m_Path = NavMeshPath();
  if (!NavMesh::SamplePosition(*wanted, hit, 3, NavMesh::AllAreas)) {
    StartCoroutine(SetBotMoveDelay(1));
    return;
  }
  // The walk goes to the mesh point found within 3 m of the wanted one, not to the wanted point
  // itself.
  WalkTo(hit.position);
}

void HumanMoveBase::WalkTo(Vector3 onMesh) {
  endDestination = onMesh;
  // Has to come before CalculatePath, which returns without planning while the agent is stopped,
  // as it is after each arrival.
  if (botAgent->Enabled()) botAgent->SetIsStopped(false);
  CalculatePath();
  // Planning can kill the bot, and a dead one must not get a walking step back. The name check
  // keeps a restarted walk from adding the step twice, which would double its speed.
  if (IsBotDead() || botAction.Contains("BotMoveAction")) return;
  botAction.Add(Bind<&HumanMoveBase::BotMoveAction>(this));
}

std::vector<const BotNetwork*> HumanMoveBase::SameKind() { return PathPlanning::SameKindBots(botNet); }

Routine HumanMoveBase::SetBotMoveDelay(float delay) {
  co_await WaitForSeconds(delay);
  SetBotMove(nullptr);
}

void HumanMoveBase::CalculatePath() {
  if (IsBotDead() || !botAgent || !botAgent->Enabled() || !botAgent->IsOnNavMesh() || botAgent->IsStopped()) return;
  if (PathPlanning::Plan(*botAgent, endDestination, m_Path)) {
    // Corner 0 is the point the path starts from, so the walk heads for corner 1.
    pathIter = 1;
    OnCalculatePathSuccess();
    return;
  }
  // With no path to the end the bot is killed instead of being left standing out of reach.
  botNet->BotTakeDamage(true, 1, PathPlanning::kForcedKillDamage, false);
}

bool HumanMoveBase::StepAlongPath() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  // False means that no corner was left when the step began, as with an empty path; BotMoveAction
  // then decides how to go on.
  if (corners.empty() || pathIter >= static_cast<int>(corners.size())) return false;
  destination = corners[static_cast<size_t>(pathIter)];
  TUtilities::RotaToTarget(myTrans, destination, rotaSpeed);
  const float distance = Vector3::Distance(myTrans->Position(), destination);
  WhileWalking(destination, distance);
  // With a radius of 0.5 the bot steps on while it is more than 0.6 from the corner, then takes
  // the next one. On a path of three corners pathIter goes 1, 2, and reaching 3 ends the walk.
  if (distance > botAgent->radius + 0.1f) {
    if (botAgent->Enabled() && botAgent->IsOnNavMesh())
      botAgent->Move(myTrans->Forward() * (Time::DeltaTime() * tempMoveSpeed));
  } else if (++pathIter >= static_cast<int>(corners.size())) {
    OnBotStopMove();
  }
  // Also true on the step that ended the walk, so BotMoveAction does not report the same arrival a
  // second time.
  return true;
}

void HumanMoveBase::BotMoveAction() {
  if (StepAlongPath()) return;
  // The path ran out before an arrival was reported. With a radius of 0.5, up to 1.5 from the end
  // counts as arrived; farther away a new destination is asked for.
  if (Vector3::Distance(myTrans->Position(), endDestination) <= botAgent->radius + 1)
    OnBotStopMove();
  else
    SetBotMove(nullptr);
}

void HumanMoveBase::OnBotStopMove() {
  destination = {kNone, kNone, kNone};
  if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(true);
  // Removed before OnStopMove, so that a kind that starts another walk there keeps its new step.
  botAction.Remove(Bind<&HumanMoveBase::BotMoveAction>(this));
  OnStopMove();
}

Routine HumanMoveBase::ReCalculatorPath() {
  // A dead bot has no walk left to re-plan; the task ends instead of polling for good.
  while (reCalcuratorPath && !IsBotDead()) {
    co_await WaitForSeconds(1.5f);
    if (IsBotDead() || !botAgent || !botAgent->Enabled() || !botAgent->IsOnNavMesh() || botAgent->IsStopped() ||
        !HasDestination(endDestination) || myTrans->Parent())
      continue;
    NavMeshPath fresh;
    // A failed re-plan keeps the old path and, unlike CalculatePath, does not kill the bot. A new
    // path starts where the bot stands, so the corner index goes back to 1 with it.
    if (botAgent->CalculatePath(endDestination, fresh)) {
      m_Path = fresh;
      pathIter = 1;
    }
  }
}

void HumanMoveBase::StopMove(float stopTime) {
  // A coroutine cannot start on an inactive object, so the pause is dropped there.
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(StopMoveTask(stopTime));
}

Routine HumanMoveBase::StopMoveTask(float stopTime) {
  // The walk steps at tempMoveSpeed, so the pause goes through it; overlapping stops restore the
  // speed from before the first.
  if (!stopping_) stoppedSpeed_ = tempMoveSpeed;
  stopping_ = true;
  moveSpeed = 0;
  tempMoveSpeed = 0;
  co_await WaitForSeconds(stopTime);
  stopping_ = false;
  tempMoveSpeed = stoppedSpeed_;
  moveSpeed = stoppedSpeed_;
}

void HumanMoveBase::OnGetHit() {
  if (allowGetHit) SetAnimTrigger(GetHitHash);
}

void HumanMoveBase::SetAnimDead(int DeadType, int ExplosionType) {
  SetAnimFloat(DeadTypeHash, static_cast<float>(DeadType));
  // A negative type leaves the blast direction as it was.
  if (ExplosionType >= 0) SetAnimFloat(ExplosionDeadHash, static_cast<float>(ExplosionType));
}

void HumanMoveBase::SetbotDeadAroundCar() {
  SetAnimFloat(DeadTypeHash, kDeadBlast);
  SetAnimTrigger(DeadHash);
}

void HumanMoveBase::OnDead(bool isDead) {
  if (!isDead) return;
  // A rider waiting to play its exit has its animator frozen at speed 0, and its death would stay
  // frozen too.
  if (ator) ator->SetSpeed(1);
  botAction.Clear();
  // Read once, so a carrier has to set DeadType before the death message arrives. Without an
  // animator it reads 0 and the death counts as a walking one.
  switch (static_cast<int>(AnimFloat(DeadTypeHash))) {
    case kDeadSkid:
      Invoke("SetNullParent", 0.5f);
      break;
    case kDeadHanging:
      break;
    case kDeadJeep:
    case kDeadBlast:
      StartCoroutine(ClearParentLater(0.3f));
      break;
    case kDeadRope:
      SetNullParent();
      break;
    case kDeadBoatBlast:
      SettleOnGround(myTrans->Position() + myTrans->Forward() * 6 + Vector3::Up() * 5);
      StartCoroutine(ClearParentLater(0.3f));
      break;
    default:
      myTrans->SetParent(nullptr);
      StartCoroutine(CheckDeadByExPlosion());
  }
}

Routine HumanMoveBase::ClearParentLater(float delay) {
  co_await WaitForSeconds(delay);
  myTrans->SetParent(nullptr);
}

void HumanMoveBase::SettleOnGround(Vector3 above) {
  RaycastHit hit;
  // With no ground in reach the body stays as it is, its tilt included.
  if (!Physics::Raycast(above, Vector3::Down(), hit, 50, groundLayer)) return;
  myTrans->SetRotation(Quaternion::Euler(0, myTrans->EulerAngles().y, 0));
  const Vector3 at = myTrans->Position();
  Tween::Move(GetGameObject(), {at.x, hit.point.y, at.z}, 0.5f);
}

Routine HumanMoveBase::CheckDeadByExPlosion() {
  // An enabled agent would hold the body to the mesh while the tween moves it.
  if (botAgent) botAgent->SetEnabled(false);
  co_await WaitForSeconds(0.05f);
  if (!botNet || botNet->DeadByExplosion == 0 || AnimFloat(DeadTypeHash) >= 3) co_return;
  // The body is thrown 6 m away from the blast.
  const float turn = (botNet->DeadByExplosion - 3) / kBearingPerDegree;
  // A code of 4 gives (4 - 3) / 0.01111, about 90 degrees: the blast came from the right, and the
  // backward vector turned by 90 degrees points to the left, away from it.
  const Vector3 away = Quaternion::Euler(0, turn, 0) * (myTrans->Forward() * -6);
  SettleOnGround(myTrans->Position() + away + Vector3::Up() * 5);
  SetAnimFloat(ExplosionDeadHash, botNet->DeadByExplosion);
  // OnDead has already made its choice by now, so this value only steers the animation and does
  // not start the detaching of a blast death.
  SetAnimFloat(DeadTypeHash, kDeadBlast);
}

void HumanMoveBase::SetNullParent() {
  myTrans->SetParent(nullptr);
  const Vector3 at = myTrans->Position();
  // Without mesh within 100 the body falls 100 straight down, so the drop always has an end.
  LandPos = NavMesh::SamplePosition(at, navHit, 100, NavMesh::AllAreas) ? navHit.position : at + Vector3::Down() * 100;
  DropSpeed = 12;
  const float yaw = myTrans->LocalEulerAngles().y;
  Tween::RotateLocal(GetGameObject(), Vector3{0, yaw, 0}, 0.5f);
  Ref<HumanMoveBase> self(std::static_pointer_cast<HumanMoveBase>(shared_from_this()));
  // The duration makes 12 the average speed: a fall of 24 takes 2 s, slow at first because of the
  // easing. The callback holds a reference to the component, so it checks for destruction before
  // touching it.
  Tween::Move(GetGameObject(), LandPos, Vector3::Distance(at, LandPos) / DropSpeed)
      .SetEase(Ease::InCubic)
      .OnComplete([self] {
        if (!self || self->IsDestroyed()) return;
        self->Landed = true;
        if (static_cast<int>(self->AnimFloat(self->DeadTypeHash)) != kDeadJeep) self->SetAnimTrigger(self->LandedHash);
      });
}

bool HumanMoveBase::CallOperation(std::string_view name, const OperationArg& arg) {
  // These names are the strings this class gives to Invoke, so a renamed entry has to change in
  // both places. Pointers to virtual methods still reach the override, so a kind's own Init or
  // CheckParent is the one that runs.
  static const OperationTable<HumanMoveBase> table{{"CheckParent", &HumanMoveBase::CheckParent},
                                                   {"Init", &HumanMoveBase::Init},
                                                   {"SetNullParent", &HumanMoveBase::SetNullParent},
                                                   {"JumpOutVehicle", &HumanMoveBase::JumpOutVehicle},
                                                   {"JumpOutCarDone", &HumanMoveBase::JumpOutCarDone}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
