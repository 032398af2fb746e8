/*
 * Flies one helicopter as a state machine in two halves: SetState decides when the state changes
 * and where to fly next, and StateAction moves, turns and banks the airframe for the current
 * state. The halves meet in currentState, the waypoint des and the working speeds tempMoveSpeed
 * and tempRotaSpeed, so a new value set in one half steers the other. InitAirPlane has to run
 * first, as it sets the attack height, the angle limits and the soldiers that the hover steps
 * read. Rocket pairs and skid fire run as coroutines beside the states. Deaths by gun and by
 * rocket both lead to HideBotOnHeli, which empties listBotValue.
 */
#include "enemies/rotor/HeliAh6Move.h"

#include <algorithm>

#include "battle/flow/BotManager.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/air/CarriedLoad.h"
#include "enemies/infantry/BotOnHelicopter.h"
#include "engine/core/Debug.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kRocketSpeed = 35;
constexpr int32_t kSnakeRocket = 5;
// The burst cycle: a 5 s burst, then a pause in which a rocket pair leaves between 7 and 9 s.
constexpr float kBurstEnd = 5, kRocketFrom = 7, kCycleEnd = 9;
// The forced death of a helicopter whose soldiers are all dead: a gun-sized hit on little health.
constexpr int kLastSoldierHealth = 10, kLastSoldierHit = 100;
}  // namespace

// ---- set-up

void HeliAh6Move::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  countMakeDamage = 0;
  diveTime = 0;
  if (rotaFloat) rotaFloat->SetLocalRotation(Quaternion::Identity());
}

void HeliAh6Move::OnDisable() {
  currentState = state::OnStartPos;
  // A rocket pair or a skid burst that is still waiting could otherwise resume after the
  // helicopter is gone.
  StopAllCoroutines();
  // Soldiers still seated would come back to life on the seats with the helicopter's next spawn.
  HideBotOnHeli();
}

// Sets up one flight, and the order counts: the waypoint is chosen before the helicopter is
// placed, because the start is worked out from des.destination, and the soldiers come last so that
// they spawn on seats that already stand at the start.
void HeliAh6Move::InitAirPlane() {
  const AirPlaneMovePos attack = GetAirPlaneMovePos(CurrentMap.listPosMove, AirPlanePosType::AttackPos);
  // The hover height is taken from the player's height now and does not follow him later: with the
  // player at 2 and a height of 30 it stays at 32.
  attackHeight = PlayerPos().y + PosHight(attack);
  gunAttackDistan = PosDistance(attack);
  minMaxAngleMove = attack.Angle;
  SetDestinationPos(DestinationType::StartAttackPos, true);
  currentState = state::OnStartPos;
  // The helicopter starts 30 % farther out than its start-attack point, facing it.
  const Vector3 start = des.destination;
  // The whole offset from the player is stretched, height included: with him at the origin and the
  // point at (100, 30, 0) the flight starts at (130, 39, 0).
  myTrans->SetPosition(start + (start - PlayerPos()) * 0.3f);
  // A point that coincides with the player leaves no offset and so no direction to look in; the
  // rotation then stays as it was.
  if ((start - myTrans->Position()).SqrMagnitude() > 1e-6f) myTrans->LookAt(start);
  angleOnAttack = 0;
  moveLeft = moveRight = false;
  // SetMoveDir refreshes the angle once this count passes 10, so starting at 10 makes the first
  // hover step measure it at once instead of using the 0 set above.
  CountFrameGetAngle = 10;
  if (floatBody) floatBody->SetEnabled(true);
  startAtackAffterBanance = false;
  CarriedLoad::Copy(botNet, carryAttributes);
  listBotID = CarriedLoad::Units(carryAttributes);
  if (!listBotID->empty()) SpawmBot();
}

