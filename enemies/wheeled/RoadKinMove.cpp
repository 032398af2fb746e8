/*
 * Runs the boss car as a loop of drive, stop, drift and attack that health changes push into later
 * phases. OnHealthChange reads the health and sets the phase flags; a stop publishes the current
 * phase on phaseEvent, whose listener starts the drift, while phase 3 is published straight from
 * the health change. BotMoveAction follows the path corners, and the attack coroutines end by
 * asking for the next drive. Work that repeats until a condition holds sits in vehicleAction as a
 * bound method that removes itself. OnEnable must come before the riders spawn, since it fills the
 * spawn list and clears the old rider handles.
 */
#include "enemies/wheeled/RoadKinMove.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/projectile/RocketMove.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/wheeled/RoadKinRiders.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kBodyScaleOnEnable = 0.3f, kBodyScaleInPhase2 = 0.5f;
// Shares of full health. The first bound is exclusive and the second inclusive: a car at exactly
// 0.7 is still in phase 1, one at exactly 0.2 is already in phase 3.
constexpr float kPhase2Below = 0.7f, kPhase3AtOrBelow = 0.2f;
constexpr int kRiderKill = 100000;
constexpr float kPhase3Radius = 5, kPhase3TopSpeed = 15, kLoopPointSpeed = 12;

void Show(const Ref<GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}
}  // namespace

// ---- life

void RoadKinMove::OnEnable() {
  CarMoveBase::OnEnable();
  // The list is rebuilt at every enable; without the clear a reused car would hold its points
  // twice, or those of its former house.
  listBotDes.clear();
  if (botNet && botNet->House && botNet->House->BotDestinations)
    for (const auto& p : *botNet->House->BotDestinations)
      if (p) listBotDes.push_back(VelmorExtensions::ToVector3(p));
  // Must follow the fill above, as the centre is averaged from listBotDes.
  pointBetweenBotDes = GetPointBetweenBotDes();
  SlowDownByDistance = speedUpOnDrift;
  if (botNet && botNet->Kind()) botNet->Kind()->BodyScaleDamage = kBodyScaleOnEnable;
  // The flag keeps the handlers registered once. Death takes them off before OnDisable does, so
  // neither place may assume that it is the first.
  if (botNet && !listening_) {
    phaseEvent.AddListener(Bind<&RoadKinMove::OnListenerPhaseAcction>(this));
    botNet->SocketO_HealthChanged.AddListener(Bind<&RoadKinMove::OnHealthChange>(this));
    listening_ = true;
  }
  // A pooled car takes its riders from this life's statistics only.
  carryAttributes = NewList<Ref<CarryAttribute>>();
  listBotID = TUtilities::GetListBotInCarryAttributesItem(botNet, 0, carryAttributes);
  if (!listBotID) listBotID = NewList<Ref<BotSpawnConfig>>();
  // Drops the riders of the former life, so that this car's death cannot kill or hide bots that
  // are no longer its own.
  junkyark = {};
  clown = {};
  Invoke("CheckParent", 0.3f);
}

void RoadKinMove::OnDisable() {
  if (listening_) {
    phaseEvent.RemoveListener(Bind<&RoadKinMove::OnListenerPhaseAcction>(this));
    if (botNet) botNet->SocketO_HealthChanged.RemoveListener(Bind<&RoadKinMove::OnHealthChange>(this));
    listening_ = false;
  }
  Show(muzzleBullet, false);
  SetDriftSmoke(false);
  // A hidden car keeps nothing pending for its next life.
  vehicleAction.Clear();
  CancelInvoke();
}

void RoadKinMove::InitVehical() {
  // The reset comes first because the publish below makes OnHealthChange read Dead and Health from
  // botNet; with the values of a former life it would run the death or a late phase again. The
  // published 1 itself is ignored by that handler.
  ResetBotValue();
  if (botNet) botNet->SocketO_HealthChanged.Publish(1);
  CarMoveBase::InitVehical();
  const auto stats = botNet ? botNet->Kind() : nullptr;
  const auto& areas = stats && stats->AmmoAttribute ? stats->AmmoAttribute->RadiusDamageAreas : nullptr;
  if (areas && !areas->empty() && (*areas)[0]) {
    // Damage and radius are cut to whole numbers, so a radius of 2.9 counts as 2.
    damgeRocket = static_cast<int>((*areas)[0]->PVEDamage);
    radiusDamge = static_cast<int>((*areas)[0]->Radius);
    // Phase 3 rockets take their damage from the second area. With one area, or an empty second
    // entry, they fall back to that of the first.
    const auto& second = areas->size() > 1 ? (*areas)[1] : (*areas)[0];
    damgeRocketOnPhase3 = second ? static_cast<int>(second->PVEDamage) : damgeRocket;
  } else {
    Debug::LogError("RoadKinMove: the car's ammunition has no damage areas; its rockets do no damage");
  }
  StartCoroutine(SpawnBotJunkyark());
  StartCoroutine(SpawnBotClown());
}

