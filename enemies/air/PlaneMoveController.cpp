/*
 * Flies a plane along points that are worked out once from the gun's position. Start fills them;
 * SetCurrentPos flies one step of the current leg and on arrival writes the next leg into
 * currentPos. The legs run FakePos, AttackPos1, DropPos, BehindPos1, AttackPos2, FirePos, and
 * FirePos has no exit here. BehindPos2 is entered when other code writes currentPos, and leads
 * back to AttackPos1.
 */
#include "enemies/air/PlaneMoveController.h"

#include "battle/enemy/TUtilities.h"
#include "framework/HUtilities.h"

void PlaneMoveController::Start() {
  myTrans = GetTransform();
  turretTrans = TUtilities::TargetTrans();
  attackPoint1 = PathPoint(-60, 40, 150);
  attackPoint2 = PathPoint(60, 60, 150);
  behindPos1 = PathPoint(150, 60, 70);
  behindPos2 = PathPoint(-150, 60, 70);
  fakePoint = PathPoint(180, 60, 80);
  const Ref<Transform> root = turretTrans ? turretTrans->Root() : Ref<Transform>();
  const Vector3 rootPos = root ? root->Position() : Vector3::Zero();
  dropPos = rootPos + (root ? root->Up() : Vector3::Up()) * 50;
  // This is a world height of 30, while dropPos is measured from the root: a level root at (10, 5,
  // 20) gives dropPos (10, 55, 20) and firePos (10, 30, 20).
  firePos = Vector3(rootPos.x, 30, rootPos.z);
  currentPos = GetCurrentPos::FakePos;
}

Vector3 PlaneMoveController::PathPoint(float angle, float height, float distance) const {
  // The gun's position enters once: the point lies around the gun in the frame of its facing.
  if (!turretTrans) return TUtilities::GetPosWithAngleAnDistanceGolbal(Vector3::Zero(), angle, distance, height);
  return TUtilities::GetPosAroundTarget(*turretTrans, angle, distance, height);
}

bool PlaneMoveController::FlyTo(Vector3 point, bool keepsCurPos) {
  HUtilities::QuaternionSlerpYToTargetPos(point, myTrans, speedFly);
  HUtilities::MoveToDestinationPos(point, speedFly, myTrans);
  // SwordFishBehaviour banks its planes towards curPos, so during the pass over the gun they still
  // bank towards the first attack point.
  if (!keepsCurPos) curPos = point;
  return HUtilities::ArriveToDestination(myTrans, point);
}

void PlaneMoveController::SetCurrentPos() {
  if (!myTrans) return;
  switch (currentPos) {
    case GetCurrentPos::FakePos:
      if (FlyTo(fakePoint, false)) currentPos = GetCurrentPos::AttackPos1;
      break;
    case GetCurrentPos::AttackPos1:
      if (FlyTo(attackPoint1, false)) currentPos = GetCurrentPos::DropPos;
      break;
    case GetCurrentPos::DropPos:
      if (FlyTo(dropPos, true)) currentPos = GetCurrentPos::BehindPos1;
      break;
    case GetCurrentPos::BehindPos1:
      if (FlyTo(behindPos1, false)) currentPos = GetCurrentPos::AttackPos2;
      break;
    case GetCurrentPos::AttackPos2:
      if (FlyTo(attackPoint2, false)) currentPos = GetCurrentPos::FirePos;
      break;
    case GetCurrentPos::BehindPos2:
      // Undoes what FireApproach leaves behind: its steering lock and its lowered speed.
      isShoot = false;
      speedFly = 30;
      if (FlyTo(behindPos2, false)) currentPos = GetCurrentPos::AttackPos1;
      break;
    case GetCurrentPos::FirePos:
      FireApproach();
      break;
  }
}

void PlaneMoveController::FireApproach() {
  const float away = Vector3::Distance(myTrans->Position(), firePos);
  if (away > 110) {
    if (!isShoot) HUtilities::QuaternionSlerpYToTargetPos(firePos, myTrans, speedFly);
  } else if (turretTrans) {
    // Eased per call, not per second: 30 becomes 29.92 in the first step. With the nose within 1
    // degree the second easing pulls towards 30 again, so the speed settles near 25.
    speedFly = Mathf::Lerp(speedFly, 20, 0.008f);
    const Vector3 toTurret = turretTrans->Position() - myTrans->Position();
    myTrans->SetLocalRotation(Quaternion::Slerp(myTrans->LocalRotation(), Quaternion::LookRotation(toTurret), 0.03f));
    if (Vector3::Angle(myTrans->Forward(), toTurret) <= 1) {
      speedFly = Mathf::Lerp(speedFly, 30, 0.008f);
      isShoot = true;
    }
  }
  HUtilities::MoveToDestinationPos(firePos, speedFly, myTrans);
}
