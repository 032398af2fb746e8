#include "enemies/air/BellUHFloatBody.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleRandom.h"

namespace {
// A ramp time of 0 would be a jump to full drift; it reads as a ramp too slow to see.
constexpr float kNoRampTime = 1000;
// The curves' rest points recur every this many seconds of curve time.
constexpr float kRestPeriod = 5;
constexpr float kRestWindow = 0.1f;
}  // namespace

void BellUHFloatBody::OnEnable() {
  tempMaxPower = 0;
  const float span = curveX.Length() > 0 ? curveX[curveX.Length() - 1].time : 0.0f;
  countTime = BattleRandom::Source().Range(0.0f, span);
  myTrans = GetTransform();
  offsetY = myTrans->LocalPosition().y;
  tempTimeToMaxPower = timeToMaxPower == 0 ? kNoRampTime : timeToMaxPower;
}

void BellUHFloatBody::Update() {
  const float dt = Time::DeltaTime();
  if (tempMaxPower < maxPower) tempMaxPower = std::min(maxPower, tempMaxPower + dt / tempTimeToMaxPower);
  const float x = curveX.Evaluate(countTime) * tempMaxPower;
  const float y = curveY.Evaluate(countTime) * tempMaxPower;
  const float z = curveZ.Evaluate(countTime) * tempMaxPower;
  myTrans->SetLocalPosition({x, y + offsetY, z});
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Euler(x * mutiRotaX * 0.5f, 0, z * mutiRotaZ));
  countTime += dt;
  if (stop && std::fmod(countTime, kRestPeriod) < kRestWindow) {
    myTrans->SetLocalPosition({0, offsetY, 0});
    stop = false;
    SetEnabled(false);
  }
}
