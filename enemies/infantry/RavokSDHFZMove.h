#pragma once
// The rocket soldier who climbs out of a destroyed half-track. He fights from cover: he walks to a
// point 4 m behind the first armour fragment still standing (on the side away from the player),
// turns to the player, holds his launch pose a while and fires his salvo, then looks for cover
// again; with no fragment left he walks his house's destinations and launches without a hold. His
// gun, rocket pack and launch events are the heavy soldier's. Main loop only.
#include <vector>

#include "enemies/infantry/SoldierHeavyMove.h"

class RavokSDHFZMove : public SoldierHeavyMove {
 public:
  float waitTolanchRocket = 2;
  std::vector<Ref<BotNetwork>> FragmentShields;
  float tempDelayLanchRocket = 0;

  RavokSDHFZMove() { rocketCurveMiddle = 0.3f; }
  void SetMovePos(const std::vector<Ref<BotNetwork>>& inPutFragmentShields) { FragmentShields = inPutFragmentShields; }
  void CheckParent() override;
  // A given destination (cover) is taken at once, whatever its distance.
  void SetBotMove(const Ref<Vector3D>& inputDestination) override;
  void OnStopMove() override;
  void LaunchRocketDone() override { GetPosAndSetBotMove(); }
  void GetPosAndSetBotMove();
  void RotaToTargetFieBazoka();

 protected:
  void OnEnable() override;

 private:
  Routine StartLanchRocketDelay(float delayTime);
};