// Undoes what the phases changed on the car: flags, health, weak points, effects and the detached
// explosion. Whatever a phase newly switches on needs its counterpart here, or it leaks into the
// next life.
void RoadKinMove::ResetBotValue() {
  currentPhase = PhaseType::Phase1;
  if (botNet && botNet->Kind()) botNet->Health = botNet->Kind()->health;
  isPhase1 = true;
  isPhase2 = isPhase3 = false;
  isBrakeWeakpoint = true;
  isClownAppear = false;
  moveDrift = false;
  // The weak points stay off until OnHealthChange enters phase 2 and enables their colliders.
  for (const Ref<Collider>& c : weakPointsCollider)
    if (c) c->SetEnabled(false);
  Show(oilBehind, true);
  Show(muzzleBullet, false);
  if (explosionWeakpoint) {
    // BrakeWeakPoint leaves this effect without a parent. It goes back under the parent of the
    // first step, so with an empty steps list it stays detached and is merely hidden.
    if (!steps.empty() && steps[0])
      explosionWeakpoint->GetTransform()->SetParent(steps[0]->GetTransform()->Parent(), false);
    explosionWeakpoint->SetActive(false);
  }
  for (const Ref<GameObject>& w : weakpointMateral) Show(w, false);
  SetDriftSmoke(false);
  if (botAtor) botAtor->SetEnabled(false);
  Show(explosion, false);
  if (botNet) botNet->Dead = false;
  if (rotaStopBody) rotaStopBody->GetGameObject()->SetActive(true);
  for (const Ref<GameObject>& s : steps) Show(s, false);
}

Vector3 RoadKinMove::GetPointBetweenBotDes() const {
  // The average of the house's points, however many it holds (none: the origin). A fixed divisor of
  // three, right for the usual three points, would pull the loop's centre toward the map's origin
  // for a house of any other count.
  Vector3 sum;
  // Two points at x 10 and 30 give a centre at x 20.
  for (const Vector3& p : listBotDes) sum = sum + p;
  return listBotDes.empty() ? sum : sum / static_cast<float>(listBotDes.size());
}

// ---- riders

Ref<BotNetwork> RoadKinMove::SpawnRider(size_t index) {
  // Spawns entry index of the carry list, 0 for the gunner and 1 for the clown, and hangs it under
  // junkyarkLocation. A missing manager, seat or entry gives an empty Ref, on which both callers
  // end, so the car then fights without that rider.
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !junkyarkLocation) return {};
  if (!listBotID || listBotID->size() <= index) {
    Debug::LogError("RoadKinMove: carry attribute 0 lacks rider " + std::to_string(index));
    return {};
  }
  Ref<BotNetwork> rider =
      manager->SpawnBot((*listBotID)[index], junkyarkLocation->Position(), BotManager::SpawnType::None, {});
  if (rider) rider->GetTransform()->SetParent(junkyarkLocation, true);
  return rider;
}

Routine RoadKinMove::SpawnBotJunkyark() {
  Ref<BotNetwork> rider = SpawnRider(0);
  if (!rider) co_return;
  // Known to the car from the spawn on, so that a car killed within the seating still kills him.
  junkyark = rider->GetComponent<JunkyarkOnRoadKinController>();
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  // The rider was parented at his spawn position; zeroing the local pose half a second later puts
  // him exactly on the seat.
  rider->GetTransform()->SetLocalPosition(Vector3::Zero());
  rider->GetTransform()->SetLocalRotation(Quaternion::Identity());
  rider->hidenRedMask = true;
}

