/*
 * Runs the helicopter as a state machine in which SetState decides when to change state and
 * StateAction moves the craft for the current one. Both first offer the frame to the shared
 * approach code of the base and deal only with what it leaves. InitAirPlane prepares a flight,
 * AfterDrop leads to OnSpawmBotDone, which starts the climb, and SetAttack begins a hover attack.
 * Doors, gunner and volleys run in coroutines beside the state machine, so they look at IsBotDead
 * again after waiting. botDoorValue ties the seated gunner to his listener, which must come off
 * before he is hidden.
 */
#include "enemies/rotor/SH60SeahawkMove.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/infantry/BotOnHelicopter.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kPodRocketSpeed = 60;
constexpr float kMissileSpeed = 40;
// The hover salvo waits for the nose to come this close to the player.
constexpr float kSalvoAngle = 12;
constexpr int kVolleys = 5;
// Door offsets along local z, with 0 as the closed position that InitAirPlane restores.
constexpr float kRightDoorOpen = -1.2f;
constexpr float kLeftDoorOpen = -0.8f;
constexpr float kDoorTime = 0.5f;
}  // namespace

// ---- set-up

void SH60SeahawkMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  ResetFlight();
  SpawmBotDone = false;
  isAttackIdleGunShoot = false;
  // A pooled helicopter starts each flight afresh.
  currentState = state::ToMoveInPos1;
  idleAttackDir = 1;
  countTimeAttackIdleMove = 0;
  // A gunner remembered from an earlier flight must not be hidden or unsubscribed by this flight's
  // OnDead.
  botDoorValue.reset();
  nextPod_ = 0;
}

SH60SeahawkMove::DropPlan SH60SeahawkMove::Plan() const {
  DropPlan plan;
  plan.openWait = 0.2f;
  plan.slideTime = 2.2f;
  plan.restartDelayExtra = 0;
  plan.restartDefault = 0.5f;
  plan.restartShift = -0.2f;
  plan.restartAdjust = 0;
  // Its soldiers are either walkers or older bots: a root-motion walker rides and lands as the
  // latter.
  plan.newKindAsPlain = true;
  return plan;
}

SH60SeahawkMove::Approach SH60SeahawkMove::Flight() const {
  Approach flight;
  flight.dropOnArrival = true;
  flight.marksOnArrival = true;
  flight.climbPitchSpeed = 0.01f;
  flight.climbPitchForce = 20;
  flight.hoverFarMark = 100;
  flight.hoverNearMark = 85;
  flight.hoverNearShare = 0.1f;
  return flight;
}

// HoverAtDrop adds to timeCount only once the craft has settled, so the clearing here makes its
// four seconds count from this hover.
void SH60SeahawkMove::OnOverDropPoint() {
  SetDoor(true, true);
  if (floatBody) floatBody->SetEnabled(true);
  timeCount = 0;
}

// Undoes the hiding done by StartAttackRocket and LaunchGuidedMissile, which leave a used pod or
// missile inactive for the rest of the flight.
void SH60SeahawkMove::ShowStores() {
  if (BombDropPos) BombDropPos->GetGameObject()->SetActive(true);
  for (const Ref<Transform>& pod : rocketPos)
    if (pod) pod->GetGameObject()->SetActive(true);
}

// Needs a non-empty carryAttributes, which InitAirPlane checks first. The first slot is the
// missile and the second the gunner, and both are erased so that they are not roped down as
// soldiers. The missile slot goes even when it is unusable: with slots of weight 0, 1 and 4,
// bombID stays null, the second becomes botDoor and only the third remains.
void SH60SeahawkMove::TakeWeaponSlots() {
  const Ref<CarryAttribute>& first = carryAttributes->front();
  if (!first || !first->BotStatConfig) return;
  List<Ref<BotSpawnConfig>>& slots = first->BotStatConfig;
  // A first group shorter than the two slots gives no missile or no gunner rather than a read
  // past its end.
  if (!slots->empty()) {
    const Ref<BotSpawnConfig> missile = slots->front();
    if (missile && missile->WeightCount >= 1) bombID = missile;
    slots->erase(slots->begin());
  }
  if (!slots->empty()) {
    botDoor = slots->front();
    slots->erase(slots->begin());
  }
}