// Seats the carried soldiers, entry i of listBotID on BotStartPos[i]. Listeners of an earlier
// flight come off first, so that an old soldier's death is not counted against the new crew.
void HeliAh6Move::SpawmBot() {
  for (const BotValue& v : listBotValue) StopListening(v);
  listBotValue.clear();
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  for (size_t i = 0; i < listBotID->size(); ++i) {
    if (i >= BotStartPos.size()) {
      // The template check gives a seat to every soldier the kind may carry.
      Debug::LogError("light attack helicopter with fewer skid seats than soldiers: the rest stay unspawned");
      return;
    }
    const Ref<Transform>& seat = BotStartPos[i];
    Ref<BotNetwork> bot =
        manager->SpawnBot((*listBotID)[i], seat->Position(), BotManager::SpawnType::None, Ref<Transform>());
    if (!bot) continue;
    bot->IsDead.AddListener(Bind<&HeliAh6Move::OnSoliderDie>(this));
    BotValue v{bot->GetTransform(), bot, bot->GetComponent<BotOnBellOH>()};
    if (v.botOnBellOH && i < AtorController.size() && AtorController[i])
      v.botOnBellOH->SetAtorController(AtorController[i]);
    // He was spawned at the seat's position but without its rotation, so the rotation is aligned
    // once he hangs from the seat.
    v.botTrans->SetParent(seat, true);
    v.botTrans->SetLocalRotation(Quaternion::Identity());
    listBotValue.push_back(v);
  }
}

// ---- waypoints

void HeliAh6Move::SetDestinationPos(DestinationType destinationType, bool) {
  des.ResetStartTime();
  const bool right = IsRightOfPlayer();
  Vector3 point = des.destination;
  const AirPlaneMovePos attack = GetAirPlaneMovePos(CurrentMap.listPosMove, AirPlanePosType::AttackPos);
  // Gives a point at the attack distance and height around the target at the given angle; without
  // a target it is the helicopter's own position.
  auto around = [&](float angle) {
    return target ? TUtilities::GetPosAroundTarget(*target, angle, PosDistance(attack), PosHight(attack))
                  : myTrans->Position();
  };
  // The side is judged afresh on each call. With limits of -60 and 60, a helicopter on the right
  // crosses to -60; once there it counts as left, and CenterPos then gives half of that limit,
  // -30. Kinds without a point of their own keep the old destination.
  switch (destinationType) {
    case DestinationType::StartAttackPos:
      point = MovePoint(AirPlanePosType::StartAttackPos, !right);
      break;
    case DestinationType::TargetPos:
      point = PlayerPos() + Vector3(0, PosHight(attack), 0);
      break;
    case DestinationType::CenterPos:
      point = around(0.5f * (right ? attack.Angle.second : attack.Angle.first));
      break;
    case DestinationType::ToOtherSide:
      point = around(right ? attack.Angle.first : attack.Angle.second);
      break;
    case DestinationType::LeftRightPos:
    case DestinationType::BehindPos:
    case DestinationType::BehindAfterAttackPos:
      break;
  }
  SetPoint(point);
}

// ---- transitions

void HeliAh6Move::SetState() {
  switch (currentState) {
    case state::OnStartPos:
      SetTempRotaSpeed(90, 10);
      if (!Arrived()) return;
      SetDestinationPos(DestinationType::TargetPos, true);
      currentState = state::OnStartAttackPos;
      // The braking helper needs the new destination, so it is made only after SetDestinationPos
      // has moved des to the point above the player.
      calculMoveSpeed.emplace(myTrans, des.destination, tempMoveSpeed, 5, gunAttackDistan - 5);
      return;
    case state::OnStartAttackPos:
      SetTempRotaSpeed(90, 10);
      // Braking may bring the helicopter to a stop before it is in range, and then it could never
      // arrive; a speed of exactly 0 therefore also starts the hover.
      if (!(Arrived(gunAttackDistan, 60) || tempMoveSpeed == 0)) return;
      currentState = state::AttackGun;
      CountMoveAttackTime = 0;
      // The strafe begins toward the side the helicopter is already on, with the curve read from
      // its start.
      moveRight = IsRightOfPlayer();
      moveLeft = !moveRight;
      CountSpeedMoveLeftRight = 0;
      return;
    case state::AttackGun:
      if (!MuzzleShown()) {
        tempRotaSpeed = 20;
        ShowMuzzle(true);
      }
      return;
    case state::ToOtherSideAttack:
      SetTempRotaSpeed(90, 10);
      ShowMuzzle(false);
      if (Vector3::Distance(myTrans->Position(), des.destination) >= 2) return;
      SetDestinationPos(DestinationType::CenterPos, true);
      CountMoveAttackTime = 0;
      currentState = state::ToOtheSideBanance;
      tempRotaSpeed = 15;
      return;
    case state::ToOtheSideBanance:
      SetTempRotaSpeed(170, 0);
      tempRotaSpeed = std::min(40.0f, tempRotaSpeed);
      otherSideBananceAngle = TUtilities::GetAngleYOfDirAndPoin(*myTrans, PlayerPos());
      // The next approach waits until the player is within 5 degrees of straight ahead. The flag
      // set here makes that approach level the body instead of banking it, and it stays set until
      // the next InitAirPlane.
      if (otherSideBananceAngle > -5 && otherSideBananceAngle < 5) {
        SetDestinationPos(DestinationType::TargetPos, true);
        currentState = state::OnStartAttackPos;
        startAtackAffterBanance = true;
      }
      return;
    default:
      return;
  }
}

