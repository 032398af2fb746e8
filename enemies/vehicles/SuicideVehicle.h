#pragma once
// The car bomb: its agent steers it straight at the player, without avoiding others in the last
// 20 m, and within about 11.4 m it kills itself through the damage entry and sets off a blast
// 3 m in front of it. A kill by the player on the way goes through the effect's death instead.
#include "enemies/vehicles/CarMoveBase.h"

class SuicideVehicle : public CarMoveBase {
 public:
  static constexpr int kSelfDamage = 100000;

  Ref<GameObject> explosionSource;
  float cornerAngle = 15;
  Ref<Transform> WheelBackRota;

  void CheckParent() override;
  void BotMoveAction() override;
  void OnDead(bool byGun) override;
  void SetWheelRota() override;
  void CheckDistanceSuicide();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
