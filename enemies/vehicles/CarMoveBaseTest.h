#pragma once
// A trial form of the car that chooses destinations and plans paths (with the car's retries, its
// recalculation and its self-kill when no path exists) but never drives: its drive, wheels and
// stop are empty, and it starts no engine sound. Destinations nearer than 10 m are refused.
#include "enemies/vehicles/CarMoveBase.h"

class CarMoveBaseTest : public CarMoveBase {
 public:
  CarMoveBaseTest() {
    distanceCheckNearDestination = 100;
    distanceCheckStruck = 16;
  }

  void OnBotStoped() override {}
  void BotMoveAction() override {}
  void SetWheelRota() override {}
  void OnSoundMove() override {}

 protected:
  // Its agent stays as it is until the drive starts.
  void OnEnable() override;
};