// ---- motion

void HeliAh6Move::LevelBank(float speed) {
  if (rotaBody) BankTo(rotaBody->Position() + rotaBody->Forward() * 5, speed, 25);
}

void HeliAh6Move::StateAction() {
  const float dt = Time::DeltaTime();
  switch (currentState) {
    case state::OnStartPos:
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      Bank(0.2f, 25);
      return;
    case state::OnStartAttackPos:
      // Braking begins at twice the gun distance: with a distance of 110, from 220 inward. The
      // nose is pitched only while the speed is above 10.
      if (des.distance < 2 * gunAttackDistan) {
        if (tempMoveSpeed > 0 && calculMoveSpeed) {
          tempMoveSpeed = calculMoveSpeed->GetMoveSpeedByDistance();
          Pitch(0, tempMoveSpeed > 10 ? -10.0f : 0.0f, 1, 1.2f, 30);
        }
        // Clamps to exactly 0, which SetState compares with ==; a slightly negative speed would
        // miss that test and fly the helicopter backward.
        if (!(tempMoveSpeed > 0)) tempMoveSpeed = 0;
      }
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      if (startAtackAffterBanance)
        LevelBank(0.4f);
      else
        Bank(0.2f, 15);
      return;
    case state::AttackGun: {
      const float x = sinMoveDirX.Evaluate(CountSpeedMoveLeftRight);
      SetMoveDir(x);
      // The approach may end at a standstill, so the strafe gathers speed at 4 per second and
      // needs 3 s from 0 to 12.
      if (tempMoveSpeed < 12) tempMoveSpeed += 4 * dt;
      SetAttack();
      if (gun) TUtilities::RotaToTarget(gun, PlayerPos(), tempRotaSpeed);
      const float y = GetMoveYValue();
      MoveLocal(Vector3(x, y, 0) * tempMoveSpeed);
      const Vector3 e = myTrans->EulerAngles();
      // The roll follows the strafe directly: at x = 0.45 the airframe leans by -9 degrees, and it
      // is level when x is 0.
      myTrans->SetEulerAngles({e.x, e.y, -20 * x});
      const Vector3 player = PlayerPos();
      // The aim point is put at the helicopter's own height so that the airframe only yaws; the
      // gun above aims at the player himself.
      TurnTo({player.x, myTrans->Position().y, player.z}, tempRotaSpeed);
      Pitch(0, 0, 1, 1.2f, 30);
      LevelBank(0.4f);
      return;
    }
    case state::ToOtherSideAttack:
      if (tempMoveSpeed < 16) tempMoveSpeed += 6 * dt;
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      Bank(0.6f, 25);
      return;
    case state::ToOtheSideBanance:
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      // The bank is eased out from 30 degrees inward, ahead of the 5 degrees at which SetState
      // ends the turn.
      if (otherSideBananceAngle > -30 && otherSideBananceAngle < 30)
        LevelBank(0.6f);
      else
        Bank(0.6f, 25);
      if (tempMoveSpeed > 12) tempMoveSpeed -= dt;
      return;
    case state::OnDive:
      DiveStep();
      return;
    default:
      return;
  }
}

// ---- the hover attack

