/*
 * Supplies the small steps from which a helicopter's state table is built. SetPoint stores the
 * destination that Arrived, Turn and Bank then use, while TurnTo and BankTo take a point of their
 * own. A gun dive begins with StartGunDive, then repeats FallStep until Crashed returns true.
 */
#include "enemies/air/AttackHeliMoveBase.h"

#include <algorithm>

#include "battle/flow/BattleRandom.h"
#include "battle/pool/ObjectPool.h"
#include "engine/physics/Physics.h"

Vector3 AttackHeliMoveBase::PlayerPos() const { return target ? target->Position() : Vector3::Zero(); }

void AttackHeliMoveBase::FacePlayer() {
  if (!myTrans || !target) return;
  const Vector3 d = PlayerPos() - myTrans->Position();
  // A direction shorter than 0.001 units gives no rotation to look along.
  if (d.SqrMagnitude() > 1e-6f) myTrans->SetRotation(Quaternion::LookRotation(d));
}

// The caller keeps rampTime between frames and starts it at 0 for a new glide; myTrans must be
// set. Despite its name rampTime holds a speed: after 3 seconds it is 6, so with moveSpeed 20 and
// 4 units left the speed is 4.
float AttackHeliMoveBase::GlideStep(Vector3 point, float& rampTime, float& distance) {
  const float dt = Time::DeltaTime();
  rampTime += 2 * dt;
  distance = Vector3::Distance(myTrans->Position(), point);
  const float speed = std::min({moveSpeed, rampTime, distance});
  myTrans->SetPosition(Vector3::MoveTowards(myTrans->Position(), point, speed * dt));
  return speed;
}

void AttackHeliMoveBase::SetPoint(Vector3 point) {
  des.destination = point;
  if (myTrans) tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

bool AttackHeliMoveBase::Arrived(float reach, float check) {
  return myTrans && des.ReachDestination(myTrans->Position(), reach, check);
}

bool AttackHeliMoveBase::DrawGunPass() {
  const float r = BattleRandom::Source().Value();
  // With a share of 0.3, a draw of 0.29 gives a gun pass and 0.3 does not.
  return r < GetAttackTypePecent(0);
}

void AttackHeliMoveBase::Forward(float speed) {
  if (myTrans) myTrans->Translate(Vector3::Forward() * (speed * Time::DeltaTime()));
}

void AttackHeliMoveBase::MoveLocal(Vector3 velocity) {
  if (myTrans) myTrans->Translate(velocity * Time::DeltaTime());
}

void AttackHeliMoveBase::Turn(float rate) { TurnTo(des.destination, rate); }

void AttackHeliMoveBase::TurnTo(Vector3 point, float rate) {
  if (myTrans) TUtilities::RotaToTarget(myTrans, point, rate);
}

void AttackHeliMoveBase::Bank(float speed, float clamp) { BankTo(des.destination, speed, clamp); }

void AttackHeliMoveBase::BankTo(Vector3 point, float speed, float clamp) {
  if (myTrans && rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, point, speed, clamp);
}

void AttackHeliMoveBase::Pitch(float current, float end, float multiplier, float speed, float clamp) {
  if (rotaBody) TUtilities::TiltBodyOnMoveX(rotaBody, current, end, multiplier, speed, clamp);
}

// Without a target or an own transform, the origin stands in for that end of the line.
void AttackHeliMoveBase::HitPlayer(const Ref<GameObject>& impact, float toward, float dy) const {
  const Vector3 own = myTrans ? myTrans->Position() : Vector3::Zero();
  ShowImpact(impact, TUtilities::GetPosBetween2Point(PlayerPos(), own, toward, dy, 0));
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
}

void AttackHeliMoveBase::FireRocketAtPlayer(const Ref<GameObject>& source, Vector3 from, bool homing,
                                            RocketMove::ObjectType kind, float speed) const {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> made = pool && source ? pool->PopFromPool(source) : Ref<GameObject>();
  // No pool, no source or nothing popped means no rocket is fired.
  if (!made) return;
  if (Ref<RocketMove> rocket = made->GetComponent<RocketMove>())
    rocket->SetupRocket(target, botNet, false, homing, static_cast<int32_t>(kind), speed, false, -1, 1);
  made->GetTransform()->SetPosition(from);
  if ((PlayerPos() - from).SqrMagnitude() > 1e-6f) made->GetTransform()->LookAt(PlayerPos());
}

void AttackHeliMoveBase::StartGunDive() {
  // FallStep reads the curve at this clock, so a second dive would otherwise start partway along
  // it.
  diveTime = 0;
  BeginDive();
}

void AttackHeliMoveBase::FallStep(const AnimationCurve& fall) {
  diveTime += Time::DeltaTime();
  tempMoveSpeed += 0.2f;
  // Only the speed used is capped. With moveSpeed 20, a tempMoveSpeed of 25 and a curve value of
  // -1, the velocity is (0, -20, 10).
  const float s = std::min(tempMoveSpeed, moveSpeed);
  MoveLocal({0, fall.Evaluate(diveTime) * s, 0.5f * s});
}

bool AttackHeliMoveBase::Crashed(Vector3 a, Vector3 b, float radius, int mask) const {
  // Both points are world positions. The time limit ends a dive that never touches the mask.
  return Physics::CheckCapsule(a, b, radius, mask) || DiveOverdue();
}
