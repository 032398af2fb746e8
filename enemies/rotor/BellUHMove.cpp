/*
 * Flies a helicopter that can drop soldiers and then circles the player to attack, as a state
 * machine. SetState waits for the current waypoint and picks the next state and destination, while
 * StateAction moves and tilts the body for that state; both first offer the step to a shared
 * approach routine and stop if it takes it. Coroutines run the end of the drop, the hover fire and
 * the side-gun pass beside them, and steer through the same currentState, destination, speed curve
 * and tilt. They can outlive the state that started them, so they check for death before giving
 * new orders.
 */
#include "enemies/rotor/BellUHMove.h"

#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/BellUHFloatBody.h"

namespace {
constexpr int kKillDamage = 10000;
constexpr int32_t kRocket = static_cast<int32_t>(RocketMove::ObjectType::Rocket);
constexpr float kRocketSpeed = 60;
}  // namespace

// ---- set-up

void BellUHMove::OnEnable() {
  // The base class and ResetFlight go first, so the values set below are the ones that stand when
  // flight begins.
  AirPlaneMoveBase::OnEnable();
  ResetFlight();
  isBehindAffterAttack = true;
  currentState = state::ToMoveInPos1;
  HideMuzzles();
}

// A routine stopped here never reaches the line that hides its muzzle flash, which is why OnEnable
// hides them all again.
void BellUHMove::OnDisable() { StopAllCoroutines(); }

void BellUHMove::InitAirPlane() {
  TakeCarryList();
  const bool right = IsRightOfPlayer();
  if (totalBotSpawm > 0) {
    // InLeft becomes true when the helicopter is on the player's right; during the side-gun pass
    // it selects the left human gun and its flash.
    InLeft = right;
    SetDestination(DestinationType::MoveInPos1);
    currentState = state::ToMoveInPos1;
  } else {
    // With nobody to drop, the approach and landing are skipped and the helicopter starts at the
    // climb that otherwise follows the drop.
    SetDestination(DestinationType::ForwardTargetPos, right);
    currentState = state::ToFlyUpPos;
  }
  FaceDestination();
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (stats && stats->FireStyle && stats->FireStyle->size() >= 3) {
    // The two limits are cumulative shares of a draw from 0 to 1. Shares of 0.4 and 0.3 give {0.4,
    // 0.7}: a draw of 0.2 means the side-gun pass, 0.5 the hovering machine gun and 0.9 rockets.
    const float first = GetAttackTypePecent(0);
    AttackTypeRate = {first, first + GetAttackTypePecent(1)};
  }
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  // A minimum damage of zero marks a pure transport, which leaves after the drop instead of
  // joining the attack circuit. Without stats it counts as an attacker.
  SpawmBotOnly = stats && stats->damageMinPercent == 0;
}

// ---- waypoints

void BellUHMove::GetDropSoilderPos(bool isLeft) {
  // The drop point has to be placed first, as the landing start below is measured from it.
  const AirPlaneMovePos side = PlaceDropPoint(isLeft);
  Vector3 toHeli = myTrans->Position() - DropSoldierPos;
  toHeli.y = 0;
  // Straight above the drop point there is no horizontal direction to normalise, so world forward
  // stands in.
  const Vector3 dir = toHeli.SqrMagnitude() > 1e-6f ? toHeli.Normalized() : Vector3::Forward();
  // The descent starts on the side the helicopter comes from, half as far again as the row's
  // distance and a tenth above the drop height: 40 and 20 become 60 out and 22 up.
  startLandPos = DropSoldierPos + dir * (1.5f * PosDistance(side));
  startLandPos.y = DropSoldierPos.y + 1.1f * dropSoldierHight;
}

// ---- transitions

void BellUHMove::SelectAttackIdlePosType() {
  // An even draw between the two hover approaches. The first is steered by ApproachHoverAttack,
  // the second opens fire on the way in and leaves behind the player.
  if (BattleRandom::Source().Value() > 0.5f) {
    currentState = state::ToAttackIdlePos;
    checkDis150 = true;
    checkDis110 = true;
  } else {
    currentState = state::ToAttackIdlePos1;
  }
  // Larger than any real angle, so nothing from an earlier approach carries over into the
  // nose-on-player test.
  oldAngle = 1000;
}