void SH60SeahawkMove::InitAirPlane() {
  AirPlaneMoveBase::InitAirPlane();
  timeCount = 0;
  StopOnSpawmPosDone = false;
  AttackRocketed = false;
  AttackBombed = false;
  // Cleared before TakeWeaponSlots, which assigns them only when it finds a usable slot; otherwise
  // the last flight's weapons would carry over.
  bombID = nullptr;
  botDoor = nullptr;
  if (LeftDoor) LeftDoor->GetTransform()->SetLocalPosition(Vector3::Zero());
  if (RightDoor) RightDoor->GetTransform()->SetLocalPosition(Vector3::Zero());
  ShowStores();
  CloneCarryList();
  if (!carryAttributes || carryAttributes->empty()) {
    KillBot();
    return;
  }
  // Must come before FlattenCarryList, while the first group still has its two leading slots in
  // place.
  TakeWeaponSlots();
  const bool right = IsRightOfPlayer();
  GetDropSoilderPos(right);
  FlattenCarryList();
  if (totalBotSpawm == 0) {
    KillBot();
    return;
  }
  SetDestination(DestinationType::MoveInPos1, right, 1);
  currentState = state::ToMoveInPos1;
  FaceDestination();
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  // A damageMinPercent of 0 marks a pure transport, which leaves after the drop instead of
  // attacking. Without stats the helicopter counts as an attacker.
  SpawmBotOnly = stats && stats->damageMinPercent == 0;
}

// ---- waypoints

Vector3 SH60SeahawkMove::BehindPoint(bool) const {
  if (!target) return des.destination;
  const Vector3 me = myTrans->Position();
  Vector3 player = target->Position();
  // Levelled to the helicopter's height, so the distance is purely horizontal. From 40 away the
  // point is asked for at 80 along the line, which is 40 beyond the player.
  player.y = me.y;
  return TUtilities::GetPosBetween2Point(me, player, 2 * Vector3::Distance(me, player), 5, 0);
}

Vector3 SH60SeahawkMove::MoveOutPoint(bool) const { return myTrans->Position() + myTrans->Forward() * 500; }

void SH60SeahawkMove::GetDropSoilderPos(bool isLeft) {
  if (!target) return;
  const AirPlaneMovePos side = PlaceDropPoint(isLeft);
  // Beyond the drop point on the far side from the player, turned a little toward the helicopter.
  const Vector3 player = target->Position();
  // Scales the line from the player through the drop point, so startLandPos is sought on the outer
  // side. With the drop point 30 out and a PosDistance of 30, the factor is 45 and this point lies
  // 1350 out, while the distance passed below is 45.
  const Vector3 away = player + (DropSoldierPos - player) * (PosDistance(side) * 1.5f);
  const float offset = IsRightOfPlayer() ? 15.0f : -15.0f;
  startLandPos =
      TUtilities::GetPosBetween2Point(DropSoldierPos, away, 1.5f * PosDistance(side), 1.1f * dropSoldierHight, offset);
}

// ---- transitions

