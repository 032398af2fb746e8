#pragma once
// The code-built templates of the all-in-one vehicles, registered by the names the bot manager
// loads them under ("Bot/" + the statistics' Model): "enemy_allinone_car", one frame for every
// kind of the all-in-one car (its statistics' kind chooses its life), with a two-pivot turret and
// its aim markers, steering markers ahead on either side, a door and seats for riders, an
// obstacle that stands for it while it stops, and the looks of the effects a player's rocket can carry.
// And "enemy_boss_car", the boss of the family, with its bazooka, its line gun, its mini rocket
// and its circling markers. Checked when registered, with an error naming the model.
#include <vector>

#include "enemies/models/VehicleTemplates.h"
#include "enemies/vehicles/RocketEffect.h"

struct AllInOneCarModel {
  CarModel car;
  Vector3 turretMount{0, 2, 0};
  // Where the car steers while it turns: ahead on either side.
  Vector3 sideMarker{4, 0, 5};
  Vector3 door{0, 0.2f, -2.8f};
  std::vector<Vector3> seats;
  Vector3 obstacleSize{2.4f, 2, 5};
  float timeOutJump = 1;
  std::vector<RocketEffectData> rocketEffects;
};

struct AllInOneTemplates {
  static const std::vector<AllInOneCarModel>& Cars();
  static void RegisterCar(const AllInOneCarModel& model);
};