// Each case returns until its waypoint is reached, then sets destination and state together. The
// player's side is read once per step, so "right" keeps the side and "!right" crosses over.
void BellUHMove::SetState() {
  if (StepApproach(*this)) return;
  const bool right = IsRightOfPlayer();
  const float mv = moveSpeed;
  switch (currentState) {
    case state::ToMoveOut1:
      if (!ReachDes(2, 60)) return;
      SetDestination(DestinationType::ForwardLoopPos, right);
      currentState = state::ToMoveOut2;
      return;
    case state::ToMoveOut2:
      if (!ReachDes(2, 60)) return;
      SetDestination(DestinationType::TargetPos);
      // The draw starts at the first limit, which leaves out the side-gun pass: after the loop the
      // helicopter hovers with machine gun or rockets.
      currentAttackType = BattleRandom::Source().Range(AttackTypeRate.x, 1.0f);
      SelectAttackIdlePosType();
      return;
    case state::ToAffterFlyUp:
      if (!ReachDes(2, 20)) return;
      if (SpawmBotOnly) {
        SetDestination(DestinationType::MoveOutPos, right);
        currentState = state::ToMoveOutPos;
      } else {
        SetTilt(0);
        SetDestination(DestinationType::BehindPos, right);
        currentState = state::ToBehindPos;
      }
      return;
    case state::ToLeftRightFromFrontPos:
      if (!ReachDes(2, 60)) return;
      SetDestination(DestinationType::BehindPos, right);
      SetTilt(0);
      currentState = state::ToBehindPos;
      return;
    case state::ToLeftRightFromBackPos: {
      if (!ReachDes(2, 60)) return;
      const float r = static_cast<float>(BattleRandom::Source().NextDouble());
      currentAttackType = r;
      // Below the first limit it slows for the side-gun pass; otherwise it goes to the hover start
      // and keeps this draw, which later decides between machine gun and rockets.
      if (r < AttackTypeRate.x) {
        InLeft = right;
        SetDestination(DestinationType::AttackPos, right);
        Ramp(2, 0.7f * mv);
        currentState = state::ToAttackMovePos;
      } else {
        SetDestination(DestinationType::StartAttackPos, right);
        currentState = state::ToStartAttackIdle;
      }
      return;
    }
    case state::ToBehindPos: {
      if (!ReachDes(2, 60)) return;
      const float r = static_cast<float>(BattleRandom::Source().NextDouble());
      currentAttackType = r;
      // Clears the one-shot guard for the next hover attack. An attack run comes back through this
      // state before the guard is needed again.
      attacked = false;
      SetTilt(0);
      // The wide loop needs both the flag and a draw above the first limit. The flag is then
      // cleared, so later arrivals go to the side point until a hover attack that leaves by the
      // side sets it again.
      if (isBehindAffterAttack && r > AttackTypeRate.x) {
        SetDestination(DestinationType::StartLoopPos, right);
        isBehindAffterAttack = false;
        currentState = state::ToMoveOut1;
      } else {
        SetDestination(DestinationType::LeftRightPos, !right);
        currentState = state::ToLeftRightFromBackPos;
      }
      return;
    }
    case state::ToAttackIdlePos:
      ApproachHoverAttack();
      return;
    case state::ToAttackIdlePos1:
      des.CalculatorDis(myTrans->Position());
      // Fire opens within 95 of the destination, not on arrival. Once it has started, this state
      // is left through the firing routine, which sets the next destination.
      if (des.distance < 95 && !attacked) SetAttack(false);
      return;
    case state::ToAttackMovePos:
      if (!ReachDes(5, 60)) return;
      // The pass is flown slower than the run-in: with a moveSpeed of 30, 21 on the way in and 12
      // here. The destination lies on the player's other side, so the helicopter crosses in front
      // with its side gun bearing.
      Ramp(4, 0.4f * mv);
      SetTilt(-0.2f);
      SetDestination(DestinationType::AttackPos, !right, 1.3f);
      rotaXvalue = 15;
      rotaXSpeed = 0.01f;
      StartCoroutine(StartAttackMove());
      currentState = state::ToStartAttackMove;
      return;
    case state::ToStartAttackIdle:
      if (!ReachDes(2, 60)) return;
      SetDestination(DestinationType::TargetPos);
      SelectAttackIdlePosType();
      return;
    case state::ToStartAttackMove: {
      const Ref<Transform>& gun = InLeft ? HumanGunL : HumanGunR;
      // The gun is aimed before the arrival test, so it follows the player on every step of the
      // pass.
      if (gun && target) gun->LookAt(*target);
      if (!ReachDes(2, 60)) return;
      const float r = static_cast<float>(BattleRandom::Source().NextDouble());
      currentAttackType = r;
      if (r < AttackTypeRate.x) {
        SetTilt(0);
        SetDestination(DestinationType::LeftRightPos, right, 1.65f);
        currentState = state::ToLeftRightFromFrontPos;
      } else {
        Ramp(3, mv);
        SetTilt(0);
        SetDestination(DestinationType::StartLoopPos, !right);
        currentState = state::ToMoveOut1;
      }
      return;
    }
    case state::ToMoveOutPos:
      if (!ReachDes(2, 60)) return;
      if (GetGameObject()->ActiveInHierarchy() && Enabled()) {
        KillBot();
      } else if (botNet && !botNet->Dead) {
        // Kept as designed: a transport that arrives switched off is shot down and credited.
        botNet->BotTakeDamage(true, 1, kKillDamage, false);
      }
      return;
    // These states have no step here. Naming them instead of writing a default lets the compiler
    // warn when a new state is left out.
    case state::ToMoveInPos1:
    case state::ToMoveInPos2:
    case state::ToStartLandPos:
    case state::ToDropSoldierPos:
    case state::ToWaitDropSoldier:
    case state::ToFlyUpPos:
    case state::ToAffterFlyUp2:
    case state::ToDive:
    case state::OnDead:
      return;
  }
}

