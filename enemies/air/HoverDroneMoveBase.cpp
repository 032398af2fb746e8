/*
 * Moves a drone with two lists of steps that StateAction runs each frame: baseMove holds the
 * flight, droneAction the turning. Steps take themselves off when done and add or start what
 * follows. A single drone gets its flight and first destination half a second after being enabled,
 * pitches by its speed on the way in, then levels out. SetDestination resets the arrival state for
 * each new leg, and a drone with no destination is killed through Abandon.
 */
#include "enemies/air/HoverDroneMoveBase.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The slot choice spreads the drones while there are at most this many, filling a house to this share.
constexpr int kMaxSpreadDrones = 20;
constexpr float kHouseFill = 0.7f;
// The group turns, degrees a second.
constexpr float kGroupTurnRate = 40;
}  // namespace

void HoverDroneMoveBase::OnEnable() {
  // A failed start must not leave the drone hanging where it was made: the next frame takes it out.
  startFailed_.clear();
  try {
    AirPlaneMoveBase::OnEnable();
    StartCoroutine(StartDrone());
  } catch (const std::exception& e) {
    startFailed_ = e.what();
    // An empty text stands for a good start, so a failure without a message needs one.
    if (startFailed_.empty()) startFailed_ = "start failed";
  }
}

// The flight goes too: the next life's start adds it again, and a step left here would hold the
// drone alive after its object is gone.
void HoverDroneMoveBase::OnDisable() {
  droneAction.Clear();
  baseMove.Clear();
}

void HoverDroneMoveBase::InitAirPlane() { FacePlayer(); }

void HoverDroneMoveBase::StateAction() {
  if (!startFailed_.empty()) {
    Abandon(startFailed_);
    startFailed_.clear();
    return;
  }
  // The flight runs first because the turning steps read the currentSpeed and dis it has just set.
  baseMove.Invoke();
  droneAction.Invoke();
}

Routine HoverDroneMoveBase::StartDrone() {
  co_await WaitForSeconds(0.5f);
  // A group drone gets only a random starting share of the path, and no flight step or house
  // destination here.
  if (isGroupDrone) {
    pathPercent = BattleRandom::Source().Range(0.0f, 0.4f);
    co_return;
  }
  FacePlayer();
  baseMove.Add(Bind<&HoverDroneMoveBase::DroneMoveOnLive>(this));
  SetStartDestination(false);
}

void HoverDroneMoveBase::Abandon(const std::string& why) {
  Debug::LogError("HoverDroneMoveBase: " + GetGameObject()->Name() + " " + why + "; taken out of the battle");
  baseMove.Clear();
  droneAction.Clear();
  KillBot();
}

std::optional<Vector3> HoverDroneMoveBase::Destination(bool OldPos) {
  // No search is made for the old position, so this path cannot fail.
  if (OldPos) return destination;
  // Past the spread, a drone's slot is any of the house's, its own included.
  return TUtilities::GetBotDestinations(botNet, Bind<&HoverDroneMoveBase::LivingDrones>(this), kMaxSpreadDrones,
                                        kHouseFill, true);
}

std::vector<const BotNetwork*> HoverDroneMoveBase::LivingDrones() {
  std::vector<const BotNetwork*> drones;
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return drones;
  for (const Ref<BotNetwork>& b : manager->Bots)
    if (b && !b->Dead && b->Kind() && b->Kind()->IsDrone()) drones.push_back(b.Address());
  return drones;
}

void HoverDroneMoveBase::SetStartDestination(bool OldPos) {
  if (!SetDestination(OldPos)) return;
  droneAction.Add(Bind<&HoverDroneMoveBase::rotaDroneOnMoveIn>(this));
}

void HoverDroneMoveBase::SetNewDestination(bool OldPos) {
  if (!SetDestination(OldPos)) return;
  droneAction.Add(Bind<&HoverDroneMoveBase::rotaDroneBySpeed>(this));
}

bool HoverDroneMoveBase::SetDestination(bool OldPos) {
  CountTime = 0;
  const std::optional<Vector3> chosen = Destination(OldPos);
  if (!chosen) {
    Abandon("has no house destination to fly to");
    return false;
  }
  destination = *chosen;
  // The body keeps its world rotation while the root turns towards the destination, so it does not
  // swing round with it.
  const Quaternion bodyWorld = rotaBody ? rotaBody->Rotation() : Quaternion::Identity();
  Vector3 toward = destination - myTrans->Position();
  if (FacesDestinationLevel()) toward.y = 0;
  if (toward.SqrMagnitude() > 1e-6f) myTrans->SetRotation(Quaternion::LookRotation(toward.Normalized()));
  if (rotaBody) rotaBody->SetRotation(bodyWorld);
  // Cleared so that DroneMoveOnLive can report the arrival once more; it does so once per
  // destination.
  attacking = false;
  return true;
}

