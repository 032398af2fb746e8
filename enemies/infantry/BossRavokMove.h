#pragma once
// The rocket boss's walker: the walking base with the boss's animation parameters; it does nothing
// of its own when a walk ends.
#include "enemies/infantry/HumanMoveBase.h"

class BossRavokMove : public HumanMoveBase {
 public:
  Ref<Transform> gunRota;
  float attackDistance = 50;
  int frontBackHash = 0, leftRightHash = 0, launchRocket2SpeedHash = 0, launchRocket3SpeedHash = 0,
      numberOfRocketHash = 0, startLaunchRocketHash = 0, isDeadHash = 0;

  void GetHashAtor() override {
    HumanMoveBase::GetHashAtor();
    CheckAndSetParam(isDeadHash, "Dead", "Dead Param Miss !!!");
    CheckAndSetParam(frontBackHash, "FrontBackHash", "FrontBackHash Param Miss !!!");
    CheckAndSetParam(leftRightHash, "LeftRight", "LeftRight Param Miss !!!");
    CheckAndSetParam(launchRocket2SpeedHash, "LaunchRocket2Speed", "LaunchRocket2Speed Param Miss !!!");
    CheckAndSetParam(launchRocket3SpeedHash, "LaunchRocket3Speed", "LaunchRocket3Speed Param Miss !!!");
    CheckAndSetParam(numberOfRocketHash, "NumberOfRocket", "NumberOfRocket Param Miss !!!");
    CheckAndSetParam(startLaunchRocketHash, "StartLanchRocket", "StartLanchRocket Param Miss !!!");
  }
  void OnStopMove() override {}
};