// ---- motion

void BellUHMove::Fly(float addSpeed, bool readCurve, float pitchSpeed, float pitchForce) {
  const float dt = Time::DeltaTime();
  // Without readCurve the speed stays as it was last set.
  if (readCurve) tempMoveSpeed = speedCurve.GetCurveValue();
  SetTempRotaSpeed(90, addSpeed);
  Bank();
  // A negative pitchSpeed leaves the pitch alone, for states that tilt the body by other means.
  if (pitchSpeed >= 0) HoverX(pitchSpeed, pitchForce);
  // The move comes before the turn, so a frame's travel follows the heading of the frame before.
  // At speed 30 and a 0.02 second frame that is 0.6 units.
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  TurnToDestination();
}

// Moves the body only and leaves currentState as it is; changing state is up to SetState and the
// coroutines.
void BellUHMove::StateAction() {
  if (ApproachAction(*this)) return;
  switch (currentState) {
    case state::ToMoveOut1:
      Fly(10, true, rotaXSpeed, rotaXvalue);
      return;
    case state::ToMoveOut2:
    case state::ToAttackMovePos:
    case state::ToMoveOutPos:
      Fly(10, true);
      return;
    case state::ToWaitDropSoldier:
      DriftIntoHover();
      return;
    case state::ToLeftRightFromFrontPos:
    case state::ToLeftRightFromBackPos:
    case state::ToBehindPos:
      Fly(10, true, 0.02f, 30);
      return;
    case state::ToAttackIdlePos: {
      Fly(10, true);
      // The pitch follows the distance left: at 120 it heads for -14, at 80 for 9, and inside 40
      // it levels out. At 150 or more no tilt is ordered.
      const float d = Vector3::Distance(myTrans->Position(), des.destination);
      if (d < 40)
        TiltTo(0, 1);
      else if (d < 110)
        TiltTo(9, 1.2f);
      else if (d < 150)
        TiltTo(-14, 1.2f);
      return;
    }
    case state::ToAttackIdlePos1: {
      Fly(20, true, 0.1f, 20);
      // Between 40 and 130 the nose tilts, inside 40 that stops, and farther out the tilt set
      // earlier is kept.
      const float d = Vector3::Distance(myTrans->Position(), des.destination);
      if (d < 40)
        SetTilt(0);
      else if (d < 130)
        SetTilt(0.4f);
      return;
    }
    case state::ToStartAttackIdle:
      Fly(14, true);
      return;
    case state::ToStartAttackMove: {
      // The two rates are equal at first, as the pass begins with rotaXSpeed at 0.01; they differ
      // once StartAttackMove has raised it to 0.02.
      const bool forward = hover && hover->speedMovetitle < 0;
      Fly(10, true, forward ? rotaXSpeed : 0.01f, rotaXvalue);
      return;
    }
    case state::OnDead:
      if (floatBody) floatBody->SetEnabled(false);
      return;
    case state::ToMoveInPos1:
    case state::ToMoveInPos2:
    case state::ToStartLandPos:
    case state::ToDropSoldierPos:
    case state::ToFlyUpPos:
    case state::ToAffterFlyUp:
    case state::ToAffterFlyUp2:
    case state::ToDive:
      return;
  }
}

