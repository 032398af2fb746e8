#pragma once
// What the soldiers who fight in the bandits' stances share on the walking base: the animator's
// fire, weapon-swap, death, walking-blend and stance parameters, the upper-body layer's weight and
// the turn to face the player.
#include "enemies/infantry/HumanMoveBase.h"

class BanditStanceMove : public HumanMoveBase {
 public:
  float rotaSpeedOnAttack = 150;
  int banditStartFireHash = 0, banditEndFireHash = 0, changeToRocketHash = 0, IsDeadHash = 0, frontBackHash = 0,
      leftRightHash = 0, attackTypeHash = 0;

  void GetHashAtor() override;

 protected:
  // Turns the whole soldier toward the player at his own height; true once within 3 degrees.
  bool FacePlayer();
  void SetUpperBody(float weight) {
    if (ator && ator->LayerCount() > 1) ator->SetLayerWeight(1, weight);
  }
};