void HeliAh6Move::SetMoveDir(float x) {
  CountMoveAttackTime += Time::DeltaTime();
  // The angle is measured on every 11th call and reused in between, so the limits below may react
  // a few frames late.
  if (++CountFrameGetAngle > 10) {
    CountFrameGetAngle = 0;
    if (target) angleOnAttack = TUtilities::GetAngleYOfDirAndPoin(*target->Root(), myTrans->Position());
  }
  // The curve's clock runs only until x reaches 0.45 in the direction of travel. It then stands
  // still and holds the strafe at that value until a limit flips the direction.
  if ((moveRight && x < 0.45f) || (!moveRight && moveLeft && x > -0.45f)) CountSpeedMoveLeftRight += Time::DeltaTime();
  if (angleOnAttack < minMaxAngleMove.first) {
    moveRight = true;
    moveLeft = false;
    // Below the lower limit seat 1 must be alive for a crossing, above the upper one seat 0.
    // Without that soldier the helicopter just strafes back.
    if (listBotValue.size() >= 2 && SeatAlive(1)) CheckMoveAttack();
  } else if (angleOnAttack > minMaxAngleMove.second) {
    moveLeft = true;
    moveRight = false;
    if (listBotValue.size() >= 2 && SeatAlive(0)) CheckMoveAttack();
  }
}

void HeliAh6Move::CheckMoveAttack() {
  if (!(CountMoveAttackTime > delayMoveAttack)) return;
  // The side is read before the crossing starts, since it changes on the way. The coroutine keeps
  // its own copy and fires while the helicopter flies over.
  StartCoroutine(SetBotAttack(!IsRightOfPlayer()));
  SetDestinationPos(DestinationType::ToOtherSide, true);
  currentState = state::ToOtherSideAttack;
  CountMoveAttackTime = 0;
  tempMoveSpeed = 0;
  ShowMuzzle(false);
}

Routine HeliAh6Move::SetBotAttack(bool isLeft) {
  co_await WaitForSeconds(1.5f);
  // The seat is looked up only after the wait, because HideBotOnHeli may have emptied the list
  // meanwhile.
  const size_t seat = isLeft ? 0 : 1;
  if (seat < listBotValue.size() && listBotValue[seat].botOnBellOH)
    listBotValue[seat].botOnBellOH->SetBotAttack(true, 2);
  co_await WaitForSeconds(3);
  for (const BotValue& v : listBotValue)
    if (v.botOnBellOH) v.botOnBellOH->SetBotAttack(false, 0);
}

void HeliAh6Move::SetAttack() {
  countTimeAttack += Time::DeltaTime();
  if (countTimeAttack < kBurstEnd) {
    ShowMuzzle(true);
    makeDamage();
    // The burst rearms the rocket latch. Without the latch a new pair would start in each frame
    // between 7 and 9 s.
    SpawmRocket = false;
  } else {
    ShowMuzzle(false);
  }
  if (countTimeAttack > kRocketFrom && countTimeAttack < kCycleEnd && !SpawmRocket) {
    SpawmRocket = true;
    StartCoroutine(SpawnRocket());
  }
  if (countTimeAttack > kCycleEnd) countTimeAttack = 0;
}

void HeliAh6Move::makeDamage() {
  countMakeDamage += Time::DeltaTime();
  if (countMakeDamage < makeDamageRate) return;
  // The clock runs only during bursts and keeps its rest between them. At a rate of 3 s the first
  // 5 s burst hits at about 3 s and leaves 2 s, so the next one hits at about 1 s and 4 s.
  countMakeDamage = 0;
  if (!IsBotDead()) HitPlayer(bulletHitEffect, 3, -1);
}

void HeliAh6Move::FireRocketFrom(size_t point) {
  // Tested for each rocket, as the helicopter may die in the second between the two.
  if (IsBotDead() || point >= rocketStartPos.size() || !rocketStartPos[point]) return;
  const Ref<Transform>& from = rocketStartPos[point];
  TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(), from->Rotation(), false, true, kSnakeRocket,
                          kRocketSpeed, -1, 1);
}

Routine HeliAh6Move::SpawnRocket() {
  FireRocketFrom(0);
  co_await WaitForSeconds(1);
  FireRocketFrom(1);
}

// Steers the height with a dead band of 1.5 around attackHeight. At a height of 32 it starts to
// sink above 33.5, building up to about -0.15 in half a second, and inside the band it keeps its
// last value, so it drifts slowly between the two edges.
float HeliAh6Move::GetMoveYValue() {
  const float y = myTrans->Position().y;
  const float step = 0.3f * Time::DeltaTime();
  if (y > attackHeight + 1.5f && moveYValue > -0.15f)
    moveYValue -= step;
  else if (y < attackHeight - 1.5f && moveYValue < 0.15f)
    moveYValue += step;
  return moveYValue;
}

