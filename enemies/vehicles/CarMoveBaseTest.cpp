/*
 * Enabling repeats the car's resets but bypasses CarMoveBase::OnEnable, which would switch the
 * agent off.
 */
#include "enemies/vehicles/CarMoveBaseTest.h"

void CarMoveBaseTest::OnEnable() {
  VehicleMoveBase::OnEnable();
  moveBack = false;
  totalFlameCount = 3;
  bonusMoveSpeed = 1;
  distanceToDestination = 1000;
  checkStuckCountTime = 0;
  InitAnimationCurve();
}
