/*
 * Flies a helicopter round the player in a repeating circuit and fires one side gun on each attack
 * pass. SetState tests arrival and picks the next point, speed and state; StateAction turns these
 * into motion, and StartAttack runs beside them on its own clock. Heli4BEffect reports deaths to
 * OnDead. A gun kill hands the motion to Fall, which calls back into the effect on the crash,
 * while a rocket kill stops the mover before the explosion.
 */
#include "enemies/air/Heli4BMove.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

// ---- life

void Heli4BMove::OnEnable() {
  AttackHeliMoveBase::OnEnable();
  if (rotaBody) {
    // The yaw has to be read before the next line resets the body's rotation, or hover would start
    // from the reset one.
    hover.emplace(rotaBody->EulerAngles().y, 0.0f);
    rotaBody->SetLocalRotation(Quaternion::Identity());
  }
  // Also the state of a pooled life until its set-up runs.
  currentState = state::ToSidePosFromFont;
  Attacked = false;
  dropSpeedCound = 0;
}

void Heli4BMove::CheckInput() {
  AttackHeliMoveBase::CheckInput();
  if (!effectSc) effectSc = GetComponent<Heli4BEffect>();
  TUtilities::CheckInput(muzzleLeft, "...........");
  TUtilities::CheckInput(muzzleRight, "...........");
  TUtilities::CheckInput(bulletHitEffect, "...........");
  TUtilities::CheckInput(gunL, "...........");
  TUtilities::CheckInput(gunR, "...........");
}

void Heli4BMove::InitAirPlane() {
  SetDestination(DestinationType::LeftRightPos, IsRightOfPlayer());
  currentState = state::ToSidePosFromFont;
  if (myTrans && (des.destination - myTrans->Position()).SqrMagnitude() > 1e-6f) myTrans->LookAt(des.destination);
  // Picks one of the two falls in Fall: a draw of 0.7 gives Normal, a draw of 0.5 or less Type2.
  deadType = BattleRandom::Source().Value() > 0.5f ? DeadType::Normal : DeadType::Type2;
}

void Heli4BMove::SetDestination(DestinationType type, bool isLeft) {
  // The side flag is inverted for the table points except ForwardTargetPos, which takes it as
  // given; DivePos ignores it.
  switch (type) {
    case DestinationType::BehindPos:
      return SetPoint(MovePoint(AirPlanePosType::BehindPos, !isLeft));
    case DestinationType::StopAttackPos:
      return SetPoint(MovePoint(AirPlanePosType::StopAttackPos, !isLeft));
    case DestinationType::StartAttackPos:
      return SetPoint(MovePoint(AirPlanePosType::StartAttackPos, !isLeft));
    case DestinationType::LeftRightPos:
      return SetPoint(MovePoint(AirPlanePosType::LeftRightPos, !isLeft));
    case DestinationType::ChangeDir:
      return SetPoint(MovePoint(AirPlanePosType::ChangeDirPos, !isLeft));
    case DestinationType::ForwardTargetPos:
      return SetPoint(MovePoint(AirPlanePosType::ForwardTargetPos, isLeft));
    case DestinationType::DivePos:
      if (myTrans) SetPoint(GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos));
      return;
  }
}

void Heli4BMove::OnDead(bool byGun) {
  if (!byGun) {
    currentState = state::OnDead;
    Show(muzzleLeft, false);
    Show(muzzleRight, false);
    return;
  }
  SetDestination(DestinationType::DivePos, true);
  currentState = state::OnDive;
  dropSpeedCound = 0;
  StartGunDive();
}

void Heli4BMove::SpeedTo(float to) { speedCurve.SetCurveKeys({{0, tempMoveSpeed}, {2, to}}, true); }

// ---- decisions

