#pragma once
// The code-built templates of the hovering drones on the aircraft frame: the turret drone and the
// buster drone. A drone's body is its turret (it turns to the player and bobs while hovering) and
// carries the gun; the buster's gun also carries its laser. Each is checked when it is registered,
// with an error naming the model: a drone needs positive speeds, its impact effect and, for the
// buster, a vertical-move curve and positive attack times.
#include <string>
#include <vector>

#include "enemies/models/AirTemplates.h"

struct DroneModel {
  enum class Kind { Turret, Buster };
  AircraftModel frame;  // the model name, speeds, body, damage steps and blast
  Kind kind = Kind::Turret;
  float attackTime = 1.5f;  // the turret drone's burst; the buster's seconds to its gun hit
  float stopAttackTime = 3;
};

struct DroneTemplates {
  static const std::vector<DroneModel>& Models();
  static void Register(const DroneModel& model);
  static void RegisterAll();
};