// Seats the clown like the gunner, then hides him two seconds after his spawn, until phase 2 calls
// ClownAppear. He gets his link to the car only at that point; before it his controller does not
// react to being hit.
Routine RoadKinMove::SpawnBotClown() {
  Ref<BotNetwork> rider = SpawnRider(1);
  if (!rider) co_return;
  clown = rider->GetComponent<ClownOnRoadKinController>();
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  rider->GetTransform()->SetLocalPosition(Vector3::Zero());
  rider->GetTransform()->SetLocalRotation(Quaternion::Identity());
  rider->hidenRedMask = true;
  co_await WaitForSeconds(1.5f);
  if (!clown || IsBotDead()) co_return;
  // Hiding him disables his controller, which stops listening to his health. His body is switched
  // on while he is hidden, so that it shows as soon as the object is active again.
  clown->GetGameObject()->SetActive(false);
  clown->ActiveBody(true);
  clown->GetRoadkinScript(GetComponent<RoadKinMove>());
}

// Both tests are false for a rider who was never spawned. OnDriftDone therefore asks for a known
// and dead gunner before it fires the salvo, so a missing one does not count as killed.
bool RoadKinMove::ClownAlive() const { return clown && !clown->IsDead(); }
bool RoadKinMove::JunkyarkAlive() const { return junkyark && !junkyark->isDead; }

// Activates the clown and lets a coroutine of the car stand him up 0.2 seconds later.
// isClownAppear stays true until then, which holds back his rocket and Phase2Action.
void RoadKinMove::ClownAppear() {
  if (!clown) return;
  clown->GetGameObject()->SetActive(true);
  StartCoroutine(ClownStandUp());
}

Routine RoadKinMove::ClownStandUp() {
  co_await WaitForSeconds(0.2f);
  if (IsBotDead()) co_return;
  if (clown) clown->StandUp();
  isClownAppear = false;
}

// ---- phases

void RoadKinMove::OnHealthChange(int) {
  // The value passed in is ignored; health and death are read from botNet, so a publish with any
  // number is enough to have the state looked at again.
  if (!botNet) return;
  if (botNet->Dead) {
    Ref<BotManager> manager = BotManager::Instance();
    for (const Ref<BotNetwork>& rider :
         {clown ? clown->botNet : Ref<BotNetwork>(), junkyark ? junkyark->botNet : Ref<BotNetwork>()})
      if (rider) rider->BotTakeDamage(true, 1, kRiderKill, false);
    if (manager) {
      if (clown && clown->botNet) manager->HideBot(clown->botNet, false, 0);
      if (junkyark && junkyark->botNet) manager->HideBot(junkyark->botNet, false, 0);
    }
    // The handlers come off here already and the flag falls with them, so OnDisable skips its own
    // removal and the next OnEnable adds them afresh.
    phaseEvent.RemoveListener(Bind<&RoadKinMove::OnListenerPhaseAcction>(this));
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&RoadKinMove::OnHealthChange>(this));
    listening_ = false;
    // Every pending step of the boss ends with it rather than after its wait; a gun attack's flash
    // goes out and the gun comes to rest at once, as the attack's end would have done.
    StopAllCoroutines();
    CancelInvoke();
    Show(muzzleBullet, false);
    SetDefauldGunTrans();
    return;
  }
  // Of 1000 health, 500 left gives 0.5 and phase 2, 150 left gives 0.15 and phase 3. One hit from
  // 800 to 150 skips phase 2 altogether, so the weak points do not break open. Phase 3 is tested
  // first because its values also lie below the phase 2 bound.
  const float f = TUtilities::GetCurrentPercentHP(botNet);
  if (f <= kPhase3AtOrBelow) {
    isPhase3 = true;
    isPhase1 = isPhase2 = false;
    currentPhase = PhaseType::Phase3;
    // Phase 3 begins at once from the hit; phases 1 and 2 take effect only when the car next stops
    // and OnBotStoped publishes them.
    phaseEvent.Publish(PhaseType::Phase3);
  } else if (f < kPhase2Below) {
    // Lowered before the coroutine starts, so later hits in phase 2 do not halt the car and replay
    // the break.
    if (isBrakeWeakpoint) {
      isBrakeWeakpoint = false;
      StartCoroutine(BrakeWeakPoint());
    }
    if (botNet->Kind()) botNet->Kind()->BodyScaleDamage = kBodyScaleInPhase2;
    isPhase1 = false;
    isPhase2 = true;
    isClownAppear = true;
    if (clown && clown->botNet) clown->botNet->SocketO_HealthChanged.Publish(clown->botNet->Health);
    for (const Ref<Collider>& c : weakPointsCollider)
      if (c) c->SetEnabled(true);
    currentPhase = PhaseType::Phase2;
  }
}

