#pragma once
// The rocket-artillery half-track: it drives like a wheeled vehicle and at each stop lays its
// launcher on the player, waits, and fires a ripple of artillery rockets, each an enemy the player
// can shoot down, falling around the player at a distance set by its launch tube (2k + 1.5 to
// 2.5k + 3 m for tube k). A rocket is launched only while the vehicle stands; a stop of the
// vehicle ends the ripple. Main loop only.
#include <vector>

#include "config/gen/Forward.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/vehicles/CarMoveBase.h"

class PanzerwerferMove : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  static constexpr int kTubes = 5;

  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  std::vector<Ref<Transform>> rocketLanchsPos;
  float turretRotaSpeed = 30;
  float rocketLanchAngle = 30;
  float rocketLanchRotaSpeed = 0.02f;
  float delayLanchTime = 0.2f;
  float attackDelayTime = 10;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;
  Ref<BotSpawnConfig> rocketconfig;
  int numberRocket = 0;
  List<Ref<CarryAttribute>> carryAttributes;

  void InitVehical() override;
  void OnBotStoped() override;
  void GetNumberOfRocketAndRocketConfig();
  // The nearest and farthest landing distances from the player of a rocket from tube k.
  static Vector2 LandingRange(int k) { return LauncherKit::ArtilleryLanding(k); }

 protected:
  void OnEnable() override;

 private:
  Routine StartTurret();
  void RotaTurretToTarget();
  void OnRocketLanch();
  void OffRocketLanch();
  void CheckAttack();
  Routine StartAttack();
  // The rocket of the ripple's n-th launch (counting down), when one could be spawned.
  bool LaunchRocket(int n);
};

using PanzerwerferEffect = DeathForwarder<PanzerwerferMove>;