void HoverDroneMoveBase::DroneMoveOnLive() {
  currentSpeed = GlideStep(destination, CountTime, dis);
  if (dis < 0.5f && !attacking) {
    attacking = true;
    OnArrived();
  }
}

namespace {
// The node's world angles with the pitch replaced.
void SetWorldPitch(const Ref<Transform>& node, float pitch) {
  const Vector3 e = node->EulerAngles();
  node->SetEulerAngles({pitch, e.y, e.z});
}
}  // namespace

void HoverDroneMoveBase::rotaDroneOnMoveIn() {
  float pitch;
  // maxSpeed holds the highest speed so far. With 10 reached, a speed of 8 gives a pitch of 6 and
  // a speed of 4 gives -2. Within 5 of the destination BananceDrone takes over from whatever pitch
  // is left.
  if (currentSpeed > maxSpeed) {
    maxSpeed = currentSpeed;
    pitch = currentSpeed;
  } else {
    // Falls twice as fast as the speed: nose up while braking.
    pitch = maxSpeed - 2 * (maxSpeed - currentSpeed);
  }
  SetWorldPitch(myTrans, std::min(pitch, moveSpeed));
  if (dis < 5) {
    droneAction.Remove(Bind<&HoverDroneMoveBase::rotaDroneOnMoveIn>(this));
    droneAction.Add(Bind<&HoverDroneMoveBase::BananceDrone>(this));
  }
}

void HoverDroneMoveBase::BananceDrone() {
  const float pitch = TUtilities::ConvertAngle180(myTrans->EulerAngles().x);
  // The nose comes down 0.2 degrees a frame, so -10 takes 48 frames. A pitch of -0.5 or more ends
  // the step at once.
  if (pitch < -0.5f) {
    SetWorldPitch(myTrans, pitch + 0.2f);
    return;
  }
  droneAction.Remove(Bind<&HoverDroneMoveBase::BananceDrone>(this));
}

void HoverDroneMoveBase::rotaDroneBySpeed() {
  // A speed of 2 gives 10 degrees, with moveSpeed as the upper limit; the pitch falls with the
  // speed as the drone comes in.
  SetWorldPitch(myTrans, std::min(currentSpeed * 5, moveSpeed));
  if (dis < 0.1f) droneAction.Remove(Bind<&HoverDroneMoveBase::rotaDroneBySpeed>(this));
}

Vector3 HoverDroneMoveBase::PlayerAtBodyHeight() const {
  const Vector3 p = PlayerPos();
  // Taking the body's own height keeps the turn level, however high the drone hovers above the
  // player.
  const float y = rotaBody ? rotaBody->Position().y : (myTrans ? myTrans->Position().y : p.y);
  return {p.x, y, p.z};
}

void HoverDroneMoveBase::RotaDroneToTarget() {
  if (!rotaBody) return;
  if (!TUtilities::RotaToTargetReturn(rotaBody, PlayerAtBodyHeight(), rotaSpeed, 5)) return;
  droneAction.Remove(Bind<&HoverDroneMoveBase::RotaDroneToTarget>(this));
  // The destination stays the same, but setting it again restarts the glide and lets the arrival
  // be reported again.
  SetNewDestination(true);
}

void HoverDroneMoveBase::RotaGunToTarget() {
  if (!gunRota) return;
  const Vector3 aim = AimPoint();
  TUtilities::RotaToTarget(gunRota, aim, rotaSpeed);
  if (Vector3::Angle(gunRota->Forward(), aim - gunRota->Position()) >= 3) return;
  // The step is removed before the attack starts, so one aiming starts one attack.
  droneAction.Remove(Bind<&HoverDroneMoveBase::RotaGunToTarget>(this));
  StartCoroutine(StartAtack());
}

void HoverDroneMoveBase::LootAtTarget() {
  if (rotaBody) TUtilities::RotaToTarget(rotaBody, PlayerAtBodyHeight(), kGroupTurnRate);
}

void HoverDroneMoveBase::RotaOnMoveGroup(float distance, Vector3 groupDestination) {
  // The aim point is lowered by the curve's value at this distance, so the curve shapes the
  // group's climb and descent.
  TUtilities::RotaToTarget(myTrans, groupDestination - Vector3(0, moveCurve.Evaluate(distance), 0), kGroupTurnRate);
}

void HoverDroneMoveBase::HitPlayerNear() const { HitPlayer(bulletHitEffect, 3, 0); }