// Halts the car for two seconds while the explosion plays, then lets it drive on and shows the
// broken parts.
Routine RoadKinMove::BrakeWeakPoint() {
  if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(true);
  Show(muzzleBullet, false);
  if (botAtor) botAtor->SetEnabled(true);
  Show(explosion, true);
  Show(oilBehind, false);
  if (explosionWeakpoint) {
    explosionWeakpoint->SetActive(true);
    // Without a parent the effect stays where the break happened instead of travelling with the
    // car; ResetBotValue fetches it back.
    explosionWeakpoint->GetTransform()->SetParent({}, true);
  }
  co_await WaitForSeconds(2);
  if (IsBotDead()) co_return;
  Show(explosion, false);
  // The agent may have been disabled or have left the mesh during the wait, so both are checked
  // again before it is told to go on.
  if (botAgent && botAgent->Enabled() && botAgent->IsOnNavMesh()) botAgent->SetIsStopped(false);
  if (botAtor) botAtor->SetEnabled(false);
  for (const Ref<GameObject>& w : weakpointMateral) Show(w, true);
}

void RoadKinMove::OnBotStoped() { phaseEvent.Publish(currentPhase); }

void RoadKinMove::OnListenerPhaseAcction(PhaseType phase) {
  if (phase == PhaseType::Phase3)
    Phase3Action();
  else
    DriftToTarget();
}

void RoadKinMove::DriftToTarget() {
  // Rider attacks still waiting for their angle from the last stop are dropped, so they do not go
  // off in the middle of the spin.
  vehicleAction.Remove(Bind<&RoadKinMove::JunkyarkThrowLauncher>(this));
  vehicleAction.Remove(Bind<&RoadKinMove::ClownAttackRocket>(this));
  // Without a target the aim is a point straight ahead, so the car keeps its heading.
  const Vector3 aim =
      target ? TUtilities::GetPosRotaY(*myTrans, target->Position()) : myTrans->Position() + myTrans->Forward();
  const float t = TUtilities::RotaDrift(myTrans, aim, rotaSpeedOnDrift);
  // movement is the step of the last driven frame. The tween scales it from 1 down to 0, so the
  // car slides on in its old direction while its body turns. The slide lasts 1.3 times the value
  // RotaDrift returns: 2 gives 2.6 seconds.
  slideMovement_ = movement;
  Tween::Value(GetGameObject(), 1, 0, 1.3f * t, Delegate<void(float)>(Bind<&RoadKinMove::SlideStep>(this)))
      .SetEase(Ease::OutQuad)
      .OnComplete(Delegate<void()>(Bind<&RoadKinMove::OnDriftDone>(this)));
}

void RoadKinMove::SlideStep(float v) {
  SetDriftSmoke(true);
  if (botAgent && botAgent->Enabled() && botAgent->IsOnNavMesh()) botAgent->Move(slideMovement_ * v);
}

// Picks the attack of this stop. The gun shot and the salvo each end by starting the next drive,
// so exactly one of them has to be chosen here or the car would stay put.
void RoadKinMove::OnDriftDone() {
  SetDriftSmoke(false);
  isAttackGun = true;
  SlowDownByDistance = speedDownOnStop;
  if (ClownAlive() && isClownAppear) ClownAppear();
  if (junkyark && junkyark->isDead)
    StartCoroutine(AttackRocket(rocketAttackLocation, kSalvoRockets, damgeRocket, 0.5f, rocketSource));
  else
    vehicleAction.Add(Bind<&RoadKinMove::RotateGunToTarget>(this));
  // When ClownAppear was called just above, isClownAppear is still true, so the clown's first
  // rocket attack waits for a later stop.
  if (ClownAlive() && isPhase2 && !isClownAppear) StartCoroutine(Phase2Action());
  if (audioSource1) audioSource1->SetEnabled(false);
}

void RoadKinMove::Phase3Action() {
  if (isClownAppear && clown && clown->GetGameObject()->ActiveSelf() && !clown->IsDead()) ClownAppear();
  moveDrift = false;
  // BotMoveAction counts a corner as reached within the radius plus 0.1, so from here on the car
  // cuts its corners 5.1 units early.
  if (botAgent) botAgent->radius = kPhase3Radius;
  SetDriftSmoke(false);
  StartCoroutine(Phase3Start());
}

