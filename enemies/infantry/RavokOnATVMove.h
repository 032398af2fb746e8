#pragma once
// The rocket soldier an armoured ATV carrier leaves beside its wreck. Released when the wreck lets
// go of him, he walks from one destination of his house to the next and at every stop turns to
// the player and fires two rockets, then walks on. Main loop only.
#include "enemies/infantry/BanditStanceMove.h"
#include "enemies/infantry/SoldierHeavyMove.h"

class RavokOnATVMove : public BanditStanceMove {
 public:
  // Rockets a stop, whatever the template holds.
  static constexpr int kRocketsAStop = 2;

  Ref<GameObject> rocketSource;
  Ref<Transform> rocketLanchPos;
  float numberCannonOnTurn = 100000;
  float fireDelay = 1.2f;
  float rocketSpeed = 60;
  Ref<SuperSoldat_DeadEffect> deadEffect;

  void OnCalculatePathSuccess() override { SetAnimFloat(frontBackHash, 1); }
  void OnStopMove() override;
  void OnDead(bool isDead) override;
  // Per frame at a stop: turn to the player, then start the rockets.
  void RotaToTarget();

 protected:
  void OnEnable() override;
  Routine StartAttack();

 private:
  void PointLauncher();
  void Launch();
};