void Heli4BMove::SetState() {
  if (!myTrans) return;
  SetTempRotaSpeed(90, 2);
  const bool right = IsRightOfPlayer();
  switch (currentState) {
    case state::ToSidePosFromFont:
      if (!Arrived()) return;
      SpeedTo(moveSpeed);
      if (hover) hover->speedMovetitle = 0;
      SetDestination(DestinationType::BehindPos, right);
      currentState = state::ToBehindPlayer;
      return;
    case state::ToBehindPlayer:
      if (!Arrived()) return;
      SpeedTo(0.8f * moveSpeed);
      // After a direction change the next side point stays on this side.
      SetDestination(DestinationType::LeftRightPos, isBehindChangeDir ? right : !right);
      isBehindChangeDir = false;
      currentState = state::ToSidePosFromBack;
      return;
    case state::ToSidePosFromBack:
      if (!Arrived()) return;
      SpeedTo(moveSpeed);
      SetDestination(DestinationType::StartAttackPos, right);
      currentState = state::ToStartAttackPos;
      return;
    case state::ToStartAttackPos: {
      if (!Arrived()) return;
      const Vector3 player = PlayerPos();
      // True means the right gun. The side is chosen once for the whole pass; a tie or a missing
      // gun gives the left.
      AttackSide =
          gunR && gunL && Vector3::Distance(gunR->Position(), player) < Vector3::Distance(gunL->Position(), player);
      SetDestination(DestinationType::StopAttackPos, !right);
      currentState = state::ToSidePosAffterAttack;
      SpeedTo(0.5f * moveSpeed);
      return;
    }
    case state::ToSidePosAffterAttack:
      AimAttackGun();
      if (!Attacked) {
        // This point is reached on each call during the pass, and the flag lets only the first
        // start a burst; arrival clears it.
        Attacked = true;
        StartCoroutine(StartAttack(AttackSide));
      }
      if (!Arrived()) return;
      SpeedTo(moveSpeed);
      if (hover) hover->speedMovetitle = 0;
      if (gunR) gunR->SetRotation(Quaternion::Euler(0, -90, 0));
      if (gunL) gunL->SetRotation(Quaternion::Euler(0, 90, 0));
      // With a ChangeDirRate of 0.3, a draw of 0.3 or less goes by the ChangeDir point. Both
      // choices share ToBehindPlayer, so isBehindChangeDir carries the difference to the end of
      // that leg.
      if (BattleRandom::Source().Value() <= ChangeDirRate) {
        SetDestination(DestinationType::ChangeDir, right);
        isBehindChangeDir = true;
      } else {
        SetDestination(DestinationType::BehindPos, right);
      }
      currentState = state::ToBehindPlayer;
      Show(muzzleLeft, false);
      Show(muzzleRight, false);
      Attacked = false;
      return;
    default:
      return;
  }
}

void Heli4BMove::AimAttackGun() {
  const Ref<Transform>& gun = AttackSide ? gunR : gunL;
  if (!gun) return;
  const ::Random::Vec3 j = BattleRandom::Source().InsideUnitSphere();
  // A new offset of up to one unit on each call makes the gun waver around the player.
  const Vector3 aim = PlayerPos() + Vector3(j.x, j.y, j.z);
  if ((aim - gun->Position()).SqrMagnitude() > 1e-6f) gun->LookAt(aim);
  // The guns point out of the sides: the mount is turned a quarter away from its aim.
  gun->Rotate(Vector3::Up(), AttackSide ? -90.0f : 90.0f);
}

Routine Heli4BMove::StartAttack(bool attackSide) {
  // With an AttackTime of 2 the muzzle shows at about 1 second, the hit lands at 2 and the muzzle
  // goes off at 3. The hit asks only whether the bot is alive, so it lands even if the pass has
  // ended by then.
  const float half = AttackTime * 0.5f;
  co_await WaitForSeconds(1);
  if (!IsBotDead()) Show(attackSide ? muzzleRight : muzzleLeft, true);
  co_await WaitForSeconds(half);
  if (!IsBotDead()) HitPlayer(bulletHitEffect, 3, 0);
  co_await WaitForSeconds(half);
  // This runs for a dead helicopter too; Fall reads dropSpeed and not speedCurve, so the dive
  // keeps its own speed.
  SpeedTo(moveSpeed);
  Show(muzzleLeft, false);
  Show(muzzleRight, false);
  if (hover) hover->speedMovetitle = 0.4f;
}

// ---- motion