// Sends the car to the centre of the points first. Five seconds later it turns on the drifting
// motion and starts the speed-up towards the loop's top speed.
Routine RoadKinMove::Phase3Start() {
  co_await WaitForSeconds(0.2f);
  if (IsBotDead()) co_return;
  SetDriftSmoke(true);
  driftValue = 1;
  SetBotMove(VelmorExtensions::ToVector3D(pointBetweenBotDes));
  co_await WaitForSeconds(5);
  if (IsBotDead()) co_return;
  moveDrift = true;
  vehicleAction.Add(Bind<&RoadKinMove::SetMoveSpeed>(this));
  if (botAgent) botAgent->SetEnabled(true);
}

// Adds 0.1 at each run and takes itself off at the top: from 10 it needs about 50 runs to reach
// 15. A speed already above 15 is cut to 15.
void RoadKinMove::SetMoveSpeed() {
  tempMoveSpeed += 0.1f;
  if (tempMoveSpeed >= kPhase3TopSpeed) {
    tempMoveSpeed = kPhase3TopSpeed;
    vehicleAction.Remove(Bind<&RoadKinMove::SetMoveSpeed>(this));
  }
}

// Alternates between a house point and the centre, advancing only when setNextIndex was raised.
// With three points and both counters at 0 the calls give point 1, centre, point 2, centre, point
// 0, centre, point 1. An index outside the list gives the centre, so an empty list works too.
Vector3 RoadKinMove::GetNexPoint() {
  const int count = static_cast<int>(listBotDes.size());
  auto at = [&](int i) { return i >= 0 && i < count ? listBotDes[static_cast<size_t>(i)] : pointBetweenBotDes; };
  if (!setNextIndex) return at(botDesIndex);
  setNextIndex = false;
  number += 1;
  const int previous = botDesIndex;
  botDesIndex += 1;
  if (number % 2 == 1) {
    // A house with fewer points than the loop expects wraps round instead of leaving the list.
    if (botDesIndex >= count) botDesIndex = 0;
    return at(botDesIndex);
  }
  // A centre call leaves the index where it was, or sets -1 after the last point, so that the next
  // odd call adds one and lands on point 0.
  botDesIndex = botDesIndex >= count ? -1 : previous;
  return pointBetweenBotDes;
}

Routine RoadKinMove::NextLoopPoint() {
  co_await WaitForSeconds(0.25f);
  if (IsBotDead()) co_return;
  // GetNexPoint lowers setNextIndex. Until this line runs the flag stays up and keeps
  // BotMoveAction from starting a second coroutine for the same arrival.
  nextBotDestination = GetNexPoint();
  SetBotMove(VelmorExtensions::ToVector3D(nextBotDestination));
}

// ---- driving

