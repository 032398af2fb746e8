#pragma once
// A speed that falls linearly with the distance left to a fixed destination: the start speed at
// the distance the calculator was made at, the end speed at the end distance, extrapolated beyond
// both. Made at the end distance itself (no span to fall over), it gives the end speed.
#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"

class CalculMoveSpeed {
 public:
  CalculMoveSpeed(Ref<Transform> mover, Vector3 desPos, float currentSpeed, float endSpeedIn, float endDistanIn)
      : myTrans(std::move(mover)),
        destination(desPos),
        maxSpeed(currentSpeed),
        endSpeed(endSpeedIn),
        endDistan(endDistanIn) {
    maxDistan = currentDistan = Vector3::Distance(myTrans->Position(), destination);
    factorDis = maxDistan - endDistan;
    factorSpeed = maxSpeed - endSpeed;
    ratioValue = std::fabs(factorDis) < kNoSpan ? 0 : factorSpeed / factorDis;
  }
  CalculMoveSpeed(Ref<Transform> mover, const Transform& target, float currentSpeed, float endSpeedIn,
                  float endDistanIn)
      : CalculMoveSpeed(std::move(mover), target.Position(), currentSpeed, endSpeedIn, endDistanIn) {}
  CalculMoveSpeed(Ref<Transform> mover, const Ref<Transform>& target, float currentSpeed, float endSpeedIn,
                  float endDistanIn)
      : CalculMoveSpeed(std::move(mover), target->Position(), currentSpeed, endSpeedIn, endDistanIn) {}

  float GetMoveSpeedByDistance() {
    currentDistan = Vector3::Distance(myTrans->Position(), destination);
    if (std::fabs(factorDis) < kNoSpan) return endSpeed;
    return maxSpeed - ratioValue * (factorDis - (currentDistan - endDistan));
  }
  float GetMoveSpeedByDistance(float clampSpeed) { return std::min(GetMoveSpeedByDistance(), clampSpeed); }

  Ref<Transform> myTrans;
  Vector3 destination;
  float maxSpeed = 0, maxDistan = 0, endSpeed = 0, endDistan = 0;
  float ratioValue = 0, factorDis = 0, factorSpeed = 0, currentDistan = 0;

 private:
  static constexpr float kNoSpan = 1e-4f;
};