void SH60SeahawkMove::SetState() {
  // The shared approach has first say; a true result means it has dealt with this state, so the
  // switch must not act on it as well.
  if (StepApproach(*this)) return;
  switch (currentState) {
    case state::ToAffterFlyUp:
      if (ReachDes(2, 20)) {
        // The climb ends in one of two ways: a transport heads out, while an attacker crosses to
        // the opposite side of the player and clears attacked for its first run.
        if (SpawmBotOnly) {
          SetDestination(DestinationType::MoveOutPos, false, 1);
          des.maxTimeToReachPos = 60;
          currentState = state::ToMoveOutPos;
        } else {
          attacked = false;
          SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer(), 1);
          SetTilt(0);
          currentState = state::ToLeftRightFromBackPos;
        }
      }
      // Tested throughout this leg, with AttackBombed limiting it to one launch a flight.
      if (des.distance <= dropBombDistance && !AttackBombed) LaunchGuidedMissile();
      return;
    case state::ToLeftRightFromBackPos:
      if (!ReachDes(2, 60)) return;
      SetDestination(DestinationType::StartAttackPos, IsRightOfPlayer(), 1);
      currentState = state::ToStartAttackIdle;
      return;
    case state::ToLeftRightFromFrontPos:
      if (!ReachDes(2, 60)) return;
      SetTilt(0);
      SetDestination(DestinationType::StartAttackPos, IsRightOfPlayer(), 1);
      currentState = state::ToStartAttackIdle;
      return;
    case state::ToStartAttackIdle:
      if (!ReachDes(2, 60)) return;
      SetDestination(DestinationType::TargetPos, false, 1);
      currentState = state::ToAttackIdlePos;
      checkDis150 = true;
      checkDis110 = true;
      // Larger than any real angle, so the first nose check of the new run is not compared with an
      // angle left from the previous one.
      oldAngle = 1000;
      if (floatBody) floatBody->SetEnabled(true);
      countTimeAttackIdleMove = 0;
      return;
    case state::ToAttackIdlePos:
      ApproachHoverAttack();
      return;
    case state::ToMoveOutPos:
      if (ReachDes(2, 60)) KillBot();
      return;
    // Nothing to decide here for these states. They are spelled out instead of using a default, so
    // a compiler that warns about unhandled enum values points out a newly added state.
    case state::ToMoveInPos1:
    case state::ToMoveInPos2:
    case state::ToMoveOut1:
    case state::ToMoveOut2:
    case state::ToStartLandPos:
    case state::ToDropSoldierPos:
    case state::ToWaitDropSoldier:
    case state::ToFlyUpPos:
    case state::ToBehindPos:
    case state::ToAffterFlyUp2:
    case state::ToDive:
    case state::OnDead:
      return;
  }
}

// ---- motion

void SH60SeahawkMove::SpeedUpdate(float addSpeed) {
  tempMoveSpeed = speedCurve.GetCurveValue();
  SetTempRotaSpeed(90, addSpeed);
}

void SH60SeahawkMove::FlyOn() {
  Bank();
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TurnToDestination();
}

void SH60SeahawkMove::Pitch(float current, float end, float rate) {
  TUtilities::TiltBodyOnMoveX(rotaBody, current, end, 1, rate, 15);
}

void SH60SeahawkMove::StateAction() {
  if (ApproachAction(*this)) return;
  switch (currentState) {
    case state::ToWaitDropSoldier:
      HoverAtDrop();
      return;
    case state::ToLeftRightFromFrontPos:
    case state::ToLeftRightFromBackPos:
      SpeedUpdate();
      HoverX(0.02f, 30);
      FlyOn();
      return;
    case state::ToStartAttackIdle:
      // Turns with 14 instead of the default 10 on the leg that lines up the attack.
      SpeedUpdate(14);
      FlyOn();
      return;
    case state::ToAttackIdlePos:
      AttackApproach();
      return;
    case state::ToMoveOutPos:
      SpeedUpdate();
      FlyOn();
      return;
    case state::ToMoveInPos1:
    case state::ToMoveInPos2:
    case state::ToMoveOut1:
    case state::ToMoveOut2:
    case state::ToStartLandPos:
    case state::ToDropSoldierPos:
    case state::ToFlyUpPos:
    case state::ToAffterFlyUp:
    case state::ToBehindPos:
    case state::ToAffterFlyUp2:
    case state::ToDive:
    case state::OnDead:
      return;
  }
}

void SH60SeahawkMove::HoverAtDrop() {
  // Latches: once the drift has ended the hover counts as settled until the next InitAirPlane, and
  // the turning and timing below begin.
  if (DriftIntoHover()) StopOnSpawmPosDone = true;
  if (!StopOnSpawmPosDone || !target) return;
  timeCount += Time::DeltaTime();
  Vector3 player = target->Position();
  // Levelling the aim point keeps this a turn about the vertical axis, without pitching the craft
  // toward a player below.
  player.y = myTrans->Position().y;
  const bool facing = TUtilities::RotaToTargetReturn(myTrans, player, 1.2f * tempRotaSpeed, Vector3::Up(), kSalvoAngle);
  // The salvo needs both the nose within kSalvoAngle and more than 4 s of settled hover. The flag
  // is set before the coroutines start, so later frames cannot start them again. The gunner's own
  // wait of 2 s seats him no sooner than about 6 s into the hover.
  if (facing && !AttackRocketed && timeCount > 4) {
    AttackRocketed = true;
    StartCoroutine(SpawmBotDoor());
    StartCoroutine(StartAttackRocket());
  }
}