void RoadKinMove::BotMoveAction() {
  // One step of the drive: take the current corner, work out speed and turn, move the agent, and
  // go to the next corner once near enough. Past the last corner phases 1 and 2 stop the agent,
  // while phase 3 keeps its old destination and rolls on until a new path comes.
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty() || IsBotDead() || !botAgent) return;
  const int count = static_cast<int>(corners.size());
  if (pathIter < count) {
    destination = corners[static_cast<size_t>(pathIter)];
  } else if (!isPhase3) {
    destination = {kNone, kNone, kNone};
    if (botAgent->Enabled()) botAgent->SetIsStopped(true);
    return;
  }
  if (audioSource1) audioSource1->SetEnabled(true);
  if (ClownAlive() && (isPhase2 || isPhase3)) clown->LeaningOver();
  if (!HasDestination(destination)) return;
  const float dt = Time::DeltaTime();
  if (!isPhase3) CheckStuck();
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  RotaWheelY(Quaternion::LookRotation(destination - position));
  // The slowdown curve is read at a far distance on every leg but the last, where the true
  // distance takes over; the car thus brakes for its goal and not for each corner.
  float slowdown = 10000;
  if (!isPhase3 && pathIter == count - 1) {
    SlowDownByDistance = speedUpOnDrift;
    slowdown = d;
  }
  if (d > botAgent->radius + 0.1f) {
    // The once-a-life exhaust show near the end of a drive of phases 1 and 2.
    if (showPoint && !isPhase3 && HasDestination(endDestination) &&
        Vector3::Distance(position, endDestination) <= checkDistanceToShowPoint)
      StartCoroutine(SetNetpo());
    // Phases 1 and 2 multiply the base speed by two curves, one over the remaining distance and
    // one over the time since the start: 10 with factors 0.5 and 0.8 gives 4. Phase 3 uses the
    // base speed bare.
    endSpeed = isPhase3 ? tempMoveSpeed
                        : tempMoveSpeed * SlowDownByDistance.Evaluate(slowdown) *
                              speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    countTimeSpeedUp += dt;
    movement = myTrans->Forward() * dt * endSpeed;
    CalculateRotaSpeed(myTrans, endDestination, tempMoveSpeed, d, 135);
    if (isPhase3) {
      ShowFlames(true);
      // Phase 3 steers at the end of the path with a lower limit on its turn speed, for a wide
      // drift; the other phases steer at the next corner with an upper limit that grows with
      // driving time.
      TUtilities::RotaToTarget(myTrans, endDestination, std::max(minRotaDrift, RotaSpeed));
      checkAngle = PlayerAngle();
      // checkAttackRocket stays up while a rocket is being fired, so several frames facing the
      // player give one launch.
      if (checkAngle > -5 && checkAngle < 5 && !checkAttackRocket)
        StartCoroutine(AttackRocket(rocketAttackLocation, 1, damgeRocketOnPhase3, 0.5f, rocketRose));
      if (checkAngle > -90 && checkAngle < -45 && !throwLauncher) JunkyarkThrow();
    } else {
      TUtilities::RotaToTarget(myTrans, destination, std::min(RotaSpeed, countTimeSpeedUp + 120));
    }
    // While drifting, the motion closes only part of the gap to the heading: with driftValue 1 and
    // a frame of 0.02 seconds it takes 2 percent, so the car slides sideways. The clamp stops a
    // long frame from overshooting.
    moveforce = moveDrift ? moveforce + (movement - moveforce) * Mathf::Clamp01(driftValue * dt) : movement;
    if (botAgent->Enabled()) botAgent->Move(moveforce);
    SetWheelRota();
    return;
  }
  pathIter += 1;
  if (pathIter < count) return;
  if (!isPhase3) {
    ArriveAtPathEnd();
    return;
  }
  // On reaching the centre with the player more than 90 degrees to its left, the car lets the
  // clown attack. checkAngle is the value from the last driven frame.
  if (nextBotDestination == pointBetweenBotDes && checkAngle > 90 && clown) clown->AttackAnim();
  // Between two loop points the car rolls on at a fixed speed and turns, instead of standing until
  // the next path arrives.
  endSpeed = kLoopPointSpeed;
  movement = myTrans->Forward() * dt * kLoopPointSpeed;
  TUtilities::RotaToTarget(myTrans, endDestination, rotaOnNextPoint);
  moveforce = moveforce + (movement - moveforce) * (driftValue * offsetDriftValue * dt);
  if (!IsBotDead() && botAgent->Enabled() && botAgent->IsOnNavMesh()) botAgent->Move(moveforce);
  if (!setNextIndex) {
    setNextIndex = true;
    StartCoroutine(NextLoopPoint());
  }
}

// Turn speed grows with speed and with nearness of the goal: factor 115, speed 10, distance 20 and
// an angle of 30 degrees give 28.75. The cap on the angle matters for a goal behind the car, as
// the sine of 180 would be zero and it would not turn at all. The value is renewed only once in
// several calls and otherwise kept, as it is at distance zero.
void RoadKinMove::CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed,
                                     float distanceToDes, float campAngle) {
  countFrameCalculateRotaSpeed += 1;
  if (countFrameCalculateRotaSpeed <= numberFrameReCalculatelRotaSpeed) return;
  countFrameCalculateRotaSpeed = 0;
  if (!(distanceToDes > 0)) return;
  const float a = Vector3::Angle(trans->Forward(), targetPos - trans->Position());
  RotaSpeed = offsetMaxRota * currentMoveSpeed / distanceToDes * std::sin(std::min(a, campAngle) * Mathf::Deg2Rad);
}

