/*
 * Turns enemy parts in three ways: a coroutine that follows a target frame by frame until it is
 * cleared, a random pick from fixed angles, and a yaw offset.
 */
#include "battle/enemy/EnemyRotation.h"

#include "battle/flow/BattleRandom.h"

void EnemyTurretLookAt::SetTarget(const Ref<Transform>& newTarget) {
  if (!newTarget) return;
  target = newTarget;
  // Stopped first, or two coroutines would turn the same segment.
  if (follow_) StopCoroutine(follow_);
  follow_ = StartCoroutine(Follow());
}

Routine EnemyTurretLookAt::Follow() {
  while (target) {
    if (yawSegment) yawSegment->LookAt(*target);
    co_await WaitForNextFrame();
  }
}

void EnemyRotation::RotationEvent() {
  if (!isActive || angles.empty()) return;
  Ref<Transform> t = targetRotation ? targetRotation : GetTransform();
  t->SetLocalEulerAngles(angles[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(angles.size())))]);
}

bool EnemyRotation::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyRotation> table{{"RotationEvent", &EnemyRotation::RotationEvent}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void EnemyRotationOffset::Rotate(float turretOffset) {
  Ref<Transform> t = GetTransform();
  // The reset keeps offsets from adding up: two calls with 30 leave 30 degrees, not 60.
  t->SetLocalEulerAngles(Vector3::Zero());
  t->Rotate(Vector3::Up(), turretOffset, Space::World);
}
