/*
 * Drives the group through droneAction, whose steps replace one another: DroneMoveOnLive for a
 * flight to a slot, then, after a loss, MoveChilToStartPath and MoveChilFollowPath. At a slot the
 * group waits until CheckAllChilAttackDone has counted one report per drone, then flies on.
 * StopToShowLaser halts the whole chain during a strike. HaveChildead is a one-way switch from
 * slot flights to the figure eight, cleared only in OnEnable. On the figure eight the group moves
 * the drones' followPos points, not the drones themselves.
 */
#include "enemies/air/PBRDroneGroup.h"

#include <algorithm>

#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VMF_HelperRecords.h"
#include "enemies/PathPlanning.h"
#include "enemies/air/DroneScifiMove.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kLeaderTurnRate = 40;
// The formation's circle: five places 72 degrees apart, 3 units out.
constexpr float kSpawnAngleStep = 72, kSpawnRadius = 3;
// The damage that ends a group without drones.
constexpr int kEndGroupDamage = 9999999;
// The figure eight around the leader: width, height, tangent length and depth offset.
constexpr float kEightWidth = 5, kEightHeight = 5, kEightTangent = 1.8f, kEightDepth = 2.5f;
constexpr float kScatterDistance = 13, kScatterTime = 0.8f;

// The point of the closed path at a share of it; the whole path's end is its start (the chain
// itself has no segment past its last key).
Vector3 PathPoint(const BezierTrans& path, float share) { return path.GetBezierPointAllPoint(share >= 1 ? 0 : share); }
}  // namespace

// InitAirPlane has to run after these resets, or the drones and the first step it adds would be
// wiped. The strike timer starts full, which is why the first arrival already calls a strike.
void PBRDroneGroup::OnEnable() {
  StopAllCoroutines();
  AirPlaneMoveBase::OnEnable();
  numberChilAttackDone = 0;
  HaveChildead = false;
  onMoveOnLive = true;
  droneAction.Clear();
  droneChilList.clear();
  CountTimeCallFighterDelay = timeCallFighterDelay;
}

// The steps and the drones' death notices hold this group; a gone group keeps none of them.
void PBRDroneGroup::OnDisable() {
  droneAction.Clear();
  for (const Ref<BotNetwork>& hub : watched_)
    if (hub) hub->IsDead.RemoveListener(Bind<&PBRDroneGroup::OnChilDroneDead>(this));
  watched_.clear();
}

void PBRDroneGroup::InitAirPlane() {
  FacePlayer();
  if (botNet && botNet->IsActiveAndEnabled())
    if (Ref<Transform> player = TUtilities::TargetTrans()) {
      botNet->totalDamageScale = 0;
      target = player;
    }
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes()) {
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  }
  if (listBotID && !listBotID->empty()) SpawnDrones();
  if (droneChilList.empty()) {
    // A leader that cannot be shot and has no drone to lose would hold its round for ever.
    Debug::LogError("PBRDroneGroup: " + GetGameObject()->Name() + " has no drones to carry; taken out of the battle");
    KillBot();
    return;
  }
  GetDestinations();
  // Must follow GetDestinations, which sets CountTime to 0: only the first flight hands GlideStep
  // a head start of 40, later ones begin from 0.
  CountTime = 40;
  droneAction.Add(Bind<&PBRDroneGroup::DroneMoveOnLive>(this));
}