void RoadKinMove::SetWheelRota() {
  for (const Ref<Transform>& wheel : {wheelBehindX, wheelLeftRotaX, wheelRightRotaX})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * Quaternion::Euler(10, 0, 0));
}

void RoadKinMove::ResetWheel() {
  for (const Ref<Transform>& wheel : {wheelBehindX, wheelLeftRotaX, wheelRightRotaX})
    if (wheel) wheel->SetLocalEulerAngles(Vector3::Zero());
}

void RoadKinMove::SetDriftSmoke(bool show) {
  // Smoke is switched by its rate per distance travelled and the objects stay active, so a
  // standing car adds none even when it is on.
  for (const Ref<ParticleSystem>& smoke : DriftSmoke)
    if (smoke) smoke->Emission().rateOverDistance = show ? 3.0f : 0.0f;
}

void RoadKinMove::ShowFlames(bool show) {
  for (const Ref<GameObject>& flame : fireNepo) Show(flame, show);
}

// ---- attacks

float RoadKinMove::PlayerAngle() const {
  // A missing player counts as straight behind, which fails the facing tests for the rockets.
  return target ? TUtilities::GetAngleYOfDirAndPoin(*myTrans, target->Position()) : 180;
}

const char* RoadKinMove::GunParameter() const {
  if (isPhase1) return "AttackGun";
  if (isPhase2) return "Gun";
  return nullptr;
}

void RoadKinMove::RotateGunToTarget() {
  if (isAttackGun) StartCoroutine(AttackMuzzle(1, 1, JunkyarkAlive()));
  vehicleAction.Remove(Bind<&RoadKinMove::RotateGunToTarget>(this));
}

// Timeline of a gun attack: the gunner's animation starts at once, the gun tracks the player from
// 1 second, flash and damage come at 1.5, the end at 4.5, and the next drive one second later.
Routine RoadKinMove::AttackMuzzle(float damge, int turnDamge, bool isJunkyarkAttack) {
  // Read once, so that the end clears the same animator parameter as the start set, even if the
  // phase changes in between.
  const char* parameter = GunParameter();
  if (isJunkyarkAttack) {
    if (junkyark && parameter) junkyark->StartAttackMuzzle(parameter);
  } else if (gunMachine && target) {
    TUtilities::RotaToTarget(gunMachine, target->Position(), gunRotateSpeed);
  }
  isAttackGun = false;
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  // The gun follows the player from a second into the gunner's shooting.
  if (isJunkyarkAttack) vehicleAction.Add(Bind<&RoadKinMove::RotateToTarget>(this));
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  if (muzzleBullet) {
    if (target) muzzleBullet->GetTransform()->LookAt(target->Position());
    muzzleBullet->SetActive(true);
  }
  // All hits are dealt in this one frame; the three seconds that follow only show the flash.
  for (int i = 0; i < turnDamge; ++i) TUtilities::ProcessBulletsHitNonRaycast(botNet, damge);
  co_await WaitForSeconds(3);
  const bool alive = !IsBotDead();
  if (alive && isJunkyarkAttack && junkyark && parameter) junkyark->JunkyarkIdleOnBoad(parameter);
  Show(muzzleBullet, false);
  // In phase 3 the loop drives the car, and a new drive from here would break into it.
  if (alive && !isPhase3) StartCoroutine(IESetBotMove(1));
  SetDefauldGunTrans();
}

void RoadKinMove::RotateToTarget() {
  if (!gunMachine || !target || RotateToTargetReturn(gunMachine, target->Position(), gunRotateSpeed, 3))
    vehicleAction.Remove(Bind<&RoadKinMove::RotateToTarget>(this));
}

void RoadKinMove::RotaBodyRocket() {
  if (!crossoutRocket || !target || RotateToTargetReturn(crossoutRocket, target->Position(), gunRotateSpeed, 3))
    vehicleAction.Remove(Bind<&RoadKinMove::RotaBodyRocket>(this));
}

// Turns the part one step and reports whether it now points at the target. The bound is exclusive:
// with 3, an angle of 2.9 ends the tracking and 3 does not. The callers use the result to take
// themselves out of vehicleAction.
bool RoadKinMove::RotateToTargetReturn(const Ref<Transform>& part, Vector3 targetPos, float rotaSpeed,
                                       float angleStop) const {
  TUtilities::RotaToTarget(part, targetPos, rotaSpeed);
  const float a = TUtilities::GetAngleYOfDirAndPoin(*part, targetPos);
  return a > -angleStop && a < angleStop;
}

