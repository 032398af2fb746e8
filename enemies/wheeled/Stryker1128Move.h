#pragma once
// The eight-wheeled rocket carrier: at each stop it lays its turret on the player, fires one rocket
// whose damage and radius come from its statistics (200 and 5 without), and drives on. Once a life,
// when the player fires a rocket at it, it launches a fan of interceptor rockets at that rocket as
// soon as the rocket is within 60 m. It steers two axles: the front to the full steering angle, the
// second to at most 20 degrees. Main loop only.
#include <vector>

#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/VehicleMovementBase.h"

class RotaBotTurretOrGun;

class Stryker1128Move : public VehicleMovementBase {
 public:
  // The interceptors leave once the watched rocket is this near (squared metres).
  static constexpr float kInterceptSqrDistance = 60 * 60;
  static constexpr int kDamage = 200, kRadius = 5;

  Ref<Transform> rocketLanchsPos;
  Ref<GameObject> rocketSource;
  Ref<GameObject> miniRocketSource;
  std::vector<Ref<Transform>> ListMiniRocketPos;
  Ref<RotaBotTurretOrGun> rotaBotTurretOrGun;
  bool interceptRocket = false;
  Ref<Transform> rocketTarget;

  void InitVehical() override;
  void OnBotStoped() override;
  void RotaWheelY(Quaternion newRot) override;
  void OnRotaDone();
  void OnIsTargetRocket(Ref<Transform> rocketTrans);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine StartAttack();
  void CheckInterceptRocket();
  Routine SpawmRocket();
  void StopListening();
  bool listening_ = false;
};

using Stryker1128Effect = WreckEffect<Stryker1128Move>;