// ---- the drop's end

Routine BellUHMove::AfterDrop(float slideTime) {
  // A fast drop waits out the slide and one more second, so the rope is not pulled up with
  // soldiers still on it.
  if (fastSpawmBot) co_await WaitForSeconds(slideTime + 1);
  RetractRope();
  co_await WaitForSeconds(1);
  // The helicopter may have been shot down during the waits; going on would overwrite its death
  // state with a climb.
  if (IsBotDead()) co_return;
  const bool right = IsRightOfPlayer();
  if (BattleRandom::Source().NextDouble() > 0.5)
    SetDestination(DestinationType::BehindPos, right);
  else
    SetDestination(DestinationType::ForwardTargetPos, right);
  // The climb ends 3 above the present height, and its speed builds from a standstill to a fifth
  // of moveSpeed: from height 20 up to 23, reaching 6 for a moveSpeed of 30.
  flyUpHight = myTrans->Position().y + 3;
  speedCurve.SetCurveKeys({{0, 0}, {3, 0.2f * moveSpeed}}, true);
  currentState = state::ToFlyUpPos;
  flyUpValue = 1;
  if (floatBody) floatBody->StopFloat();
}

// ---- attacks

void BellUHMove::ShowMuzzle(const Ref<Transform>& muzzle, bool shown) {
  if (muzzle) muzzle->GetGameObject()->SetActive(shown);
}

void BellUHMove::HideMuzzles() {
  for (const Ref<Transform>& m : {muzzleMachineGun, muzzleHumanGunL, muzzleHumanGunR, muzzleRocket1, muzzleRocket2})
    ShowMuzzle(m, false);
}

void BellUHMove::SetAttack(bool isAttackIdle) {
  // While the nose is not yet on the player nothing changes, so the caller's guard stays open and
  // it tries again on a later step.
  if (!NoseOnPlayer(oldAngle)) return;
  attacked = true;
  StartCoroutine(StartAttackIdle(isAttackIdle));
}

Routine BellUHMove::StartAttackIdle(bool isAttackIdle) {
  if (!IsBotDead()) {
    if (currentAttackType > AttackTypeRate.y) {
      // The count is a float, so a fraction rounds up: 2.5 fires three rockets, from muzzles 1, 2
      // and 1.
      for (int i = 0; static_cast<float>(i) < numberRockerFireOnceTime; ++i) {
        const Ref<Transform>& from = i % 2 == 0 ? muzzleRocket1 : muzzleRocket2;
        // Checked for each rocket, because the helicopter can be brought down between two shots.
        if (currentState != state::ToDive && currentState != state::OnDead && from && rocketSource && target) {
          Ref<RocketMove> rocket =
              TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(), from->Rotation(), false, false,
                                      kRocket, kRocketSpeed, -1, 1);
          if (rocket) rocket->GetTransform()->LookAt(*target);
        }
        co_await WaitForSeconds(RockerFireRate);
      }
    } else {
      ShowMuzzle(muzzleMachineGun, true);
      co_await WaitForSeconds(attackIdleTime / 2);
      // The hit lands halfway through the burst: with an attackIdleTime of 2 the flash shows for a
      // second first. A helicopter killed by then does no damage.
      if (!IsBotDead() && target) GunHitOnPlayer(bulletHitEffect, target->Position(), myTrans->Position());
      co_await WaitForSeconds(attackIdleTime / 2);
    }
  }
  // Death during the burst ends the routine here, before it can order a new waypoint.
  if (IsBotDead()) {
    ShowMuzzle(muzzleMachineGun, false);
    co_return;
  }
  // The hover attack lingers a second and leaves by the side; the other turns away behind the
  // player at once. In both the flash goes out after the departure order, and the tilt is levelled
  // last.
  if (isAttackIdle) {
    co_await WaitForSeconds(1);
    SetMoveAffterAttackIdle();
    ShowMuzzle(muzzleMachineGun, false);
    co_await WaitForSeconds(2);
    SetTilt(0);
  } else {
    SetMoveAffterAttackIdle1();
    co_await WaitForSeconds(1);
    ShowMuzzle(muzzleMachineGun, false);
    SetTilt(0);
  }
}

