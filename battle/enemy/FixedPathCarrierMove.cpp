/*
 * Moves a carrier along its path by a distance budget per frame, then starts the unloading once.
 */
#include "battle/enemy/FixedPathCarrierMove.h"

#include "battle/enemy/EnemyCarry.h"
#include "battle/flow/BotNetwork.h"

void FixedPathCarrierMove::OnEnable() {
  // Every placement starts the drive afresh, from where the carrier stands at its first frame.
  points_.clear();
  started_ = false;
  next_ = 0;
  unloaded_ = false;
}

void FixedPathCarrierMove::Update() {
  if (unloaded_ || (botNet && botNet->Dead)) return;
  Ref<Transform> me = GetTransform();
  if (!started_) {
    started_ = true;
    for (Vector3 offset : path) points_.push_back(me->TransformPoint(offset));
  }
  float step = moveSpeed * Time::DeltaTime();
  // One step can pass several points: with step 1 and a point 0.4 away, 0.6 is left for the next
  // leg.
  while (next_ < points_.size() && step > 0) {
    Vector3 to = points_[next_] - me->Position();
    float left = to.Magnitude();
    if (left <= step) {
      me->SetPosition(points_[next_]);
      step -= left;
      ++next_;
      continue;
    }
    me->SetPosition(me->Position() + to * (step / left));
    step = 0;
  }
  if (next_ < points_.size()) return;
  // Set before the call, so later frames return early; an empty path unloads in the first frame.
  unloaded_ = true;
  if (carry) carry->SpawnBot();
}
