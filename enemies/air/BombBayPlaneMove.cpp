/*
 * Gives a plane mover its bomb doors, bomb launch, gun burst, dive and place in a formation.
 * OpenFire marks the turn as used and starts the attack coroutine, while LaunchBomb sends a pooled
 * homing bomb at the target. In a formation, SetAttackGun and SetAttackBazoka order the same
 * attacks from outside, and the roll methods bank the plane with its leader. OnDead ends
 * membership and hands over to LeaveAndFall; StepDive then flies a dive down to the explosion.
 */
#include "enemies/air/BombBayPlaneMove.h"

#include <algorithm>

#include "battle/flow/BattleRandom.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/SwordFishBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

namespace {
// The homing bomb: the bot's own weapon, 40 units a second, never exploding by time.
constexpr int32_t kBombKind = 1;
constexpr float kBombSpeed = 40;
// A member of the scripted formation rolls this share of the way on every call.
constexpr float kFormationRollFactor = 0.008f;
constexpr float kFormationRollLimit = 30;
}  // namespace

void BombBayPlaneMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  attackOnCurrentTurn = false;
}

void BombBayPlaneMove::CheckInput() {
  TUtilities::CheckInput(muzzle, "muzzle");
  TUtilities::CheckInput(bombSource, "bombSource");
  TUtilities::CheckInput(bulletHitEffect, "bulletHitEffect");
}

void BombBayPlaneMove::SetDoorDropBomb(bool isOpen) {
  // With one door missing, the other does not move either.
  if (!doorDropBombL || !doorDropBombR) return;
  const DoorMotion doors = Doors();
  const float roll = isOpen ? doors.openRoll : 0.0f;
  const float time = isOpen ? doors.openTime : doors.shutTime;
  // The doors mirror each other: an openRoll of 80 turns the left to -80 and the right to 80, and
  // shutting brings both back to 0.
  Tween::RotateLocal(doorDropBombL->GetGameObject(), Vector3(0, 0, -roll), time);
  Tween::RotateLocal(doorDropBombR->GetGameObject(), Vector3(0, 0, roll), time);
}

void BombBayPlaneMove::ShowLoadedBomb(bool shown) {
  // This hides the launch point's own object; LaunchBomb can still read its position.
  if (bombStartPos) bombStartPos->GetGameObject()->SetActive(shown);
}

void BombBayPlaneMove::LaunchBomb() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool || !bombSource) return;
  Ref<GameObject> bomb = pool->PopFromPool(bombSource, false, true, Ref<Transform>());
  Ref<RocketMove> rocket = bomb ? bomb->GetComponent<RocketMove>() : Ref<RocketMove>();
  if (!rocket) return;
  rocket->SetupRocket(target, botNet, false, true, kBombKind, kBombSpeed, false, -1, 1);
  Ref<Transform> t = bomb->GetTransform();
  // Without a launch point the bomb leaves from the plane itself, so myTrans must be set then.
  t->SetPosition(bombStartPos ? bombStartPos->Position() : myTrans->Position());
  if (target) t->LookAt(target->Position());
}

void BombBayPlaneMove::OpenFire() {
  // Set before the coroutine starts, so that StartAttack already sees it.
  attackOnCurrentTurn = true;
  StartCoroutine(StartAttack());
  if (muzzle) muzzle->SetActive(true);
}

void BombBayPlaneMove::PlaceImpact() {
  if (target && myTrans)
    ShowImpact(bulletHitEffect, TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -1, 0));
}

// Timeline from the start: impact at 0.3 seconds, hits at 0.5, 0.7 and 0.9, muzzle off at 1.9.
Routine BombBayPlaneMove::GunAttackGroup() {
  Ref<BotNetwork::EnemyStats> stats = botNet ? botNet->Kind() : Ref<BotNetwork::EnemyStats>();
  // One draw is split over the three hits: a draw of 45 makes each 15. Without stats the value is
  // 0.
  const float value = stats ? BattleRandom::Source().Range(stats->damageMinPercent, stats->damageMaxPercent) / 3 : 0;
  co_await WaitForSeconds(0.3f);
  PlaceImpact();
  co_await WaitForSeconds(0.2f);
  for (int i = 0; i < 3; ++i) {
    TUtilities::ProcessBulletsHitNonRaycast(botNet, value, value);
    co_await WaitForSeconds(i < 2 ? 0.2f : 1.0f);
  }
  if (muzzle) muzzle->SetActive(false);
}

void BombBayPlaneMove::StepDive() {
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed, Vector3::Up());
  RotaBodyOnDive();
  // Read after the move, so the ground test uses this frame's position.
  const Vector3 p = myTrans->Position();
  // A dive that never meets the ground ends after the base's dive time limit all the same.
  if (Physics::CheckCapsule(p + checkPos1, p + checkPos2, 0.3f, groundMask) || DiveOverdue()) {
    // Set before the explosion, so code called from it already finds the plane dead.
    currentState = state::OnDead;
    if (AirPlaneEffectBase* effect = CrashEffect()) effect->HeliExplosion();
  }
}

void BombBayPlaneMove::OnDead(bool byGun) {
  isGroupAirPlane = false;
  LeaveAndFall(*this, byGun);
}

void BombBayPlaneMove::SetAirPlaneOnGroup(Vector3 localPos) {
  isGroupAirPlane = true;
  currentState = state::OnGroup;
  // The slot is relative to the parent the plane has at this call.
  GetTransform()->SetLocalPosition(localPos);
}

void BombBayPlaneMove::SetAttackGun() {
  // Cleared even for a dead plane; for a live one OpenFire sets it again.
  attackOnCurrentTurn = false;
  if (IsBotDead()) return;
  OpenFire();
}

void BombBayPlaneMove::SetAttackBazoka() {
  if (!IsBotDead()) LaunchBomb();
}

void BombBayPlaneMove::RollTowards(float roll) {
  Ref<Transform> node = GetTransform();
  Vector3 e = node->LocalEulerAngles();
  // Brings the angle into the signed range, so 350 counts as -10 and the plane rolls back the
  // short way. From 0 towards 30, the first call gives 0.24.
  const float current = TUtilities::ConvertAngle180(e.z);
  e.z = current + (roll - current) * kFormationRollFactor;
  node->SetLocalEulerAngles(e);
}

void BombBayPlaneMove::RotateOnZ(Vector3 targetPos) {
  Ref<Transform> leader = swordfishBehaviour ? swordfishBehaviour->GetTransform() : Ref<Transform>();
  if (!leader) return;
  const Vector3 from = leader->Position();
  // Taking the leader's height levels the line, so a target above or below adds no angle.
  const Vector3 v = Vector3(targetPos.x, from.y, targetPos.z) - from;
  float a = Vector3::Angle(v, leader->Forward());
  // Angle has no sign, so the side decides it: a target 50 degrees to the right gives -50, which
  // is then limited to -30.
  if (Vector3::Dot(v, leader->Right()) > 0) a = -a;
  RollTowards(std::clamp(a, -kFormationRollLimit, kFormationRollLimit));
}

void BombBayPlaneMove::ReBalanceRotation() { RollTowards(0); }