void Heli4BMove::StateAction() {
  if (!myTrans || currentState == state::OnDead) return;
  if (currentState == state::OnDive) return Fall();
  tempMoveSpeed = speedCurve.GetCurveValue();
  switch (currentState) {
    case state::ToSidePosAffterAttack:
      Pitch(tempMoveSpeed, speedCurve.ValueAtEndKey(), 1, 1, 15);
      [[fallthrough]];
    case state::ToBehindPlayer:
      if (hover && rotaBody) hover->HoverX(rotaBody, 0.03f, 20);
      break;
    case state::ToStartAttackPos:
    case state::ToSidePosFromFont:
    case state::ToSidePosFromBack:
      break;
    default:
      return;
  }
  Bank(0.2f, 25);
  Forward(tempMoveSpeed);
  Turn(tempRotaSpeed);
}

void Heli4BMove::Fall() {
  const float dt = Time::DeltaTime();
  dropSpeedCound += dt;
  const float t = dropSpeedCound;
  const float v = dropSpeed.Evaluate(t);
  if (deadType != DeadType::Type2) {
    Forward(v);
    Turn(tempRotaSpeed);
    if (rotaBody) {
      const Vector3 local = rotaBody->LocalEulerAngles();
      // The angle is converted first so that the limit works: 350 counts as -10 and can go on down
      // to -20, where it stops.
      const float pitch = std::max(TUtilities::ConvertAngle180(local.x) - dt * upHeadSpeed, -20.0f);
      rotaBody->SetLocalEulerAngles({pitch, local.y + dt * rotaSpeedOnDead, 0});
    }
  } else {
    if (rotaBody) {
      // One easing of the body back to level, restarted every frame.
      Tween::Kill(rotaBody->GetGameObject());
      Tween::RotateLocal(rotaBody->GetGameObject(), Quaternion::Identity(), 1);
    }
    const Vector3 e = myTrans->LocalEulerAngles();
    const Vector3 n =
        Vector3(TUtilities::ConvertAngle180(e.x), TUtilities::ConvertAngle180(e.y), TUtilities::ConvertAngle180(e.z))
            .Normalized();
    // Forward flight fades into a fall: at t = 1 ahead is 0.7 and down 0.3, at t = 2 they are 0.4
    // and 0.6. Down stays at 0.7 from about 2.3 seconds, and ahead is 0 from about 3.3.
    const float down = std::min(0.7f, 0.3f * t);
    const float ahead = std::max(0.0f, 1 - 0.3f * t);
    MoveLocal(Vector3(-1.5f * n.z, -down, 1.5f * n.x + ahead) * v);
    // The next frame's drift is computed from the tilt set here, so the two curves steer the slide
    // as well as the look.
    myTrans->SetLocalEulerAngles({rotaX.Evaluate(t), e.y + 40 * dt, rotaZ.Evaluate(t)});
  }
  const Vector3 p = myTrans->Position();
  if (Crashed(p + headAirPlane, p + tailAirPlane, 0.3f, groundMask)) {
    // Set before the explosion so that it happens once: StateAction returns early in this state.
    currentState = state::OnDead;
    if (effectSc) effectSc->HeliExplosion();
  }
}

// ---- effect

void Heli4BEffect::OnEnable() {
  AirPlaneEffectBase::OnEnable();
  if (explosionTail) explosionTail->SetActive(false);
}

void Heli4BEffect::CheckInput() {
  AirPlaneEffectBase::CheckInput();
  if (!moveScript) moveScript = GetComponent<Heli4BMove>();
  TUtilities::CheckInput(muzzle1, "...........");
}

void Heli4BEffect::InitiBot() {
  for (const Ref<GameObject>& o : {explosionTail, muzzle1, muzzle})
    if (o) o->SetActive(false);
}

void Heli4BEffect::botDieByGun() {
  if (explosionTail) explosionTail->SetActive(true);
  // The helicopter only looks damaged for now; the explosion comes from Fall when it hits the
  // ground.
  SetStep(kDamaged, true);
  if (moveScript) moveScript->OnDead(true);
}

void Heli4BEffect::botDieByRocket() {
  // The mover stops first, so the explosion happens where the rocket hit and no dive follows.
  if (moveScript) moveScript->OnDead(false);
  HeliExplosion();
}

void Heli4BEffect::HeliExplosion() {
  if (muzzle1) muzzle1->SetActive(false);
  AirPlaneEffectBase::HeliExplosion();
}
