/*
 * Runs helicopters that circle the player and attack with either a gun or rockets. SetState moves
 * from leg to leg on arrival or distance, and StateAction flies the current leg. Each attack is a
 * coroutine started from one of these two, and when it ends it picks the next destination and
 * state itself, unless the helicopter has died meanwhile. Flags and the visible muzzle mark an
 * attack as begun, so that the repeated calls do not start it twice. A gun kill leads through Dive
 * to the explosion, while a rocket kill explodes directly.
 */
#include "enemies/air/HeliGBMove.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleRandom.h"

// ---- life

void HeliGBMove::OnEnable() {
  AttackHeliMoveBase::OnEnable();
  diveTime = 0;
  calculMoveSpeed.reset();
  // A salvo cut short leaves this raised.
  isBazokaAttacked = false;
  ConfigParticle();
}

// A pooled helicopter would otherwise wake up in the state in which it died.
void HeliGBMove::OnDisable() { currentState = state::OnStartPos; }

void HeliGBMove::ConfigParticle() {
  // One particle per shot interval over the burst.
  const float perShot = gunAttackTime * gunAttackRate;
  for (const Ref<ParticleSystem>& p : {shootParticle, flashParticle}) {
    if (!p) continue;
    p->Main().SetDuration(gunAttackTime);
    // The burst time cancels out, leaving 1 / gunAttackRate: with 2 s and 0.3 s, 2 / 0.6 gives
    // 3.33 particles per second, one every 0.3 s. With a product of 0 the emission keeps its old
    // rate.
    if (perShot > 0) p->Emission().rateOverTime = gunAttackTime / perShot;
  }
}

int HeliGBMove::GunShots() const {
  // A rate of 0 would make the burst endless: one shot then.
  if (!(gunAttackRate > 0)) return 1;
  // Rounded up, so a last partial interval still gets its shot: 2 / 0.3 = 6.67 gives 7 shots.
  return std::max(1, static_cast<int>(std::ceil(gunAttackTime / gunAttackRate)));
}

void HeliGBMove::InitAirPlane() {
  const Vector3 player = PlayerPos();
  const Vector3 own = myTrans ? myTrans->Position() : Vector3::Zero();
  // The first point is worked out from the player and the spawn position, using 0.7 of their
  // distance (140 for a spawn 200 away) and the helicopter's present height above the player.
  SetPoint(TUtilities::GetPosBetween2Point(player, own, 0.7f * Vector3::Distance(player, own), own.y - player.y, 0));
  currentState = state::OnStartPos;
}

void HeliGBMove::SetDestinationPos(DestinationType destinationType, bool) {
  // Only the side points take the side as read; the behind and start-attack points take the
  // opposite one.
  const bool right = IsRightOfPlayer();
  switch (destinationType) {
    case DestinationType::LeftRightPos:
      SetPoint(MovePoint(AirPlanePosType::LeftRightPos, right));
      break;
    case DestinationType::BehindPos:
      SetPoint(MovePoint(AirPlanePosType::BehindPos, !right));
      break;
    case DestinationType::BehindAfterAttackPos:
      SetPoint(MovePoint(AirPlanePosType::BehindAfterAttackPos, !right));
      break;
    case DestinationType::StartAttackPos:
      SetPoint(MovePoint(AirPlanePosType::StartAttackPos, !right));
      break;
    case DestinationType::TargetPos:
      // The aim point is taken once per pass and does not follow the player afterwards.
      SetPoint(PlayerPos() + Vector3(0, gunAttackHigh, 0));
      break;
  }
}

void HeliGBMove::OnDead(bool byGun) {
  if (byGun) {
    currentState = state::OnDive;
    ShowMuzzle(false);
    StartGunDive();
  } else {
    currentState = state::OnDead;
  }
  diveTime = 0;
}

void HeliGBMove::ShowMuzzle(bool shown) {
  if (muzzle) muzzle->GetGameObject()->SetActive(shown);
}

// ---- decisions