// ---- soldiers and death

bool HeliAh6Move::SeatAlive(size_t seat) const {
  return seat < listBotValue.size() && listBotValue[seat].botNet && !listBotValue[seat].botNet->Dead;
}

void HeliAh6Move::StopListening(const BotValue& v) {
  if (v.botNet) v.botNet->IsDead.RemoveListener(Bind<&HeliAh6Move::OnSoliderDie>(this));
}

void HeliAh6Move::OnSoliderDie(bool isDead) {
  if (!isDead) return;
  bool anyAlive = false;
  for (size_t i = 0; i < listBotValue.size(); ++i) {
    if (SeatAlive(i))
      anyAlive = true;
    else
      StopListening(listBotValue[i]);
  }
  // The test for a dead helicopter keeps soldiers who die after it from killing it a second time.
  if (anyAlive || IsBotDead()) return;
  botNet->Health = kLastSoldierHealth;
  botNet->BotTakeDamage(true, 1, kLastSoldierHit, false);
}

void HeliAh6Move::HideBotOnHeli() {
  std::vector<BotValue> seated;
  // Emptying the list first makes a second call do nothing, and calls that come back into this
  // class while soldiers are being hidden find no seats.
  seated.swap(listBotValue);
  Ref<BotManager> manager = BotManager::Instance();
  for (const BotValue& v : seated) {
    // Listening ends before the soldier is hidden, so that hiding him cannot count as the last
    // soldier's death. Dead ones are left where they are.
    StopListening(v);
    if (!v.botNet || v.botNet->Dead) continue;
    // Taken off the seat, or he would go on moving and being switched off with the helicopter.
    v.botTrans->SetParent(Ref<Transform>(), true);
    v.botTrans->SetPosition({1000, 1000, 1000});
    // Hidden through the bot manager, which keeps the object for the next spawn of its kind.
    if (manager)
      manager->HideBot(v.botNet, false, 0);
    else
      v.botNet->GetGameObject()->SetActive(false);
  }
}

void HeliAh6Move::OnDead(bool byGun) {
  if (byGun) {
    currentState = state::OnDive;
    ShowMuzzle(false);
    StartGunDive();
  } else {
    currentState = state::OnDead;
    HideBotOnHeli();
  }
  diveTime = 0;
}

void HeliAh6Move::DiveStep() {
  FallStep(dropSpeedOnTime);
  Pitch(tempMoveSpeed, tempMoveSpeed + 40, 5, 0.12f, 40);
  if (!rotaBody) return;
  const Vector3 e = rotaBody->LocalEulerAngles();
  // At the default 100 degrees per second the body turns once in 3.6 s.
  rotaBody->SetLocalEulerAngles({e.x, e.y + rotaSpeedOnDrop * Time::DeltaTime(), e.z});
  const Vector3 p = rotaBody->Position();
  const Vector3 f = rotaBody->Forward();
  // The ground is probed from 4.5 ahead of the body's centre to 9 behind it, which covers the
  // longer tail.
  if (!Crashed(p + f * 4.5f, p - f * 9.0f, 0.3f, groundMask)) return;
  // Leaving OnDive first ends these steps, so the explosion comes once.
  currentState = state::OnDead;
  if (effectSc) effectSc->HeliExplosion();
  HideBotOnHeli();
}

void HeliAh6Move::ShowMuzzle(bool shown) {
  if (muzzle) muzzle->GetGameObject()->SetActive(shown);
}

bool HeliAh6Move::MuzzleShown() const { return muzzle && muzzle->GetGameObject()->ActiveSelf(); }

void HeliAh6Effect::botDieByGun() {
  if (moveScript) moveScript->OnDead(true);
}

void HeliAh6Effect::botDieByRocket() {
  if (moveScript) {
    // Goes straight to OnDead without a dive: no further movement step runs, and the soldiers are
    // gone before the wreck appears.
    moveScript->currentState = HeliAh6Move::state::OnDead;
    moveScript->HideBotOnHeli();
    moveScript->diveTime = 0;
  }
  HeliExplosionNoDamage();
}