void PBRDroneGroup::SpawnDrones() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  for (size_t i = 0; i < listBotID->size(); ++i) {
    // The ring stands in world axes and does not turn with the leader. Index 0 is 3 units straight
    // above it; index 1, at 72 degrees, is about 2.85 to the side and 0.93 up.
    const Vector3 place = GetSpawmPos(static_cast<float>(i) * kSpawnAngleStep, kSpawnRadius);
    Ref<BotNetwork> bot = manager->SpawnBot((*listBotID)[i], Vector3::Zero(), BotManager::SpawnType::None, nullptr);
    if (!bot) continue;
    // Depth by list index along world z, none from the fifth drone on. The index also counts
    // skipped entries, so a failed spawn leaves its place empty and the others keep theirs.
    static const float kShiftZ[] = {-5, 0, 5, 5};
    const float shift = i < 4 ? kShiftZ[i] : 0;
    bot->GetTransform()->SetPositionAndRotation(place + Vector3(0, 0, shift), myTrans->Rotation());
    Ref<DroneScifiMove> drone = bot->GetComponent<DroneScifiMove>();
    if (!drone) {
      // A member the group cannot steer would hang where it was made and hold the round.
      Debug::LogError("PBRDroneGroup: " + bot->GetGameObject()->Name() + " has no laser drone mover; hidden");
      manager->HideBot(bot, false, 0);
      continue;
    }
    drone->pBRDroneGroup = GetGameObject()->GetComponent<PBRDroneGroup>();
    if (!drone->followPos && tempChilPosSource)
      drone->followPos = EngineObject::Instantiate(tempChilPosSource, droneChilParent)->GetTransform();
    if (drone->followPos) drone->followPos->SetPosition(bot->GetTransform()->Position());
    drone->attackPos = target;
    // Reached only by bots that have the mover, so a hidden one is neither watched nor counted.
    // watched_ lets OnDisable unhook the drones still alive.
    bot->IsDead.AddListener(Bind<&PBRDroneGroup::OnChilDroneDead>(this));
    watched_.push_back(bot);
    droneChilList.push_back(drone);
  }
}

void PBRDroneGroup::StateAction() {
  // The strike timer below runs on while the steps are paused, so with the defaults the 20 s
  // between strikes include the 2 s of painting.
  if (!StopToShowLaser) droneAction.Invoke();
  CountTimeCallFighterDelay += Time::DeltaTime();
}

Vector3 PBRDroneGroup::GetSpawmPos(float angle, float distance) const {
  return myTrans->Position() + Quaternion::AngleAxis(angle, Vector3::Forward()) * (Vector3::Up() * distance);
}

std::vector<const BotNetwork*> PBRDroneGroup::SameKind() { return PathPlanning::SameKindBots(botNet); }

void PBRDroneGroup::GetDestinations() {
  CountTime = 0;
  // A house without slots keeps the group where it is.
  destination = TUtilities::GetBotDestinations(botNet, Bind<&PBRDroneGroup::SameKind>(this), 20, 0.7f)
                    .value_or(myTrans->Position());
}

void PBRDroneGroup::DroneMoveOnLive() {
  float d = 0;
  tempMoveSpeed = GlideStep(destination, CountTime, d);
  if (target) TUtilities::RotaToTarget(myTrans, target->Position(), kLeaderTurnRate);
  if (d > 1) return;
  // Removed before anything else because SetStartAttackLaser may add the same step again for the
  // next slot; a later removal would strip that one too. ActionChain must allow steps to change it
  // while it is being invoked.
  droneAction.Remove(Bind<&PBRDroneGroup::DroneMoveOnLive>(this));
  // Stays false until the next enable, even on later flights, so it marks only the first approach.
  onMoveOnLive = false;
  if (CountTimeCallFighterDelay >= timeCallFighterDelay) SetStartAttackLaser();
  // A drone lost on the first approach takes effect here, on arrival. When a strike has just
  // begun, the drones do not fire at this slot, and the next flight is already waiting for the
  // laser to end.
  if (HaveChildead)
    SetBotMoveEightNumberPath();
  else if (!StopToShowLaser)
    SetChilAttack();
}

void PBRDroneGroup::SetChilAttack() {
  // Reset before the attacks start, so that a drone reporting back at once is still counted.
  numberChilAttackDone = 0;
  for (const Ref<DroneScifiMove>& d : droneChilList) d->StartAttack();
}

void PBRDroneGroup::CheckAllChilAttackDone() {
  ++numberChilAttackDone;
  if (numberChilAttackDone == static_cast<int>(droneChilList.size())) MoveAndReAttack();
}

void PBRDroneGroup::MoveAndReAttack() {
  // After a loss the survivors go on attacking from the path, and their reports must not send the
  // leader to another slot.
  if (HaveChildead) return;
  GetDestinations();
  droneAction.Add(Bind<&PBRDroneGroup::DroneMoveOnLive>(this));
}

void PBRDroneGroup::StopStrike() {
  if (strike_.IsRunning()) StopCoroutine(strike_);
  strike_ = Coroutine();
}