void SH60SeahawkMove::AttackApproach() {
  const float dt = Time::DeltaTime();
  SpeedUpdate();
  // Below 21% of moveSpeed, for example under 4.2 when it is 20, forward flight gives way to the
  // sway. The sway factor changes by 0.5 a second and turns round just past 1 or -1, so it needs
  // about 2 s from 0 to the first turn and about 4 s from one side to the other.
  if (tempMoveSpeed < 0.21f * moveSpeed) {
    // Hanging in the air for the attack, the helicopter sways from side to side.
    countTimeAttackIdleMove += dt * static_cast<float>(idleAttackDir) * 0.5f;
    if (countTimeAttackIdleMove > 1 || countTimeAttackIdleMove < -1) idleAttackDir = -idleAttackDir;
    myTrans->Translate(myTrans->Right() * (tempMoveSpeed * countTimeAttackIdleMove * dt), Space::World);
    if (rotaBody) {
      const Vector3 e = rotaBody->LocalEulerAngles();
      // Signed degrees are needed for the limits below: a roll read as 350 has to count as -10.
      float roll = TUtilities::ConvertAngle180(e.z);
      // Rolls by 0.3 a call toward 5 or -5 without snapping back a steeper bank left from flight.
      // Swaying with direction 1, a roll of 4.9 becomes 5, while a roll of 8 stays 8 until the
      // direction changes.
      roll = idleAttackDir == 1 ? std::min(roll + 0.3f, std::max(roll, 5.0f))
                                : std::max(roll - 0.3f, std::min(roll, -5.0f));
      rotaBody->SetLocalEulerAngles({e.x, 0, roll});
    }
  } else {
    Bank();
    myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  }
  TurnToDestination();
  // Measured after this frame's movement. From 150 outward no pitch is applied, and inside 40 the
  // body is brought back to nearly level.
  const float d = Vector3::Distance(myTrans->Position(), des.destination);
  if (d < 40)
    Pitch(1, 1, 1);
  else if (d < 110)
    Pitch(1, 10, 1.2f);
  else if (d < 150)
    Pitch(15, 1, 1.2f);
}

// ---- the drop

Routine SH60SeahawkMove::AfterDrop(float slideTime) {
  // The extra second lets the last slide finish before the rope goes up. With a slideTime of 2.2
  // the rope retracts after 3.2 s and the climb begins after 4.2 s.
  co_await WaitForSeconds(slideTime + 1);
  RetractRope();
  co_await WaitForSeconds(1);
  OnSpawmBotDone();
}

void SH60SeahawkMove::OnSpawmBotDone() {
  // The helicopter may have been shot down during the waits in AfterDrop; going on would replace
  // its death state with a climb.
  if (IsBotDead()) return;
  SpawmBotDone = true;
  SetDoor(true, false);
  SetDestination(DestinationType::BehindPos, IsRightOfPlayer(), 1);
  flyUpHight = myTrans->Position().y + 3;
  // The climb starts from a standstill and reaches a fifth of moveSpeed after 3 s.
  speedCurve.SetCurveKeys({{0, 0}, {3, 0.2f * moveSpeed}}, true);
  currentState = state::ToFlyUpPos;
  flyUpValue = 1;
  if (floatBody) floatBody->StopFloat();
  HiddenBotDoor();
}

void SH60SeahawkMove::SetDoor(bool isRightDoor, bool isOpen) {
  const Ref<GameObject>& door = isRightDoor ? RightDoor : LeftDoor;
  if (!door) return;
  const float open = isRightDoor ? kRightDoorOpen : kLeftDoorOpen;
  Tween::MoveLocalZ(door, isOpen ? open : 0, kDoorTime);
}

// ---- the door gunner

