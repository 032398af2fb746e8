#pragma once
// The rocket soldier an armoured ATV carrier leaves beside its wreck. Released when the wreck lets
// go of him, he walks from one destination of his house to the next and at every stop turns to
// the player and fires two rockets, then walks on. Main loop only.
#include "enemies/infantry/HumanMoveBase.h"

class RavokOnATVMove : public HumanMoveBase {
 public:
  // Rockets a stop, whatever the template holds.
  static constexpr int kRocketsAStop = 2;
  // He faces the player to within this many degrees before the first rocket.
  static constexpr float kFaceTolerance = 3;

  Ref<GameObject> rocketSource;
  Ref<Transform> rocketLanchPos;
  float rotaSpeedOnAttack = 150;
  float numberCannonOnTurn = 100000;
  float fireDelay = 1.2f;
  float rocketSpeed = 60;
  int banditStartFireHash = 0, banditEndFireHash = 0, changeToRocketHash = 0, IsDeadHash = 0, frontBackHash = 0,
      leftRightHash = 0, attackTypeHash = 0;

  void GetHashAtor() override;
  void OnCalculatePathSuccess() override { SetAnimFloat(frontBackHash, 1); }
  void OnStopMove() override;
  void OnDead(bool isDead) override;
  // Per frame at a stop: turn to the player, then start the rockets.
  void RotaToTarget();

 protected:
  void OnEnable() override;
  Routine StartAttack();

 private:
  void SetUpperBody(float weight) {
    if (ator && ator->LayerCount() > 1) ator->SetLayerWeight(1, weight);
  }
  void PointLauncher();
  void Launch();
};
