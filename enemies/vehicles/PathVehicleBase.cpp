/*
 * Moves a bot over the navigation mesh in a loop of choosing, planning and retrying. CheckParent
 * starts it once the mover has no parent; SetBotMove settles on endDestination, CalculatePath
 * fills m_Path, and BotMoveAction joins vehicleAction to drive. A goal that cannot be used goes
 * through SetBotMoveDelay, which comes back to SetBotMove. CalculatePath reports a failed search
 * through noPathFound_, which SetBotMove reads before it starts a drive. OnDead empties the chain
 * and disables the agent.
 */
#include "enemies/vehicles/PathVehicleBase.h"

#include <cmath>
#include <memory>
#include <utility>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/PathPlanning.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void PathVehicleBase::InitVehical() {
  VehicleMoveBase::InitVehical();
  // A configured speed of 0 counts as not set and leaves moveSpeed as it was.
  if (botNet && botNet->state && botNet->state->enemyStats && botNet->state->enemyStats->moveSpeed != 0) {
    moveSpeed = botNet->state->enemyStats->moveSpeed;
    tempMoveSpeed = moveSpeed;
  }
}

// Only empty curves are filled, so a template's own keys win. The defaults rise from 0 to 1 over
// 1.5, and from 0.4 at 3 to 1 at 8.
void PathVehicleBase::InitAnimationCurve() {
  if (speedUpOnStartMove.Length() == 0) speedUpOnStartMove = AnimationCurve{{0, 0}, {1.5f, 1}};
  if (SlowDownByDistance.Length() == 0) SlowDownByDistance = AnimationCurve{{3, 0.4f}, {8, 1}};
}

// Rewrites only the curve's last key: the default end (1.5, 1) becomes (2, 12) for an input of 12.
// An empty curve has no key to move, so InitAnimationCurve has to run first for the call to have
// an effect.
void PathVehicleBase::SetMoveSpeed(float inputSpeed) {
  if (speedUpOnStartMove.Length() == 0) return;
  const int last = speedUpOnStartMove.Length() - 1;
  Keyframe k = speedUpOnStartMove[last];
  k.time = 2;
  k.value = inputSpeed;
  speedUpOnStartMove.MoveKey(last, k);
}

void PathVehicleBase::StopVehical() {
  if (!attackCoroutine.IsNull()) StopCoroutine(attackCoroutine);
  vehicleAction.Clear();
}

void PathVehicleBase::CheckParent() {
  if (myTrans && myTrans->Parent()) {
    Invoke("CheckParent", 0.1f);
    return;
  }
  if (!IsBotDead() && botAgent) botAgent->SetEnabled(true);
  SetBotMove(FirstDestination());
  StartRecalculation();
}

std::vector<const BotNetwork*> PathVehicleBase::SameKindBots() { return PathPlanning::SameKindBots(botNet); }

void PathVehicleBase::SetBotMove(const Ref<Vector3D>& inputDestination) {
  if (IsBotDead() || !BotManager::Instance()) return;
  std::optional<Vector3> wanted =
      inputDestination ? std::optional<Vector3>(VelmorExtensions::ToVector3(inputDestination))
                       : TUtilities::GetBotDestinations(botNet, Bind<&PathVehicleBase::SameKindBots>(this), 20, 0.7f);
  // No destination (a house without any), too near, or no agent to drive with: try again later.
  if (!wanted || (*wanted - myTrans->Position()).SqrMagnitude() < distanceCheckNearDestination || !botAgent ||
      !botAgent->Enabled()) {
    SetBotMoveDelay(1, nullptr);
    return;
  }
  // CalculatePath judges failure by m_Path having no corners, so corners left from the last drive
  // must not remain.
  m_Path = NavMeshPath();
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(*wanted, hit, 3, NavMesh::AllAreas)) {
    SetBotMoveDelay(1, nullptr);
    return;
  }
  endDestination = hit.position;
  // This has to come before CalculatePath, which returns without searching while the agent is
  // stopped.
  if (botAgent->Enabled()) botAgent->SetIsStopped(false);
  CalculatePath();
  // A mover that found no path has answered it (killed itself or waits to retry): no drive starts.
  if (IsBotDead() || noPathFound_) return;
  countTimeSpeedUp = 0;
  const bool driving = !vehicleAction.Empty();
  OnDriveChosen();
  // A mover already under way keeps its one entry and simply follows the new path; a second entry
  // would run the drive twice a frame.
  if (driving && vehicleAction.Contains("BotMoveAction")) return;
  vehicleAction.Add(Bind<&PathVehicleBase::BotMoveAction>(this));
  OnDriveStarted();
  OnSoundMove();
}

void PathVehicleBase::SetBotMoveDelay(float delayTime, const Ref<Vector3D>& destinations) {
  // One retry waits at a time, the latest asked for: a mover that asks every frame (standing at its
  // last corner) would otherwise start a retry a frame, each re-arming itself for ever.
  if (retry_.IsRunning()) StopCoroutine(retry_);
  retry_ = StartCoroutine(SetBotMoveDelayTask(delayTime, destinations));
}

Routine PathVehicleBase::SetBotMoveDelayTask(float delayTime, Ref<Vector3D> destinations) {
  co_await WaitForSeconds(delayTime);
  // This retry is done waiting: one the move asks for next is a new one.
  retry_ = Coroutine();
  // retry_ must be cleared by now: SetBotMove may ask for another retry, and SetBotMoveDelay would
  // otherwise stop the very coroutine that is running.
  SetBotMove(destinations);
}