Routine SH60SeahawkMove::SpawmBotDoor() {
  // The door opens at once, while the gunner follows after the wait. The conditions are tested
  // after it, so a death or the end of the drop in those 2 s still keeps him out.
  // SetMoveAffterAttackIdle raises isAttackIdleGunShoot as a run ends, so that permission serves
  // the following run.
  SetDoor(false, true);
  co_await WaitForSeconds(2);
  // A helicopter going down seats nobody, whatever an attack run allowed.
  if (IsBotDead() || (SpawmBotDone && !isAttackIdleGunShoot)) co_return;
  Ref<BotManager> manager = BotManager::Instance();
  const Vector3 at = BotDoorPos ? BotDoorPos->Position() : myTrans->Position();
  Ref<BotNetwork> gunner =
      manager && botDoor ? manager->SpawnBot(botDoor, at, BotManager::SpawnType::None, {}) : Ref<BotNetwork>();
  if (!gunner) co_return;
  BotValue seat;
  seat.botNet = gunner;
  seat.botTrans = gunner->GetTransform();
  seat.botOnSeaHawk = gunner->GetComponent<BotOnSeaHawk>();
  botDoorValue = seat;
  gunner->IsDead.AddListener(Bind<&SH60SeahawkMove::OnBotDoorDead>(this));
  if (BotDoorPos) seat.botTrans->SetParent(BotDoorPos, false);
  // He starts one unit to the side of the seat and slides into it while the tween brings local x
  // to 0.
  seat.botTrans->SetLocalPositionAndRotation({1, 0, 0}, Quaternion::Identity());
  Tween::MoveLocalX(gunner->GetGameObject(), 0, kDoorTime);
  co_await WaitForSeconds(1);
  // He may have been killed during the last second, so he is checked again before being told to
  // fire.
  if (!gunner->Dead && seat.botOnSeaHawk) seat.botOnSeaHawk->SetBotAttack(true, 0);
}

// Drops the listener from the dead gunner before botDoorValue is overwritten, then calls a
// replacement, who passes the same wait and conditions as the first.
void SH60SeahawkMove::OnBotDoorDead(bool) {
  if (botDoorValue && botDoorValue->botNet)
    botDoorValue->botNet->IsDead.RemoveListener(Bind<&SH60SeahawkMove::OnBotDoorDead>(this));
  StartCoroutine(SpawmBotDoor());
}

void SH60SeahawkMove::HiddenBotDoor() {
  SetDoor(false, false);
  if (!botDoorValue || !botDoorValue->botOnSeaHawk) return;
  botDoorValue->botOnSeaHawk->SetBotAttack(false, 0);
  StartCoroutine(ForgetDoorGunner(botDoorValue->botNet));
}

// Takes the gunner as its own reference, because botDoorValue may be reset or hold another gunner
// by the time the wait ends.
Routine SH60SeahawkMove::ForgetDoorGunner(Ref<BotNetwork> gunner) {
  co_await WaitForSeconds(0.5f);
  if (gunner) gunner->IsDead.RemoveListener(Bind<&SH60SeahawkMove::OnBotDoorDead>(this));
}

// ---- rockets

void SH60SeahawkMove::FireRocket(Vector3 from, RocketMove::ObjectType kind) const {
  if (!rocketSource || !target) return;
  Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, from, Quaternion::Identity(), false,
                                                   false, static_cast<int32_t>(kind), kPodRocketSpeed, -1, 1);
  // The rocket is spawned with no rotation, so it is aimed here.
  if (rocket) rocket->GetTransform()->LookAt(*target);
}

Routine SH60SeahawkMove::StartAttackRocket() {
  for (const Ref<Transform>& pod : rocketPos) {
    if (!IsBotDead() && pod) {
      FireRocket(pod->Position(), RocketMove::ObjectType::DropRocket);
      pod->GetGameObject()->SetActive(false);
    }
    // The wait also follows a missing pod, so the rhythm holds: at 0.5 s a third pod fires 1 s
    // after the first. Death stops the firing but not the loop.
    co_await WaitForSeconds(RockerFireRate);
  }
}

void SH60SeahawkMove::LaunchGuidedMissile() {
  // Set before the checks, so a launch that cannot take place is not tried again every frame.
  AttackBombed = true;
  Ref<BotManager> manager = BotManager::Instance();
  if (!bombID || !manager || !target) return;
  const Vector3 from = BombDropPos ? BombDropPos->Position() : myTrans->Position();
  Ref<BotNetwork> missile = manager->SpawnBot(bombID, from, BotManager::SpawnType::None, {});
  if (!missile) return;
  missile->GetTransform()->SetPosition(from);
  if (Ref<RocketMove> rocket = missile->GetComponent<RocketMove>())
    rocket->SetupRocket(target, botNet, false, true, static_cast<int32_t>(RocketMove::ObjectType::Bomb), kMissileSpeed,
                        false, -1, 1);
  missile->GetTransform()->LookAt(*target);
  if (BombDropPos) BombDropPos->GetGameObject()->SetActive(false);
}

