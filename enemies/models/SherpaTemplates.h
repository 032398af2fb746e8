#pragma once
// The code-built templates of the Sherpa variants: the camouflaged car "enemy_rws_camo_car", its
// pair "enemy_rws_camo_duo" (the bot that spawns the cars its carry list names and carries their
// health) and the gun car "enemy_m2h2_car", registered under "Bot/" + the statistics' Model and
// checked when registered, with an error naming the model.
#include <string>
#include <vector>

#include "enemies/models/VehicleTemplates.h"

// The camouflaged car: its launch points, side-door points and interceptor points.
struct SherpaCamoCarModel {
  CarModel car;
  std::vector<Vector3> launchPoints{{-0.3f, 0.3f, 0.6f}, {-0.1f, 0.3f, 0.6f}, {0.1f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.6f}};
  std::vector<Vector3> doorPoints{{-1.4f, 0.2f, 0.3f}, {1.4f, 0.2f, 0.3f}};
  std::vector<Vector3> interceptorPoints{{-0.6f, 2.2f, -0.8f}, {0.6f, 2.2f, -0.8f}};
};

struct SherpaTemplates {
  static const std::vector<SherpaCamoCarModel>& CamoCars();
  static const std::vector<CarModel>& GunCars();
  static void RegisterCamoCar(const SherpaCamoCarModel& model);
  static void RegisterGunCar(const CarModel& model);
  // The pair bot of the model name `model`.
  static void RegisterCamoPair(const std::string& model);
};