void HeliGBMove::SetState() {
  if (!myTrans || Falling()) return;
  SetTempRotaSpeed(90, currentState == state::ToAttackPosGun ? 20.0f : 10.0f);
  switch (currentState) {
    case state::OnStartPos:
      if (!Arrived()) return;
      SetDestinationPos(DestinationType::LeftRightPos, false);
      currentState = state::OnLeftRightPosFont;
      return;
    case state::OnLeftRightPosFont:
      if (!Arrived(2, 10)) return;
      SetDestinationPos(DestinationType::BehindPos, false);
      currentState = state::OnBehindPos;
      return;
    case state::OnBehindPos:
      if (!Arrived()) return;
      SetDestinationPos(DestinationType::LeftRightPos, false);
      // Both side legs use the same destination type; the state alone tells which half of the
      // circuit this is, and so what comes next.
      currentState = state::OnLeftRightPosBack;
      return;
    case state::OnLeftRightPosBack:
      if (!Arrived()) return;
      SetDestinationPos(DestinationType::StartAttackPos, false);
      currentState = state::OnStartAttackPos;
      return;
    case state::OnStartAttackPos: {
      if (!Arrived()) return;
      const bool gun = DrawGunPass();
      SetDestinationPos(DestinationType::TargetPos, false);
      if (gun) {
        currentState = state::ToAttackPosGun;
      } else {
        isBazokaAttacked = false;
        currentState = state::ToAttackPosRocket;
        // BazookaApproach decides on des.distance, so it must be measured against the new point
        // before the motion runs.
        Arrived();  // measures the distance to the aim point
      }
      return;
    }
    case state::ToAttackPosGun:
      distance = Vector3::Distance(myTrans->Position(), des.destination);
      if (distance < gunAttackDistan) currentState = state::AttackGun;
      // With the default of 50, the extra pitch begins below 75 and the burst below 50.
      cuiDau = distance < 1.5f * gunAttackDistan;
      return;
    case state::AttackGun:
      // A visible muzzle means that a burst is running. It is shown before the coroutine starts
      // and hidden at its end, which keeps this state from starting a second one.
      if (MuzzleShown()) return;
      ShowMuzzle(true);
      StartCoroutine(GunAttack());
      return;
    case state::ToAttackPosRocket:
      Arrived();  // keeps the measured distance current
      return;
    case state::OnBehindAfterAttack:
      if (!Arrived()) return;
      SetDestinationPos(DestinationType::LeftRightPos, false);
      currentState = state::OnLeftRightPosBack;
      return;
    default:
      return;
  }
}

// ---- motion

void HeliGBMove::StateAction() {
  if (!myTrans) return;
  switch (currentState) {
    case state::OnStartPos:
    case state::OnBehindPos:
    case state::OnStartAttackPos:
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      break;
    case state::OnLeftRightPosFont:
    case state::OnLeftRightPosBack:
      // The gain is per call: from the 2 left by a bazooka pass to a moveSpeed of 40 takes 190
      // calls.
      tempMoveSpeed = std::min(tempMoveSpeed + 0.2f, moveSpeed);
      Pitch(tempMoveSpeed, moveSpeed, 1, 1, 15);
      MoveLocal({0, flyUpOnMoveToAroundPos * tempMoveSpeed, tempMoveSpeed});
      Turn(tempRotaSpeed);
      break;
    case state::ToAttackPosGun:
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      if (cuiDau) Pitch(tempMoveSpeed, tempMoveSpeed + 30, 1, 1.2f, 30);
      break;
    case state::AttackGun:
      // There is no Turn here, so the heading is frozen for the whole burst.
      MoveLocal({0, 0.1f * tempMoveSpeed, tempMoveSpeed});
      break;
    case state::ToAttackPosRocket:
      BazookaApproach();
      break;
    case state::AttackBazoka:
      break;
    case state::OnBehindAfterAttack:
      // This moves straight to the point whatever the heading, at 0.8 of the speed and without
      // overshooting, while Turn swings the nose round.
      myTrans->SetPosition(
          Vector3::MoveTowards(myTrans->Position(), des.destination, 0.8f * tempMoveSpeed * Time::DeltaTime()));
      Turn(tempRotaSpeed);
      break;
    case state::OnDive:
      Dive();
      break;
    case state::OnDead:
      return;
  }
  Bank(0.2f, 25);
}

void HeliGBMove::BazookaApproach() {
  // Built on the first step of a pass. The helper's distance lies slightly inside the salvo range,
  // 77 against 80 by default.
  if (!calculMoveSpeed) calculMoveSpeed.emplace(myTrans, target, tempMoveSpeed, 2, distanceRocketAttack - 3);
  if (des.distance > distanceRocketAttack) {
    tempMoveSpeed = std::min(calculMoveSpeed->GetMoveSpeedByDistance(), moveSpeed);
    Forward(tempMoveSpeed);
    Pitch(tempMoveSpeed, 2, 1, 0.6f, 15);
    Turn(tempRotaSpeed);
    return;
  }
  tempMoveSpeed = 2;
  // This branch runs on every step at rocket range; the flag limits it to one salvo per pass.
  if (!isBazokaAttacked) {
    isBazokaAttacked = true;
    StartCoroutine(BazokaAttack());
  }
  Forward(tempMoveSpeed);
  Pitch(2, 20, 1, 0.3f, 18);
}

