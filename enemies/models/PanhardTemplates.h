#pragma once
// The code-built templates of the armoured rocket car "enemy_panhard_rocket_car" and of its group
// "enemy_panhard_group" (the bot that spawns the cars its carry list names and carries their
// health, with its own floating bar), registered under "Bot/" + the statistics' Model and checked
// when registered, with an error naming the model.
#include <string>
#include <vector>

#include "enemies/models/VehicleTemplates.h"

// The rocket car: its turret and launcher, the one launch point on the launcher.
struct PanhardCarModel {
  CarModel car;
  Vector3 launchPoint{0, 0.2f, 1.2f};
};

struct PanhardTemplates {
  static const std::vector<PanhardCarModel>& Cars();
  static void RegisterCar(const PanhardCarModel& model);
  // The group bot of the model name `model`.
  static void RegisterGroup(const std::string& model);
};