// Marks the run as begun and starts volleys and gunner side by side; attacked stays set until
// SetMoveAffterAttackIdle clears it for the next run.
void SH60SeahawkMove::SetAttack(bool isAttackIdle) {
  if (!NoseOnPlayer(oldAngle)) return;
  attacked = true;
  StartCoroutine(StartAttackIdle(isAttackIdle));
  StartCoroutine(SpawmBotDoor());
}

Routine SH60SeahawkMove::StartAttackIdle(bool) {
  // Each run starts from the first pod; the turns carry on across its volleys.
  nextPod_ = 0;
  if (!IsBotDead()) {
    for (int volley = 0; volley < kVolleys; ++volley) {
      const bool falling = currentState == state::ToDive || currentState == state::OnDead;
      // The two pods fire in turn; a template with one pod fires every rocket from it.
      const int pods = static_cast<int>(std::min<size_t>(rocketPos.size(), 2));
      // A volley has as many rockets as rocketPos has entries, though only the first two pods
      // fire. With three entries the first volley uses pods 0, 1, 0 and the second 1, 0, 1. A
      // falling craft fires nothing but still waits out its volleys.
      for (size_t i = 0; !falling && pods > 0 && i < rocketPos.size(); ++i) {
        const Ref<Transform>& pod = rocketPos[static_cast<size_t>(nextPod_ % pods)];
        ++nextPod_;
        if (pod) FireRocket(pod->Position(), RocketMove::ObjectType::Rocket);
      }
      co_await WaitForSeconds(2);
    }
  }
  HiddenBotDoor();
  isAttackIdleGunShoot = false;
  // Without this exit a helicopter shot down during the run would go on to the delayed steps
  // below.
  if (IsBotDead()) co_return;
  co_await WaitForSeconds(1);
  SetMoveAffterAttackIdle();
  co_await WaitForSeconds(2);
  SetTilt(0);
}

void SH60SeahawkMove::SetMoveAffterAttackIdle() {
  if (IsBotDead()) return;
  SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer(), 1);
  Ramp(3, moveSpeed);
  // Hands the body's present pitch to the hover as a signed angle, so the tilt continues from
  // there rather than jumping; 350 is passed as -10.
  if (hover && rotaBody) hover->hTilt.x = TUtilities::ConvertAngle180(rotaBody->LocalEulerAngles().x);
  des.ResetStartTime();
  currentState = state::ToLeftRightFromFrontPos;
  SetTilt(0.4f);
  attacked = false;
  isAttackIdleGunShoot = true;
}

// ---- death

void SH60SeahawkMove::OnDead(bool byGun) {
  KillBotsOnRope();
  if (botDoorValue && botDoorValue->botNet) {
    Ref<BotNetwork> gunner = botDoorValue->botNet;
    // Must precede HideBot, or a death reported while hiding him would call OnBotDoorDead and
    // start seating a new gunner.
    gunner->IsDead.RemoveListener(Bind<&SH60SeahawkMove::OnBotDoorDead>(this));
    if (!gunner->Dead && gunner->GetGameObject()->ActiveInHierarchy()) {
      // Detached with his world position kept, so he no longer hangs on the falling helicopter
      // when he is hidden.
      gunner->GetTransform()->SetParent(Ref<Transform>(), true);
      if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(gunner, false, 0);
    }
  }
  botDoorValue.reset();
  FallOrBlow(*this, byGun);
  KillBotNotSpawm();
}

void SH60SeahawkEffect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

void SH60SeahawkEffect::botDieByGun() {
  if (moveScript) moveScript->OnDead(true);
}

void SH60SeahawkEffect::botDieByRocket() {
  if (moveScript) moveScript->OnDead(false);
  // Comes on top of OnDead; a death by gunfire does not set it off here, since that helicopter may
  // still have to fall.
  HeliExplosion();
}