void BellUHMove::SetMoveAffterAttackIdle() {
  if (IsBotDead()) return;
  SetDestination(DestinationType::LeftRightPos, IsRightOfPlayer());
  Ramp(3, moveSpeed);
  // The hover tilt takes over the body's present pitch as a signed angle, so 350 counts as -10 and
  // the pitch goes on from there without a jump.
  if (hover && rotaBody) hover->hTilt.x = TUtilities::ConvertAngle180(rotaBody->LocalEulerAngles().x);
  currentState = state::ToLeftRightFromFrontPos;
  isBehindAffterAttack = true;
  SetTilt(0.4f);
}

// Leaves towards the far side behind the player and, unlike the side departure, does not allow the
// wide loop again.
void BellUHMove::SetMoveAffterAttackIdle1() {
  if (IsBotDead()) return;
  SetDestination(DestinationType::BehindPos, !IsRightOfPlayer());
  Ramp(3, moveSpeed);
  if (hover && rotaBody) hover->hTilt.x = TUtilities::ConvertAngle180(rotaBody->LocalEulerAngles().x);
  currentState = state::ToBehindPos;
  SetTilt(0.4f);
}

// Timed by the clock, not by waypoints: flash after 1 second, hit 1 to 2 seconds later, speed-up 2
// seconds after that and level tilt after another 2. That is 6 to 7 seconds in all, and SetState
// may have moved on meanwhile.
Routine BellUHMove::StartAttackMove() {
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  ShowMuzzle(InLeft ? muzzleHumanGunL : muzzleHumanGunR, true);
  SetTilt(0);
  co_await WaitForSeconds(BattleRandom::Source().Range(1.0f, 2.0f));
  // These early exits leave the flash lit; OnDead is what hides it.
  if (IsBotDead()) co_return;
  if (target) GunHitOnPlayer(bulletHitEffect, target->Position(), myTrans->Position());
  co_await WaitForSeconds(2);
  if (IsBotDead()) co_return;
  Ramp(3, moveSpeed);
  SetTilt(0.4f);
  rotaXvalue = 30;
  rotaXSpeed = 0.02f;
  // Both flashes are hidden because InLeft may have changed since one of them was lit.
  ShowMuzzle(muzzleHumanGunL, false);
  ShowMuzzle(muzzleHumanGunR, false);
  co_await WaitForSeconds(2);
  if (!IsBotDead()) SetTilt(0);
}

// ---- death

void BellUHMove::OnDead(bool byGun) {
  // Soldiers on the rope are dealt with before the helicopter falls or blows up, then those still
  // aboard. The flashes go last, covering any attack routine that stops at its own death check.
  KillBotsOnRope();
  FallOrBlow(*this, byGun);
  KillBotNotSpawm();
  HideMuzzles();
}

void BellUHEffect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
  if (muzzleHumanL) muzzleHumanL->SetActive(false);
  if (muzzleHumanR) muzzleHumanR->SetActive(false);
}

void BellUHEffect::botDieByGun() {
  // A gun kill leaves the wreck to the mover and sets off no explosion here.
  if (moveScript) moveScript->OnDead(true);
}

void BellUHEffect::botDieByRocket() {
  // The mover handles the death first, rope and passengers included, and only then does the
  // helicopter explode.
  if (moveScript) moveScript->OnDead(false);
  HeliExplosion();
}