void PathVehicleBase::CalculatePath() {
  noPathFound_ = false;
  if (IsBotDead() || !botAgent) return;
  if (!botAgent->Enabled()) {
    NavMeshHit near;
    // The body is put on the nearest mesh point within 5 before the agent is enabled, so the agent
    // starts from a place on the mesh. The whole choice then begins again through SetBotMove.
    if (NavMesh::SamplePosition(myTrans->Position(), near, 5, NavMesh::AllAreas)) {
      myTrans->SetPosition(near.position);
      botAgent->SetEnabled(false);
      if (!IsBotDead()) botAgent->SetEnabled(true);
    }
    if (!botAgent->Enabled()) botAgent->SetEnabled(true);
    SetBotMove(nullptr);
    return;
  }
  if (!botAgent->IsOnNavMesh() || botAgent->IsStopped()) return;
  if (PathPlanning::Plan(*botAgent, endDestination, m_Path)) {
    // Corner 0 is the path's start, so corner 1 is the first to head for.
    pathIter = 1;
    OnCalculatePathSuccess();
  }
  // Failure depends on the corners, not on Plan's result: a false result that still left corners
  // calls neither hook.
  if (m_Path.Corners().empty()) {
    noPathFound_ = true;
    OnNoPath();
  }
}

// Writes only to the caller's path, so m_Path stays usable if this fails. The height test rejects
// endDestination's initial infinity.
bool PathVehicleBase::RecalculateInto(NavMeshPath& fresh) {
  if (IsBotDead() || !botAgent || !botAgent->Enabled() || !botAgent->IsOnNavMesh() || botAgent->IsStopped() ||
      !(endDestination.y < 1000) || myTrans->Parent())
    return false;
  return botAgent->CalculatePath(endDestination, fresh);
}

// The bonus starts below half of maxRotaAdd and grows as the distance shrinks. With a speed of 20
// and a maxRotaAdd of 10, distance 5 gives 20, distance 2 gives 26 and distance 0 gives 30.
float PathVehicleBase::CaculatorRotaSpeedByDistance(float rotaSpeedIn, float currentDistance, float maxRotaAdd) const {
  return currentDistance < maxRotaAdd / 2 ? rotaSpeedIn + (maxRotaAdd - 2 * currentDistance) : rotaSpeedIn;
}

void PathVehicleBase::OnSoundMove() {
  if (!audioSource1 || !(audioSource1->Volume() < 0.7f)) return;
  audioSource1->SetVolume(audioSource1->Volume() + 0.05f);
  Invoke("OnSoundMove", 0.1f);
}

void PathVehicleBase::OffSoundMove() {
  if (!audioSource1 || !(audioSource1->Volume() > 0)) return;
  audioSource1->SetVolume(audioSource1->Volume() - 0.1f);
  Invoke("OffSoundMove", 0.1f);
}

void PathVehicleBase::MuteSound() {
  if (audioSource1 && audioSource1->Volume() > 0) audioSource1->SetVolume(0);
}

void PathVehicleBase::OnDead(bool) {
  // Drift runs its tween on this same object, so a slide under way is killed too.
  Tween::Kill(GetGameObject());
  vehicleAction.Clear();
  if (botAgent) botAgent->SetEnabled(false);
}

namespace {
// One slide under way: its own heading, so that slides started on one mover do not share one.
class DriftSlide {
 public:
  DriftSlide(Ref<PathVehicleBase> mover, Vector3 direction, float follow, float angle, ActionChain::Action done)
      : mover_(std::move(mover)), direction_(direction), follow_(follow), angle_(angle), done_(std::move(done)) {}

  void Step(float v) {
    if (!mover_ || !mover_->myTrans) return;
    const Ref<Transform>& t = mover_->myTrans;
    // The direction follows the heading from before this step's yaw. A follow of 0.5 closes half
    // the gap each step; 1 makes the slide go straight along the mover's forward.
    direction_ += (t->Forward() - direction_) * follow_;
    t->SetPosition(t->Position() + direction_ * v);
    t->SetRotation(t->Rotation() * Quaternion::Euler(0, angle_, 0));
  }
  void Done() {
    if (mover_ && done_) done_();
  }

 private:
  Ref<PathVehicleBase> mover_;
  Vector3 direction_;
  float follow_;
  float angle_;
  ActionChain::Action done_;
};
}  // namespace

// Only the length of movement counts, as the slide sets out along the mover's forward. driftValue
// is clamped to 0..1, so passing 2 acts as 1.
void PathVehicleBase::Drift(Vector3 movement, float driftTime, float diftAngle, float driftValue,
                            ActionChain::Action OnDrifDone) {
  if (!myTrans) return;
  auto slide =
      std::make_shared<DriftSlide>(std::static_pointer_cast<PathVehicleBase>(shared_from_this()), myTrans->Forward(),
                                   Mathf::Clamp01(driftValue), diftAngle, std::move(OnDrifDone));
  Tween::Value(GetGameObject(), movement.Magnitude(), 0, driftTime,
               VelmorFW::EventDriven::Delegate<void(float)>(Bind<&DriftSlide::Step>(slide)))
      .OnComplete(VelmorFW::EventDriven::Delegate<void()>(Bind<&DriftSlide::Done>(slide)));
}

bool PathVehicleBase::CallOperation(std::string_view name, const OperationArg& arg) {
  // These names must match the strings given to Invoke; a name not listed goes on to the base
  // class.
  static const OperationTable<PathVehicleBase> table{{"CheckParent", &PathVehicleBase::CheckParent},
                                                     {"OnSoundMove", &PathVehicleBase::OnSoundMove},
                                                     {"OffSoundMove", &PathVehicleBase::OffSoundMove}};
  return table.Call(this, name, arg) || VehicleMoveBase::CallOperation(name, arg);
}