void HeliGBMove::Dive() {
  FallStep(dropSpeedOnTime);
  Pitch(tempMoveSpeed, tempMoveSpeed + 40, 5, 0.12f, 40);
  if (!rotaBody) return;
  Vector3 local = rotaBody->LocalEulerAngles();
  local.y += 2;  // the spin, per frame
  rotaBody->SetLocalEulerAngles(local);
  // The test points, 4.5 ahead and 9 behind, follow the body's own forward axis and so turn with
  // the spin.
  const Vector3 p = rotaBody->Position();
  const Vector3 f = rotaBody->Forward();
  if (Crashed(p + f * 4.5f, p - f * 9.0f, 0.3f, groundMask)) {
    currentState = state::OnDead;
    if (effectSc) effectSc->HeliExplosion();
  }
}

// ---- passes

Routine HeliGBMove::GunAttack() {
  if (IsBotDead()) co_return;
  if (!Falling()) ShowMuzzle(true);
  const int shots = GunShots();
  // One draw decides for the whole burst, not for each shot.
  const bool damaging = BattleRandom::Source().Value() < gunAttackAccuracy;
  // The first quarter of the burst does no damage: 7 shots give ceil(1.75) = 2, so the hit comes
  // with the third shot.
  int damageShot = static_cast<int>(std::ceil(static_cast<float>(shots) * 0.25f));
  // A rate of 0 or less places an impact on every shot.
  const int impactEvery = std::max(1, spawmHitEffectRate);
  for (int i = 0; i < shots; ++i) {
    if (!IsBotDead()) co_await WaitForSeconds(gunAttackRate);
    // After a death the remaining rounds run out without waiting or firing.
    if (IsBotDead()) continue;
    // With the default of 2, shots 0, 2, 4 and 6 of seven look for an impact point.
    if (i % impactEvery == 0 && !Falling() && muzzle &&
        Physics::Raycast(muzzle->Position(), muzzle->Forward(), bulletHit, 1000, layerHit))
      ShowImpact(bulletHitEffect, bulletHit.point);
    if (damaging && i >= damageShot) {
      TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
      // Moves the threshold past the end of an ordinary burst, so the player is hit once.
      damageShot = 1000;
    }
  }
  if (!IsBotDead()) {
    SetDestinationPos(DestinationType::BehindAfterAttackPos, false);
    currentState = state::OnBehindAfterAttack;
    StartCoroutine(SetflyUpOnMoveToAroundPos(0.2f, 0.005f));
  }
  ShowMuzzle(false);
}

Routine HeliGBMove::BazokaAttack() {
  bool left = BattleRandom::Source().Value() < 0.5f;
  co_await WaitForSeconds(2);
  // The count is a float, and a fraction adds a rocket: 2.5 fires three. With the defaults the
  // rockets leave 2 s and 3 s after the start, and the pass ends at 4 s.
  for (int i = 0; static_cast<float>(i) < numberRockerFireOnceTime; ++i) {
    if (!IsBotDead()) {
      const Ref<Transform>& wing = left ? rocketStartPosLeft : rocketStartPosRight;
      FireRocketAtPlayer(rocketSource, wing ? wing->Position() : myTrans->Position(), false,
                         RocketMove::ObjectType::Rocket, 60);
      left = !left;
    }
    co_await WaitForSeconds(RockerFireRate);
  }
  // Going on would overwrite the death state and send a destroyed helicopter round again.
  if (IsBotDead()) co_return;
  SetDestinationPos(DestinationType::LeftRightPos, false);
  // The flag and the helper both belong to one pass; the next one needs them cleared.
  isBazokaAttacked = false;
  calculMoveSpeed.reset();
  currentState = state::OnLeftRightPosFont;
  flyUpOnMoveToAroundPos = 0;
}

Routine HeliGBMove::SetflyUpOnMoveToAroundPos(float max, float step) {
  while (true) {
    co_await WaitForSeconds(0.02f);
    flyUpOnMoveToAroundPos += step;
    if (flyUpOnMoveToAroundPos >= max) {
      flyUpOnMoveToAroundPos = max;
      // The pulse turns at its peak and runs back down. A peak of 0.2 in steps of 0.005 takes
      // about 40 steps each way, roughly 1.6 s in all.
      step = -step;
    }
    if (!(flyUpOnMoveToAroundPos > 0)) break;
  }
  // The last step down can end below zero.
  flyUpOnMoveToAroundPos = 0;
}

// ---- the second model

void Ka29Move::StateAction() {
  // The base class returns before its Bank in this state, so the bank is done here.
  if (currentState == state::OnDead) {
    Bank(0.2f, 25);
    return;
  }
  HeliGBMove::StateAction();
}

// ---- effect

void HeliGBEffect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

void HeliGBEffect::botDieByGun() {
  SetStep(kDamaged, true);
  if (moveScript) moveScript->OnDead(true);
}

void HeliGBEffect::botDieByRocket() {
  HeliExplosion();
  if (moveScript) {
    // Sets the same values as OnDead(false).
    moveScript->currentState = HeliGBMove::state::OnDead;
    moveScript->diveTime = 0;
  }
}