void PBRDroneGroup::SetStartAttackLaser() {
  StopStrike();
  StopToShowLaser = true;
  strike_ = StartCoroutine(CountTimeCallFighter());
  for (const Ref<DroneScifiMove>& d : droneChilList) d->ShowLaser();
  numberChilAttackDone = 0;
  // Queues the next flight, which starts only when CountTimeCallFighter lifts the pause. On the
  // figure eight this does nothing and the path step simply resumes.
  MoveAndReAttack();
  CountTimeCallFighterDelay = 0;
}

Routine PBRDroneGroup::CountTimeCallFighter() {
  co_await WaitForSeconds(timeShowLaser);
  StopToShowLaser = false;
  if (callFighter) callFighter->SpawmFighter();
  for (const Ref<DroneScifiMove>& d : droneChilList) d->HidenLaser();
}

void PBRDroneGroup::OnChilDroneDead(bool dead) {
  if (!dead) return;
  std::vector<Ref<DroneScifiMove>> survivors;
  // Goes through the whole list rather than one drone, since the notice does not say who died. The
  // dead are unhooked and detached from the leader with their world pose kept; survivors stop
  // painting.
  for (const Ref<DroneScifiMove>& d : droneChilList) {
    if (d->IsBotDead()) {
      if (d->botNet) {
        d->botNet->IsDead.RemoveListener(Bind<&PBRDroneGroup::OnChilDroneDead>(this));
        std::erase(watched_, d->botNet);
      }
      d->GetTransform()->SetParent(nullptr, true);
      continue;
    }
    d->HidenLaser();
    survivors.push_back(d);
  }
  droneChilList = std::move(survivors);
  if (droneChilList.empty()) {
    droneAction.Clear();
    if (botNet && !botNet->Dead) botNet->BotTakeDamage(true, 1, kEndGroupDamage, false);
  }
  // Also cancels the bomber of a strike still being painted. The stopped coroutine can no longer
  // lift the pause or hide the lasers, so this method does both. The timer was zeroed when the
  // strike began, so the next one is a full delay away.
  StopStrike();
  // The path is built on the first loss only. Later losses leave the survivors at their places on
  // it, with a gap.
  if (!HaveChildead && !onMoveOnLive) SetBotMoveEightNumberPath();
  HaveChildead = true;
  StopToShowLaser = false;
}

void PBRDroneGroup::SetBotMoveEightNumberPath() {
  droneAction.Clear();
  bezierTrans = BezierTrans(SpawmEightNumberPath(*myTrans, kEightWidth, kEightHeight, kEightTangent, kEightDepth));
  // Drones start a tenth of the path apart: four survivors get 0, 0.1, 0.2 and 0.3.
  for (size_t i = 0; i < droneChilList.size(); ++i) droneChilList[i]->pathPercent = static_cast<float>(i) * 0.1f;
  droneAction.Add(Bind<&PBRDroneGroup::MoveChilToStartPath>(this));
}

std::vector<BezierPointValue> PBRDroneGroup::SpawmEightNumberPath(const Transform& centerTrans, float Width,
                                                                  float Height, float TangentPower, float addZvalue) {
  const Vector3 C = centerTrans.Position();
  const Vector3 R = centerTrans.Right(), U = centerTrans.Up(), F = centerTrans.Forward();
  const float T = TangentPower;
  // A key with its forward tangent `ahead` from it (the back tangent mirrored), or, for the
  // centre crossings, tangents straight down through the centre.
  const auto key = [](Vector3 at, Vector3 ahead) {
    return BezierPointValue{at, Quaternion::Identity(), at + ahead, at - ahead};
  };
  // Width is that of one lobe, so 5 gives an eight 10 wide and 5 high. The right lobe runs through
  // 2.5 right, 2.5 down and 2.5 forward, then 5 right, then 2.5 right, 2.5 up and 2.5 back; the
  // left lobe mirrors it with the depth reversed. Both centre crossings head down.
  return {key(C, -U * T),
          key(C + R * (Width / 2) - U * (Height / 2) + F * addZvalue, R * T),
          key(C + R * Width, U * T),
          key(C + R * (Width / 2) + U * (Height / 2) - F * addZvalue, -R * T),
          key(C, -U * T),
          key(C - R * (Width / 2) - U * (Height / 2) - F * addZvalue, -R * T),
          key(C - R * Width, U * T),
          key(C - R * (Width / 2) + U * (Height / 2) + F * addZvalue, R * T)};
}

