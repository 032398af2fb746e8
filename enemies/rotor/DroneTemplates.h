#pragma once
// The code-built templates of the hovering drones on the aircraft frame: the turret drone, the
// buster drone and the group's laser drone, and the drone group's invisible leader. A hovering
// drone's body is its turret (it turns to the player and bobs while hovering) and carries the gun;
// the buster's gun also carries its laser. The laser drone banks its wings and body and carries a
// turret with its gun and painting laser; the leader carries the formation's follow points and
// the bomber strike it calls. Each is checked when it is registered,
// with an error naming the model: a drone needs positive speeds, its impact effect and, for the
// buster, a vertical-move curve and positive attack times.
#include <string>
#include <vector>

#include "enemies/planes/AirTemplates.h"

struct DroneModel {
  enum class Kind { Turret, Buster, Laser };
  AircraftModel frame;  // the model name, speeds, body, damage steps and blast
  Kind kind = Kind::Turret;
  float attackTime = 1.5f;  // the turret drone's burst; the buster's seconds to its gun hit
  float stopAttackTime = 3;
};

struct DroneTemplates {
  static const std::vector<DroneModel>& Models();
  static void Register(const DroneModel& model);
  // The drone group's leader ("enemy_drone_group"): a hub without a collider, so only its drones
  // can be shot; what it carries comes from its statistics.
  static void RegisterGroupLeader(const std::string& model);
};
