#include "enemies/common/TurnThenAct.h"

#include "battle/enemy/TUtilities.h"

void TurnThenAct::TurnTo(Vector3 aim, float speed, float tolerance, ActionChain::Action done) {
  targetPos = aim;
  rotaSpeed = speed;
  checkAngle = tolerance;
  done_ = std::move(done);
  isTurning = true;
}

void TurnThenAct::Update() {
  if (!isTurning) return;
  const Ref<Transform>& part = turning ? turning : GetTransform();
  if (!TUtilities::RotaToTargetReturn(part, targetPos, rotaSpeed, checkAngle)) return;
  isTurning = false;
  // The action may start the next turn: it is taken out first.
  ActionChain::Action done = std::move(done_);
  done_ = {};
  if (done) done();
}