void RoadKinMove::SetDefauldGunTrans() {
  if (gunMachine) Tween::RotateLocal(gunMachine->GetGameObject(), Quaternion::Identity(), 1.5f);
}

Routine RoadKinMove::IESetBotMove(float timeWait) {
  co_await WaitForSeconds(timeWait);
  if (!IsBotDead()) SetBotMove(nullptr);
}

// Outside phase 3 the launcher first aims for 1.5 seconds; five rockets at 0.5 seconds then bring
// the whole attack to 4 seconds. In phase 3 the rocket leaves at once. A shot without launch
// point, source or target is skipped but still takes its delay.
Routine RoadKinMove::AttackRocket(std::vector<Ref<Transform>> startTrans, int numberRocketAttackOnTurn, int damge,
                                  float timeRocketAttackDelay, Ref<GameObject> rocketObj) {
  checkAttackRocket = true;
  if (!isPhase3) {
    vehicleAction.Add(Bind<&RoadKinMove::RotaBodyRocket>(this));
    co_await WaitForSeconds(1.5f);
  }
  // Launch points short of the salvo fire what they have (the template check asks for enough).
  const int shots = std::min(numberRocketAttackOnTurn, static_cast<int>(startTrans.size()));
  for (int i = 0; i < shots; ++i) {
    if (IsBotDead()) co_return;
    Show(EffectFire, true);
    const Ref<Transform>& from = startTrans[static_cast<size_t>(i)];
    if (from && rocketObj && target) {
      Ref<RocketMove> rocket =
          TUtilities::SpwamRocket(rocketObj, target, damge, radiusDamge, from->Position(), from->Rotation(), false, 1,
                                  false, static_cast<int32_t>(RocketMove::ObjectType::Rocket), 50, -1, 1);
      if (rocket) rocket->GetTransform()->LookAt(target->Position());
    }
    co_await WaitForSeconds(timeRocketAttackDelay);
    Show(EffectFire, false);
  }
  if (IsBotDead()) co_return;
  // The phase is read again here, as it may have changed during the salvo; a car that is racing by
  // now gets no ordinary drive.
  if (!isPhase3) SetBotMove(nullptr);
  checkAttackRocket = false;
}

Routine RoadKinMove::SetNetpo() {
  // Lowered before the first wait, because BotMoveAction tests it again in the next frame.
  showPoint = false;
  if (soundNepo && gameAudio) gameAudio->PlayOneShot(soundNepo);
  ShowFlames(true);
  co_await WaitForSeconds(timeSoundNetpo);
  ShowFlames(false);
}

Routine RoadKinMove::Phase2Action() {
  if (clown) clown->StandUp();
  // Stays up until the clown's rocket is launched; meanwhile hits do not make him lie down.
  isClowmAttackRocket = true;
  co_await WaitForSeconds(4);
  if (IsBotDead()) co_return;
  vehicleAction.Add(Bind<&RoadKinMove::ClownAttackRocket>(this));
  vehicleAction.Add(Bind<&RoadKinMove::JunkyarkThrowLauncher>(this));
}

// Waits in vehicleAction until the player is in the front half, then triggers one throw; the next
// drift removes it if that does not happen.
void RoadKinMove::ClownAttackRocket() {
  const float a = PlayerAngle();
  if (a > -90 && a < 90) {
    if (clown) clown->AttackAnim();
    vehicleAction.Remove(Bind<&RoadKinMove::ClownAttackRocket>(this));
  }
}

void RoadKinMove::JunkyarkThrowLauncher() {
  if (!JunkyarkAlive()) return;
  if (PlayerAngle() > -90) {
    junkyark->ThrowGrenadeLauncherAnim();
    vehicleAction.Remove(Bind<&RoadKinMove::JunkyarkThrowLauncher>(this));
  }
}

// Raises the flag first, so that phase 3 has at least 2.5 seconds between two throws however long
// the player stays in the angle.
void RoadKinMove::JunkyarkThrow() {
  throwLauncher = true;
  if (junkyark) junkyark->ThrowGrenadeLauncherAnim();
  StartCoroutine(JunkyarkThrowCooldown());
}

Routine RoadKinMove::JunkyarkThrowCooldown() {
  co_await WaitForSeconds(2.5f);
  throwLauncher = false;
}
