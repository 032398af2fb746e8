#pragma once
// The code-built templates of the armed wheeled models (the missile carrier, the rocket carrier
// with its interceptors, ...), registered as the other vehicles are ("Bot/" + the statistics'
// Model). A model is the vehicle's hull data plus which model it is and its rounds; the builder
// gives each model its turret, launch points, wheels and effect. Every model is checked when it is
// registered, with an error naming the model.
#include <string>
#include <vector>

#include "enemies/models/VehicleTemplates.h"

struct ModelVehicle {
  enum class Kind {
    MissileSystem,
    Stryker1128,
    TruckUniversalMissile,
    HammerHead,
    CyberpunkTechnical,
    SDHFZ222,
    DoubleClecker
  };
  CarModel hull;
  Kind kind = Kind::MissileSystem;
  std::string rocket;      // the attack rocket (a pooled rocket mover), when the model fires one
  std::string miniRocket;  // the interceptor rocket
  int launchPoints = 0;    // launch tubes, rocket or interceptor points
  bool laser = false;      // the pickup's laser version
};

struct ModelTemplates {
  static const std::vector<ModelVehicle>& Models();
  static void RegisterModel(const ModelVehicle& model);
};