void PBRDroneGroup::MoveChilToStartPath() {
  // The points close in at 2 units a second, so one 6 units off needs about 3 s. The loop starts
  // only when the slowest is within 0.1, which keeps the spacing.
  const float step = 2 * Time::DeltaTime();
  bool gathered = true;
  for (const Ref<DroneScifiMove>& d : droneChilList) {
    if (!d->followPos) continue;
    const Vector3 on = PathPoint(bezierTrans, d->pathPercent);
    d->followPos->SetPosition(Vector3::MoveTowards(d->followPos->Position(), on, step));
    gathered = gathered && Vector3::Distance(d->followPos->Position(), on) <= 0.1f;
  }
  if (!gathered) return;
  droneAction.Remove(Bind<&PBRDroneGroup::MoveChilToStartPath>(this));
  UpSpeedOnMoveFollowPath = 0;
  droneAction.Add(Bind<&PBRDroneGroup::MoveChilFollowPath>(this));
}

void PBRDroneGroup::MoveChilFollowPath() {
  // Grows per call, not per second: about 167 calls reach the default limit of 0.1, at which a
  // loop takes 10 s.
  UpSpeedOnMoveFollowPath += 0.0006f;
  if (CountTimeCallFighterDelay >= timeCallFighterDelay) SetStartAttackLaser();
  const float dt = Time::DeltaTime();
  for (const Ref<DroneScifiMove>& d : droneChilList) {
    d->pathPercent += dt * std::min(UpSpeedOnMoveFollowPath, speedMoveEight);
    if (d->pathPercent > 1) d->pathPercent = 0;
    if (d->followPos) d->followPos->SetPosition(PathPoint(bezierTrans, d->pathPercent));
    const float p = d->pathPercent;
    // Once near the end and once near the middle of each loop.
    if ((p > 0.95f || (p > 0.5f && p < 0.55f)) && !d->attacking) d->StartAttack();
    // These bands lie behind the firing bands and do not overlap them, so a drone cannot be
    // re-armed and fire twice in one band. At 0.1 a second a firing band lasts 0.5 s.
    if (p < 0.1f || (p > 0.6f && p < 0.65f)) d->attacking = false;
  }
}

void PBRDroneGroup::OnChilIsTargetOfRocket(const Ref<DroneScifiMove>& targetMoveObj) {
  const Vector3 leader = myTrans->Position();
  for (const Ref<DroneScifiMove>& d : droneChilList) {
    if (d == targetMoveObj) continue;
    d->ChangeFollowPathValue(2, 0.5f, 2);
    const Vector3 at = d->GetTransform()->Position();
    Vector3 away = at - leader;
    // A drone below the leader is pushed out level, not down: with the leader at (0, 20, 0), one
    // at (3, 18, 0) goes to (13, 18, 0). One straight below has no direction left and is skipped.
    if (leader.y > at.y) away.y = 0;
    if (away.SqrMagnitude() < 1e-6f) continue;
    Vector3 to = leader + away.Normalized() * kScatterDistance;
    if (leader.y > at.y) to.y = at.y;
    Tween::Move(d->GetGameObject(), to, kScatterTime);
  }
}

void PBRDroneGroup::OnCHilGetRocket(const Ref<DroneScifiMove>& droneScifiMove) {
  for (const Ref<DroneScifiMove>& d : droneChilList)
    if (d != droneScifiMove) d->SetTotalScaleDamage(0);
}

void PBRDroneMove::RotaOnMoveDrone(float, Vector3 destination) {
  // The distance argument is ignored and measured afresh. The curve's value at that distance
  // lowers the point the drone turns to.
  const float distance = Vector3::Distance(myTrans->Position(), destination);
  TUtilities::RotaToTarget(myTrans, destination - Vector3(0, moveCurve.Evaluate(distance), 0), 40);
  // Cancels the drone's own yaw so that the body keeps the heading saveAngleY: with 90 saved and a
  // yaw of 30, the local angle is 60.
  if (rotaBody)
    rotaBody->SetLocalRotation(
        Quaternion::Euler(0, saveAngleY - TUtilities::ConvertAngle180(myTrans->EulerAngles().y), 0));
}
